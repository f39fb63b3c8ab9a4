#include "media/file/read_host.h"

#include <algorithm>
#include <cstring>

#include "media/file/uv_file.h"

namespace {

constexpr std::size_t kStagingAlignment = 64;

}  // namespace

bool UvReadHost::Create(std::size_t slotCount) {
    Destroy();
    staging_.reset(yatAlloc(kChunkSize, kStagingAlignment));
    if (!staging_ || !slots_.Create(slotCount)) return false;
    std::memset(staging_.get(), 0, kChunkSize);
    try {
        queue_.reserve(slotCount);
    } catch (const std::bad_alloc&) {
        return false;
    }

    ending_ = false;
    if (Start("TH_ReadHost")) return true;
    UvDebugPrintf("uvf:Error:Create_Manager_ReadHost:thead create fail");
    return false;
}

void UvReadHost::Destroy() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    Resume();
    Close();
    queue_.clear();
    slots_.Destroy();
    staging_.reset();
}

UvReadRequest* UvReadHost::Queue(UvChunkSource& source, std::span<std::uint8_t> destination, std::uint32_t fileOffset) {
    return QueueByPriority(source, destination, fileOffset, 0);
}

UvReadRequest* UvReadHost::QueueByPriority(UvChunkSource& source, std::span<std::uint8_t> destination,
                                           std::uint32_t fileOffset, std::uint32_t priority) {
    const std::lock_guard lock(mutex_);
    UvReadRequest* request = slots_.FindFree();
    if (!request) return nullptr;
    request->source_ = &source;
    request->destination_ = destination;
    request->fileOffset_ = fileOffset;
    request->priority_ = priority;
    request->progress_ = 0;
    request->done_ = false;

    const auto isLower = [&](const UvReadRequest* queued) { return queued->priority_ < priority; };
    queue_.insert(std::ranges::find_if(queue_, isLower), request);
    Resume();
    return request;
}

void UvReadHost::Wait(const UvReadRequest& request) {
    std::unique_lock lock(mutex_);
    chunkEnded_.wait(lock, [&] { return request.IsDone(); });
}

void UvReadHost::Cancel(UvReadRequest& request) {
    std::unique_lock lock(mutex_);
    if (current_ == &request) current_ = nullptr;
    std::erase(queue_, &request);
    chunkEnded_.wait(lock, [&] { return beingRead_ != &request; });
    request.source_ = nullptr;
}

void UvReadHost::Run() {
    while (TakeNext()) {
        while (Complete(ReadChunk())) Rotate();
    }
}

/// Sleeps until there is a request; false when the worker is to end.
bool UvReadHost::TakeNext() {
    std::unique_lock lock(mutex_);
    workQueued_.wait(lock, [&] { return ending_ || !queue_.empty(); });
    if (ending_) return false;
    current_ = queue_.front();
    queue_.erase(queue_.begin());
    return true;
}

std::int32_t UvReadHost::ReadChunk() {
    std::unique_lock lock(mutex_);
    if (!current_) {
        UvDebugPrintf("Active Loss");
        return 0;
    }
    const UvReadRequest& request = *current_;
    beingRead_ = &request;
    lock.unlock();

    const std::span rest = request.destination_.subspan(request.Progress());
    const std::span chunk = rest.first(std::min<std::size_t>(rest.size(), kChunkSize));
    return request.source_->ReadAt(request.fileOffset_ + request.Progress(), chunk);
}

/// Books a chunk; true when the current request needs more.
bool UvReadHost::Complete(std::int32_t result) {
    const std::lock_guard lock(mutex_);
    beingRead_ = nullptr;
    chunkEnded_.notify_all();
    if (!current_) {
        UvDebugPrintf("ACTIVE LOSS");
        return false;
    }

    if (result > 0) {
        current_->progress_ += result;
        if (current_->Progress() < current_->destination_.size()) return true;
    } else {
        // No bytes means that the file has shrunk: asking again would never end.
        UvDebugPrintf("ERROR:HOSTREAD:%d", result);
        current_->progress_ = 0;
    }
    current_->done_ = true;
    current_ = nullptr;
    return false;
}

void UvReadHost::Rotate() {
    const std::lock_guard lock(mutex_);
    if (current_ && !queue_.empty() && queue_.front()->priority_ >= current_->priority_) {
        std::swap(current_, queue_.front());
    }
}
