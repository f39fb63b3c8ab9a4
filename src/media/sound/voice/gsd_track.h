#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "media/sound/bank/gsd_bank.h"
#include "media/sound/voice/envelope.h"
#include "media/sound/voice/stream_voice.h"
#include "media/sound/wave/wave_source.h"

/// One track of a GSD sound: a wave of the bank, looped along a timeline of frames, under two envelopes.
///
/// The sound's commands lay out the whole timeline first; `Finish` fixes it and goes back to its beginning.
/// The track reads the bank's memory as it plays, and opens only in a bank that was built all at once.
class UvsoundGsdTrack final : public UvsoundStreamVoice {
public:
    /// Runs a command that addresses a single track. Needs the bank's lock.
    void Apply(const gsd::Command& command, const GsdBank& bank);
    void Finish();

    /// The fader is not read: the levels are those that the sound's voice has set.
    bool Play(const UvsoundFader& fader) override;
    void Update() override;
    bool SetPosition(const Vec4& /*position*/) override { return false; }

private:
    bool HasSourceEnded() const override { return end_ && cursor_ >= *end_; }

    /// The track plays the first wave that opens it; the wave selected last sets the length of its loops.
    void Select(const GsdBank& bank, std::uint32_t wave);
    void Open(const GsdBank& bank, std::uint32_t wave);
    std::int64_t ToFrames(std::int32_t time) const;
    void PlaceSourceEndAfterLoops();

    void Advance();
    /// Gives the volume envelope's value.
    float ApplyEnvelopesAt(std::int64_t frame);
    void Fill();
    void ReadLooped(std::span<std::uint8_t> out, std::int64_t firstFrame);

    UvWaveSource source_;
    std::int64_t cursor_ = 0;  ///< Where the next command acts; while playing, the next frame to fill.
    std::int64_t start_ = 0;
    std::optional<std::uint32_t> waveFrames_;  ///< Of the wave selected last; 0 for one that the bank lacks.
    std::optional<std::int64_t> sourceEnd_;
    std::optional<std::int64_t> end_;
    std::optional<std::int64_t> fadeStop_;
    GsdEnvelope volumeEnvelope_{1};
    GsdEnvelope panEnvelope_{0};
};
