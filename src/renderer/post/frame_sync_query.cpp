#include "renderer/post/frame_sync_query.h"

#include "renderer/core/frame.h"

void FrameSyncQuery::Init(bool& presentAfterDraw) {
    *this = FrameSyncQuery();
    presentAfterDraw = false;
}

void FrameSyncQuery::Issue() {
    Issue(agDevice() ? agDevice()->InsertFence() : nullptr);
}

void FrameSyncQuery::Issue(std::unique_ptr<gfx::Fence> query) {
    query_ = std::move(query);
    pollCount_ = 0;
    waitedSeconds_ = 0;
}

void FrameSyncQuery::Wait(float elapsedSeconds) {
    const gfx::FenceStatus status = query_ ? query_->Poll() : gfx::FenceStatus::Reached;
    if (status == gfx::FenceStatus::Reached) agPresent();
    if (status != gfx::FenceStatus::Pending) Release();
    ++pollCount_;
    waitedSeconds_ += elapsedSeconds;
}

void FrameSyncQuery::Destroy() {
    agPresent();
    Release();
}
