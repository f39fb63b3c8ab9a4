#pragma once

#include <span>

#include "media/sound/output/device.h"
#include "media/sound/voice/stream_voice.h"

/// A stream voice over a source of known length, which loops without a gap.
///
/// Every pass but the last reads up to the loop end and goes back to the loop start; the last reads to the end.
class LoopingStreamVoice : public UvsoundStreamVoice {
public:
    bool Seek(std::uint32_t frame) override;
    /// Takes a start below the total frames, then an end between the loop start and the total frames.
    bool SetLoopPoints(std::uint32_t start, std::uint32_t end) override;
    std::uint32_t GetLoopStart() const override { return loopStart_; }
    std::uint32_t GetLoopEnd() const override { return loopEnd_; }

    std::uint32_t GetLength() const override { return totalFrames_ * format_.FrameSize(); }
    std::uint32_t GetTotalFrames() const override { return totalFrames_; }
    std::uint32_t GetRate() const override { return format_.rate; }

protected:
    /// The bytes delivered.
    virtual std::uint32_t ReadSource(std::span<std::uint8_t> out) = 0;
    virtual void SeekSource(std::uint32_t frame) = 0;

    bool OpenBuffer(UvsoundDevice& device, const audio::PcmFormat& format, std::uint32_t totalFrames, bool is3D);
    bool HasSourceEnded() const override { return IsLastPass() && position_ >= totalFrames_; }
    /// The ring is full, or holds all that is left.
    bool IsRingPrimed() const { return HasSourceEnded() || ring_.GetFilledBytes() == ring_.GetCapacity(); }
    /// Reads one stretch into the ring, at most to the end of the pass. What the source fails to give is silence.
    void ReadIntoRing();
    /// Closes a tick: goes back to the loop start, or tells the buffer that the stream is over.
    void LoopOrEnd();

private:
    bool IsLastPass() const;

    audio::PcmFormat format_;
    std::uint32_t totalFrames_ = 0;
    std::uint32_t position_ = 0;  ///< The next frame to read.
    std::uint32_t loopStart_ = 0;
    std::uint32_t loopEnd_ = 0;
};
