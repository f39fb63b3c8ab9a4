#pragma once

#include "media/sound/output/device.h"
#include "media/sound/voice/stream_voice.h"

/// Plays PCM that the caller pushes. It starts once its buffer is full or the data has ended.
class UvsoundPcmStreamVoice final : public UvsoundStreamVoice {
public:
    bool OpenFormat(UvsoundDevice& device, const UvsoundPcmFormat& record, bool is3D);

    void Update() override;
    /// Takes whole frames, as many as fit one stretch of the ring.
    std::int32_t PushData(ByteSpan pcm) override;
    bool EndOfData() override { return endOfData_ = true; }

    std::uint32_t GetLength() const override { return 0; }
    /// Pushed sound is played as it is: the request is accepted and has no effect.
    bool SetReverb(float /*amount*/) override { return true; }
    bool RemoveReverb() override { return true; }

private:
    bool HasSourceEnded() const override { return endOfData_; }

    void Prime();

    bool endOfData_ = false;
};
