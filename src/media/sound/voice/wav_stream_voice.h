#pragma once

#include "media/sound/voice/looping_stream_voice.h"
#include "media/sound/wave/wave_source.h"

/// Streams a RIFF WAVE file.
class WavStreamVoice final : public LoopingStreamVoice {
public:
    bool OpenFile(UvsoundDevice& device, UvOwnedFile file, bool is3D);

    bool Play(const UvsoundFader& fader) override;
    void Update() override;

private:
    std::uint32_t ReadSource(std::span<std::uint8_t> out) override { return source_.Read(out); }
    void SeekSource(std::uint32_t frame) override { source_.SeekFrame(frame); }

    bool OpenSource(UvOwnedFile file);
    void Prime();
    void Refill();

    UvWaveSource source_;
};
