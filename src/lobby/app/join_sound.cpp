#include "lobby/app/join_sound.h"

#include "media/sound/wave/wave_source.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

namespace lobby {

std::unique_ptr<audio::Buffer> LoadJoinSound(audio::Mixer& mixer) {
    const auto image = platform::ReadFile(platform::HostPath("..\\data\\media\\notify_join_room.wav"));
    UvWaveSource wave;
    if (!image || !wave.OpenFromMemory(*image)) return nullptr;
    auto buffer = mixer.CreateBuffer({.format = wave.GetFormat(), .frames = wave.GetTotalFrames()});
    if (buffer) buffer->Write(0, wave.ReadAll());
    return buffer;
}

void JoinSound::Play() {
    buffer_ = LoadJoinSound(mixer_);
    if (!buffer_) return;
    if (!output_) output_ = audio::Output::Open(mixer_);
    buffer_->Play(1);
}

}  // namespace lobby
