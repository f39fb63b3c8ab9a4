#pragma once

#include "media/sound/voice/looping_stream_voice.h"
#include "media/sound/wave/ogg_decoder.h"

/// Streams an Ogg Vorbis file.
class OggStreamVoice final : public LoopingStreamVoice {
public:
    bool OpenFile(UvsoundDevice& device, UvOwnedFile file, bool is3D);

    void Update() override;

private:
    std::uint32_t ReadSource(std::span<std::uint8_t> out) override { return decoder_->Read(out); }
    void SeekSource(std::uint32_t frame) override { decoder_->SeekFrame(frame); }

    void Prime();
    void Refill();

    std::unique_ptr<OggDecoder> decoder_;
};
