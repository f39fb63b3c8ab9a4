#include "platform/gfx/gl/sync_fence.h"

namespace gfx::gl {

SyncFence::~SyncFence() {
    if (EnterContext()) glDeleteSync(sync_);
}

FenceStatus SyncFence::Poll() {
    if (!EnterContext()) return FenceStatus::Failed;
    switch (glClientWaitSync(sync_, GL_SYNC_FLUSH_COMMANDS_BIT, 0)) {
        case GL_ALREADY_SIGNALED:
        case GL_CONDITION_SATISFIED: return FenceStatus::Reached;
        case GL_TIMEOUT_EXPIRED: return FenceStatus::Pending;
        default: return FenceStatus::Failed;
    }
}

bool SyncFence::EnterContext() const {
    const std::shared_ptr<Context> context = context_.lock();
    return context && context->EnsureCurrent();
}

}  // namespace gfx::gl
