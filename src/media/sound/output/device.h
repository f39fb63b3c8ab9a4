#pragma once

#include <memory>

#include "media/sound/output/buffer.h"
#include "media/sound/output/settings.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"

/// The sound system's way out: the mixer, the device that plays it, and the maker of all buffers.
class UvsoundDevice {
public:
    struct BufferDescription {
        audio::PcmFormat format;
        std::uint32_t frames = 0;
        bool is3D = false;  ///< Honoured for a mono format, while there is a listener.
        bool takesReverb = false;
    };

    explicit UvsoundDevice(const UvsoundSettings& settings) : settings_(settings) {}

    /// Opens the default sound device, unless an offline mixer is given.
    bool Create(const void* window, UvsoundListenerMode listenerMode, audio::Mixer* offlineMixer);
    /// No buffer may be left.
    void Release();

    const UvsoundSettings& Settings() const { return settings_; }
    UvsoundListenerMode ListenerMode() const { return listenerMode_; }
    /// Null until `Create` has succeeded.
    audio::Mixer* Mixer() const { return mixer_; }

    /// These give a silent, stopped buffer, or null.
    std::unique_ptr<UvsoundBuffer> CreateBuffer(const audio::PcmFormat& format, double seconds, bool is3D);
    std::unique_ptr<UvsoundBuffer> CreateSecondaryBuffer(const BufferDescription& description);
    /// A second buffer over the same samples.
    std::unique_ptr<UvsoundBuffer> DuplicateBuffer(const UvsoundBuffer* source);

private:
    void StartNullBuffer();

    const UvsoundSettings& settings_;
    UvsoundListenerMode listenerMode_ = UvsoundListenerMode::None;
    audio::Mixer ownMixer_;
    audio::Mixer* mixer_ = nullptr;
    std::unique_ptr<audio::Output> output_;
    std::unique_ptr<audio::Buffer> nullBuffer_;  ///< Silence that plays for as long as the device lives.
};
