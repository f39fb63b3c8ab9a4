#pragma once

#include "media/sound/bank/gsd_bank.h"
#include "media/sound/voice/buffer_voice.h"

/// One wave of a bank, in a buffer of its own: it plays on when the bank is released.
class UvsoundBankVoice final : public UvsoundBufferVoice {
public:
    bool Prepare(const GsdBank& bank, std::uint32_t wave, bool is3D) {
        buffer_ = bank.GetWaveBuffer(wave, is3D);
        if (buffer_) SetState(UvsoundState::Ready);
        return buffer_ != nullptr;
    }

    // The wave's frames and its rate, each under its own name as with every other voice; answered the other way
    // round, a caller would take a rate in Hz for a length in frames.
    std::uint32_t GetTotalFrames() const override { return GetLength(); }
    std::uint32_t GetRate() const override { return buffer_ ? buffer_->Format().rate : 0; }
};
