#pragma once

#include <cstddef>

#include "media/file/pool.h"
#include "media/sound/voice/gsd_track.h"

/// A sound of a bank's sound table. Its commands run once, when it is prepared, and build the tracks that it plays.
class UvsoundGsdVoice final : public UvsoundVoice {
public:
    /// Needs the bank's lock. False for a sound that is not in the table, or without memory for its envelopes.
    bool Prepare(GsdBank& bank, std::uint32_t sound);

    /// False when no track could be opened.
    bool Play(const UvsoundFader& fader) override;
    bool Stop() override;
    bool Pause(bool pause) override;
    void Update() override;
    bool LeaveBank(const GsdBank& bank) override;

    /// Each track in turn, until one fails.
    bool SetReverb(float amount) override;
    bool RemoveReverb() override;

    /// The largest of the tracks'.
    std::uint32_t GetLength() const override { return Largest(&UvsoundVoice::GetLength); }
    std::uint32_t GetPlayPosition() const override { return Largest(&UvsoundVoice::GetPlayPosition); }
    /// The number of tracks.
    std::uint32_t GetChannels() const override { return static_cast<std::uint32_t>(tracks_.Size()); }

private:
    void RunCommands(GsdCommandList commands);
    void RunGroup(GsdCommandList commands, std::size_t group);
    void RunCommand(const gsd::Command& command);

    /// Tells every track, and answers whether any obeyed.
    bool TellTracks(auto operation);
    void FollowTracks();
    std::uint32_t Largest(std::uint32_t (UvsoundVoice::*query)() const) const;

    GsdBank* bank_ = nullptr;
    UvPool<UvsoundGsdTrack> tracks_;
};
