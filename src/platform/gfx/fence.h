#pragma once

namespace gfx {

enum class FenceStatus { Reached, Pending, Failed };

/// A mark in the stream of commands that tells when the graphics card has got that far.
class Fence {
public:
    virtual ~Fence() = default;

    /// Sends the commands before the mark on their way, and does not wait. Fails once the device is gone.
    virtual FenceStatus Poll() = 0;
};

}  // namespace gfx
