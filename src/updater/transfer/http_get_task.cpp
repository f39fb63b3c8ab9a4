#include "updater/transfer/http_get_task.h"

#include "core/util/byte_reader.h"
#include "updater/stored_paths.h"

namespace {

constexpr std::size_t kBytesPerStep = 0xFFFF;
constexpr int kStatusOk = 200;

}  // namespace

std::filesystem::path PartialFileOf(std::filesystem::path file) {
    return file += ".part";
}

TaskError HttpGetTask::Start(const FileServerAddress& server, std::string_view path,
                             const std::filesystem::path& localFile) {
    *this = {};
    target_ = localFile;
    error_ = TaskError::None;
    file_.open(PartialFileOf(target_), std::ios::binary);
    const auto url = http::MakeUrl(server.host, server.port, WithSlashes(path));
    if (file_ && url) request_ = http::Request::Open(*url, "http_get");

    if (!request_) End(!file_ ? TaskError::CannotCreate : !url ? TaskError::CannotOpenUrl : TaskError::NoHttpSession);
    return error_;
}

bool HttpGetTask::Step() {
    using enum http::Request::State;
    if (!request_) return false;
    const http::Request::State state = request_->Poll();
    if (state == Waiting) return true;
    if (state == Unreachable) return End(TaskError::CannotOpenUrl);
    if (status_ == 0 && !AcceptHead()) return End(TaskError::BadResponse);
    if (state != Receiving)
        return End(state == Complete && written_ == contentLength_ ? TaskError::None : TaskError::BrokenResponse);

    const std::string_view bytes = AsText(request_->Read(kBytesPerStep));
    written_ += std::ssize(bytes);
    if (!file_.write(bytes.data(), std::ssize(bytes))) return End(TaskError::ShortWrite);
    return written_ != contentLength_ || End(TaskError::None);
}

bool HttpGetTask::AcceptHead() {
    status_ = request_->Status();
    contentLength_ = request_->ContentLength().value_or(-1);
    return status_ == kStatusOk && contentLength_ >= 0;
}

bool HttpGetTask::End(TaskError error) {
    request_.reset();
    file_.close();
    error_ = error == TaskError::None && !file_ ? TaskError::ShortWrite : error;

    std::error_code failure;
    if (error_ == TaskError::None) std::filesystem::rename(PartialFileOf(target_), target_, failure);
    if (failure) error_ = TaskError::CannotCreate;
    std::filesystem::remove(PartialFileOf(target_), failure);
    return false;
}
