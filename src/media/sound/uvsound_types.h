#pragma once

#include <cstdint>

namespace audio {
class Mixer;
}

enum class UvsoundListenerMode : std::uint32_t {
    None = 0,
    Mixer3D = 1,     ///< The mixer places positional sounds, and follows them as they move.
    OwnPanning = 2,  ///< A positional bank sound is panned once, when it first gets a position.
};

struct UvsoundInitParams {
    std::uint32_t groupCount = 0;
    std::uint32_t channelCount = 0;
    std::uint32_t bankCount = 0;
    const void* window = nullptr;  ///< Stands for the window that the sound belongs to; any token but null.
    bool startThread = false;      ///< Without the sound thread the caller pumps `Uvsound_Update`.
    UvsoundListenerMode listenerMode = UvsoundListenerMode::None;
    float streamBufferSeconds = 0;  ///< 3 unless positive.
    /// When set, no sound device is opened: the caller renders this mixer, which must outlive the system.
    audio::Mixer* offlineMixer = nullptr;
};

/// The state of a voice, which its channel mirrors.
enum class UvsoundState : std::int32_t {
    Opened = -2,  ///< A stream file that rests until it is started.
    Free = -1,
    Prepared = 0,
    Ready = 1,
    Primed = 2,  ///< Of a channel also: its start is under way.
    Playing = 3,
    Paused = 4,
    Stopped = 5,
    Ended = 6,
    Releasing = 7,
};

/// Halts or continues the playback of channels.
enum class UvsoundPauseMode : std::int32_t { Toggle = 0, Pause = 1, Resume = 2 };

/// Mutes or unmutes all that lies below a fader. The sounds run on.
enum class UvsoundFaderPauseMode : std::int32_t { Toggle = 0, Clear = 1, Set = 2 };

enum class UvsoundFadeMode : std::uint32_t { Cancel = 0, Linear = 1, Curved = 2 };

/// When the waves of a bank get their buffers. Only `AllAtOnce` can play a bank that has a sound table.
enum class GsdBuildMode : std::int32_t { None = -1, AllAtOnce = 0, WhenPlayed = 1 };

/// The format of PCM that the caller pushes into a channel.
struct UvsoundPcmFormat {
    static constexpr std::uint32_t kKindPcm = 2;

    std::uint32_t kind = kKindPcm;
    std::uint32_t rate = 0;
    std::uint32_t channels = 0;
    std::uint32_t reserved = 0;
    std::uint32_t bitsPerSample = 0;
};

inline constexpr std::int32_t kUvsoundNoReverb = -1;
inline constexpr std::uint32_t kUvsoundLoopForever = 0;
/// The group number of a channel that is in no group.
inline constexpr std::uint8_t kUvsoundNoGroup = 255;
