#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "media/sound/listener/listener.h"
#include "media/sound/uvsound_types.h"

/// What the sound system has decided, as its buffers and voices need to know it.
struct UvsoundSettings {
    static constexpr float kDefaultStreamBufferSeconds = 3;

    std::unique_ptr<UvsoundListener> listener;  ///< Null in `UvsoundListenerMode::None`.
    float streamBufferSeconds = kDefaultStreamBufferSeconds;
    std::atomic<std::int32_t> reverbPreset = kUvsoundNoReverb;
};
