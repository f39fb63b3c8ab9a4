#pragma once

#include "media/sound/listener/listener.h"
#include "platform/audio/mixer.h"

/// Drives the mixer's own listener, which places the positional buffers.
class UvsoundDsListener final : public UvsoundListener {
public:
    explicit UvsoundDsListener(audio::Mixer& mixer) : UvsoundListener({0, kFarAway}), mixer_(mixer) {}

    /// Also brings in the positions that the buffers have been given since the last commit.
    void Commit() override;

private:
    audio::Mixer& mixer_;
};
