#include "media/file/disk_file.h"

#include <utility>

namespace {

constexpr std::int32_t kStillReading = -1;

}  // namespace

void UvDiskFile::Init(UvHostFileTable& hostFiles, UvReadHost& readHost) {
    hostFiles_ = &hostFiles;
    readHost_ = &readHost;
}

bool UvDiskFile::Open(const std::string& path, std::int32_t mode) {
    hostFile_ = hostFiles_->Acquire(path, mode);
    if (hostFile_) Cover({0, hostFile_->Size()});
    return !IsFree();
}

bool UvDiskFile::OpenView(const UvDiskFile& source, std::uint32_t offset, std::int32_t limit) {
    const auto range = source.ViewRange(offset, limit);
    if (!range) return false;
    hostFile_ = hostFiles_->Reopen(*source.hostFile_);
    if (hostFile_) Cover(*range);
    return !IsFree();
}

void UvDiskFile::Close() {
    DropRequest();
    if (hostFile_) hostFiles_->Release(*std::exchange(hostFile_, nullptr));
    Cover({});
}

std::int32_t UvDiskFile::Read(void* buffer, std::uint32_t size) {
    if (GetState() == UvFileState::Reading) return kStillReading;
    DropRequest();

    const Range range = Advance(size);
    if (range.Size() == 0) return 0;
    // There are as many request slots as disk files, so one is free.
    const std::span destination(static_cast<std::uint8_t*>(buffer), range.Size());
    request_ = readHost_->QueueByPriority(*hostFile_, destination, range.start, GetReadPriority());
    return static_cast<std::int32_t>(range.Size());
}

void UvDiskFile::WaitRead() {
    if (request_) readHost_->Wait(*request_);
}

UvFileState UvDiskFile::GetState() const {
    if (IsFree()) return UvFileState::Closed;
    if (!request_) return UvFileState::Idle;
    return request_->IsDone() ? UvFileState::Finished : UvFileState::Reading;
}

void UvDiskFile::DropRequest() {
    if (request_) readHost_->Cancel(*std::exchange(request_, nullptr));
}
