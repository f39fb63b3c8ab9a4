#pragma once

#include "media/sound/bank/gsd_bank.h"
#include "media/sound/voice/buffer_voice.h"

/// A mono 16-bit wave of a bank, rendered into a stereo buffer for the first position it is given. It never moves.
class UvsoundPannedVoice final : public UvsoundBufferVoice {
public:
    bool Prepare(const GsdBank& bank, std::uint32_t wave);

    bool SetPosition(const Vec4& position) override;
    bool LeaveBank(const GsdBank& bank) override;
    std::uint32_t GetChannels() const override { return 1; }

private:
    void Render(UvsoundDevice& device, const Vec4& position);

    const GsdBank* bank_ = nullptr;  ///< Until the wave has been rendered.
    ByteSpan wave_;
};
