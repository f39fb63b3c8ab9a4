#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "core/util/allocator.h"
#include "media/file/pool.h"
#include "media/file/thread.h"

/// What the read worker reads from.
class UvChunkSource {
public:
    virtual ~UvChunkSource() = default;

    /// The bytes read, 0 at the end, negative on failure.
    virtual std::int32_t ReadAt(std::uint32_t offset, std::span<std::uint8_t> chunk) = 0;
};

/// One queued read. It keeps its slot after it has finished, until it is cancelled.
class UvReadRequest : public common::HookAllocated {
public:
    bool IsFree() const { return source_ == nullptr; }
    /// Completely, or by failure.
    bool IsDone() const { return done_; }
    /// The bytes that have arrived and may be used; 0 after a failure.
    std::uint32_t Progress() const { return progress_; }

private:
    friend class UvReadHost;

    UvChunkSource* source_ = nullptr;
    std::span<std::uint8_t> destination_;
    std::uint32_t fileOffset_ = 0;
    std::uint32_t priority_ = 0;
    std::atomic<std::uint32_t> progress_ = 0;
    std::atomic<bool> done_ = false;
};

/// The worker that serves disk reads, chunk by chunk, straight into the callers' buffers.
///
/// The request being read takes turns with the head of the queue, so a long read does not hold up a short one.
class UvReadHost final : public UvThread {
public:
    static constexpr std::uint32_t kChunkSize = 0x10000;

    ~UvReadHost() override { Destroy(); }

    bool Create(std::size_t slotCount);
    void Destroy();

    /// Joins the end of the queue. Null when all slots are in use.
    UvReadRequest* Queue(UvChunkSource& source, std::span<std::uint8_t> destination, std::uint32_t fileOffset);
    /// Joins the queue before the first request of a lower priority.
    UvReadRequest* QueueByPriority(UvChunkSource& source, std::span<std::uint8_t> destination, std::uint32_t fileOffset,
                                   std::uint32_t priority);

    void Wait(const UvReadRequest& request);
    /// Frees the slot. Once this returns, the worker touches neither the request's source nor its destination.
    void Cancel(UvReadRequest& request);
    void Resume() { workQueued_.notify_one(); }

private:
    void Run() override;
    bool TakeNext();
    std::int32_t ReadChunk();
    bool Complete(std::int32_t result);
    void Rotate();

    /// Guards all below, and the requests. It is never held during a read.
    std::mutex mutex_;
    std::condition_variable workQueued_;
    std::condition_variable chunkEnded_;
    UvPool<UvReadRequest> slots_;
    common::HookVector<UvReadRequest*> queue_;  ///< Never longer than the slots, for which it has room.
    UvReadRequest* current_ = nullptr;
    const UvReadRequest* beingRead_ = nullptr;  ///< Outlasts `current_` when that is cancelled in mid-chunk.
    common::HookBlock staging_;                 ///< For a source that needs aligned memory; no host file does.
    bool ending_ = false;
};
