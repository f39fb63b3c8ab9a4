#pragma once

#include "media/sound/voice/buffer_voice.h"
#include "media/sound/voice/ring_buffer.h"

/// A voice that never holds all of its sound. It puts the sound into a ring, and from there into the part of an
/// endlessly looping buffer that has been played.
///
/// It is `Prepared` while it primes the ring and the buffer; a `Play` in that state waits for the priming to end.
class UvsoundStreamVoice : public UvsoundBufferVoice {
public:
    bool Play(const UvsoundFader& fader) override;
    bool Stop() override;
    bool Pause(bool pause) override;
    void Update() override = 0;

    bool IsDrained() const override { return drained_; }

protected:
    /// Nothing more will be put into the ring.
    virtual bool HasSourceEnded() const = 0;

    void StartWhenPrimed();
    bool IsPlayRequested() const { return playRequested_; }
    bool IsRingLow() const;
    /// Moves one stretch from the ring into the buffer.
    void Feed();
    /// Takes over the buffer's state. Until the buffer is started, `Prepared` sends the voice back to priming.
    void FollowBuffer(UvsoundState whileNotStarted);

    UvsoundRingBuffer ring_;

private:
    bool playRequested_ = false;
    bool drained_ = false;
};
