#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "platform/gfx/fence.h"
#include "platform/gfx/gl/context.h"

namespace gfx::gl {

/// A fence that owns an OpenGL sync object, and may outlive the device that made it.
class SyncFence final : public Fence {
public:
    SyncFence(std::weak_ptr<Context> context, GLsync sync) : context_(std::move(context)), sync_(sync) {}
    ~SyncFence() override;
    SyncFence(const SyncFence&) = delete;
    SyncFence& operator=(const SyncFence&) = delete;

    FenceStatus Poll() override;

private:
    bool EnterContext() const;

    std::weak_ptr<Context> context_;
    GLsync sync_;
};

}  // namespace gfx::gl
