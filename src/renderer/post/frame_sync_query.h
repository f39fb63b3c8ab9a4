#pragma once

#include <memory>

#include "platform/gfx/fence.h"

/// Keeps the processor from running more than one frame ahead of the graphics card: a drawn frame is presented
/// only once the card has finished it, and until then the game goes on updating but draws nothing.
///
/// In each draw: when `IsWaiting`, only `Wait`; otherwise the frame, `Issue` and `Wait`.
class FrameSyncQuery {
public:
    /// Takes presenting over: clears the switch by which the application presents after each draw.
    void Init(bool& presentAfterDraw);

    /// Marks the end of the frame just drawn, with a fence of the renderer's device or with the one given.
    void Issue();
    void Issue(std::unique_ptr<gfx::Fence> query);

    /// Presents, unless the card has not reached the mark yet. A frame whose mark fails is dropped.
    void Wait(float elapsedSeconds);

    bool IsWaiting() const { return query_ != nullptr; }

    /// Before the device goes: forgets a waiting frame.
    void Release() { query_.reset(); }
    /// Before the device is reset: presents first.
    void Destroy();

    /// Since the latest `Issue`.
    int PollCount() const { return pollCount_; }
    float WaitedSeconds() const { return waitedSeconds_; }

private:
    std::unique_ptr<gfx::Fence> query_;
    int pollCount_ = 0;
    float waitedSeconds_ = 0;
};
