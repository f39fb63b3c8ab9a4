#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "core/util/allocator.h"
#include "media/sound/channel.h"
#include "media/sound/fader.h"

/// Channels that are faded, paused and stopped together.
class UvsoundGroup : public common::HookAllocated {
public:
    ~UvsoundGroup() { Destroy(); }

    /// `pool` is all channels of the system, among which the group finds its own.
    void Create(std::uint8_t number, const UvsoundFader& master, std::span<UvsoundChannel> pool);
    void Destroy();

    std::uint8_t Number() const { return number_; }
    UvsoundFader& Fader() { return fader_; }
    /// The group's channels, counted in the order of the pool; null beyond the last.
    UvsoundChannel* GetChannel(std::size_t index) const;

    void Pause(UvsoundPauseMode mode);
    void StopAll();
    void ReleaseAll();

    /// Count the channels that are prepared in the group. `Unhold` is false when there was none.
    void Hold() { ++holdCount_; }
    bool Unhold();

private:
    void ForEachChannel(auto action) const;

    std::uint8_t number_ = kUvsoundNoGroup;
    std::atomic<int> holdCount_ = 0;
    UvsoundFader fader_;
    std::span<UvsoundChannel> pool_;
};
