#pragma once

#include <memory>

#include "media/sound/output/buffer.h"
#include "media/sound/voice/voice.h"

/// A voice that sounds through one buffer. As it stands it plays a buffer that holds a whole sound.
class UvsoundBufferVoice : public UvsoundVoice {
public:
    bool Play(const UvsoundFader& fader) override;
    bool Stop() override;
    bool Pause(bool pause) override;
    void Update() override;

    bool SetPosition(const Vec4& position) override;
    bool SetReverb(float amount) override { return buffer_ && buffer_->SetReverb(amount); }
    bool RemoveReverb() override { return buffer_ && buffer_->RemoveReverb(); }

    bool IsDrained() const override { return true; }
    std::uint32_t GetLength() const override { return buffer_ ? buffer_->Frames() : 0; }
    std::uint32_t GetPlayPosition() const override;
    std::uint32_t GetChannels() const override { return buffer_ ? buffer_->Format().channels : 0; }

protected:
    bool StartBuffer();

    std::unique_ptr<UvsoundBuffer> buffer_;  ///< Without one, the voice cannot play.
};
