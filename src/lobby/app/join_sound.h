#pragma once

#include <memory>

#include "platform/audio/mixer.h"
#include "platform/audio/output.h"

namespace lobby {

/// "../data/media/notify_join_room.wav" in a buffer of the mixer; null when the file is missing or no sound.
std::unique_ptr<audio::Buffer> LoadJoinSound(audio::Mixer& mixer);

/// The chime for somebody entering the player's room. The sound device is opened when it first rings.
class JoinSound {
public:
    /// Returns at once. Without the file, or a device, nothing is heard.
    void Play();

private:
    audio::Mixer mixer_;
    std::unique_ptr<audio::Buffer> buffer_;
    std::unique_ptr<audio::Output> output_;
};

}  // namespace lobby
