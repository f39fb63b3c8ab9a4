#include "updater/transfer/file_tasks.h"

#include <zlib.h>

#include "core/util/byte_reader.h"

namespace {

using StepBuffer = std::array<char, 0x10000>;

}  // namespace

TaskError FileHashTask::Start(const std::filesystem::path& file) {
    *this = {};
    file_.open(file, std::ios::binary);
    return error_ = file_ ? TaskError::None : TaskError::CannotOpen;
}

bool FileHashTask::Step() {
    if (!file_.is_open()) return false;
    StepBuffer buffer;
    file_.read(buffer.data(), buffer.size());
    orv::sha1_update(context_, AsBytes({buffer.data(), static_cast<std::size_t>(file_.gcount())}));
    if (file_) return true;

    if (file_.bad()) {
        error_ = TaskError::ReadFailed;
    } else {
        orv::sha1_context finished = context_;
        orv::sha1_final(finished);
        digest_ = orv::sha1_digest(finished);
    }
    file_.close();
    return false;
}

void GunzipTask::Closer::operator()(gzFile_s* file) const {
    gzclose(file);
}

TaskError GunzipTask::Start(const std::filesystem::path& gzipFile, const std::filesystem::path& destination) {
    *this = {};
    source_.reset(gzopen(gzipFile.c_str(), "rb"));
    if (!source_) return error_ = TaskError::CannotOpenGzip;
    destination_.open(destination, std::ios::binary);
    if (!destination_) source_.reset();
    return error_ = source_ ? TaskError::None : TaskError::CannotOpen;
}

bool GunzipTask::Step() {
    if (!source_) return false;
    StepBuffer buffer;
    const int count = gzread(source_.get(), buffer.data(), buffer.size());
    if (count < 0) return End(TaskError::BadGzip);
    if (!destination_.write(buffer.data(), count)) return End(TaskError::ShortWrite);
    unpacked_ += count;
    return count == std::ssize(buffer) || End(TaskError::None);
}

bool GunzipTask::End(TaskError error) {
    destination_.close();
    const bool sourceClosed = gzclose(source_.release()) == Z_OK;
    error_ = error;
    if (error_ == TaskError::None && !destination_) error_ = TaskError::CannotClose;
    if (error_ == TaskError::None && !sourceClosed) error_ = TaskError::CannotCloseGzip;
    return false;
}
