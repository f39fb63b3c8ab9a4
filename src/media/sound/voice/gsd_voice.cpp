#include "media/sound/voice/gsd_voice.h"

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

namespace {

/// Each track takes seconds of sound in memory, so a bad count must not be believed.
constexpr std::uint32_t kMaxTracks = 256;
constexpr std::size_t kMaxCandidates = 16;
constexpr int kDrawsPerCandidate = 256;

/// The records that belong to the group at `group`: as many as it claims, or as are left.
std::size_t GroupSize(const GsdCommandList& commands, std::size_t group) {
    return std::min<std::size_t>(commands[group].target, commands.Size() - group - 1);
}

/// Picks a member of a group other than the last one picked, and marks it in the bank for the next time.
std::size_t PickMember(GsdCommandList& commands, std::size_t group, RandomGenerator& random) {
    const std::size_t first = group + 1;
    const std::size_t end = first + GroupSize(commands, group);
    std::vector<std::size_t> candidates;
    for (std::size_t member = first; member < end; ++member) {
        if (commands[member].used == 0 && candidates.size() < kMaxCandidates) candidates.push_back(member);
        commands.SetUsed(member, false);
    }

    std::size_t picked = candidates.empty() ? first : candidates.front();
    if (candidates.size() > 1) {
        const int draw = random.Next() % (kDrawsPerCandidate * static_cast<int>(candidates.size()));
        picked = candidates[std::max(draw - 1, 0) / kDrawsPerCandidate];
    }
    commands.SetUsed(picked, true);
    return picked;
}

}  // namespace

bool UvsoundGsdVoice::Prepare(GsdBank& bank, std::uint32_t sound) {
    const auto commands = bank.Commands(sound);
    if (!commands) return false;
    bank_ = &bank;
    try {
        RunCommands(*commands);
    } catch (const std::bad_alloc&) {
        tracks_.Destroy();
        bank_ = nullptr;
        return false;
    }
    SetState(UvsoundState::Prepared);
    return true;
}

void UvsoundGsdVoice::RunCommands(GsdCommandList commands) {
    for (std::size_t at = 0; at < commands.Size() && commands[at].op <= gsd::Op::Finish; ++at) {
        if (commands[at].op == gsd::Op::RandomGroup) {
            RunGroup(commands, at);
            at += GroupSize(commands, at);
        } else {
            RunCommand(commands[at]);
        }
    }
}

void UvsoundGsdVoice::RunGroup(GsdCommandList commands, std::size_t group) {
    // A member may itself be a group.
    std::size_t at = group;
    while (commands[at].op == gsd::Op::RandomGroup && GroupSize(commands, at) != 0) {
        at = PickMember(commands, at, bank_->Random());
    }
    RunCommand(commands[at]);
}

void UvsoundGsdVoice::RunCommand(const gsd::Command& command) {
    if (command.op == gsd::Op::CreateTracks) {
        tracks_.Create(command.target <= kMaxTracks ? command.target : 0);
    } else if (command.op == gsd::Op::Finish) {
        for (UvsoundGsdTrack& track : tracks_.Items()) track.Finish();
    } else if (UvsoundGsdTrack* track = tracks_.At(command.target)) {
        track->Apply(command, *bank_);
    }
}

bool UvsoundGsdVoice::TellTracks(auto operation) {
    bool obeyed = false;
    for (UvsoundGsdTrack& track : tracks_.Items()) obeyed |= operation(track);
    FollowTracks();
    return obeyed;
}

void UvsoundGsdVoice::FollowTracks() {
    using enum UvsoundState;
    const auto anyTrackIn = [&](UvsoundState first, UvsoundState last) {
        return std::ranges::any_of(tracks_.Items(), [&](const UvsoundGsdTrack& track) {
            return track.GetState() >= first && track.GetState() <= last;
        });
    };
    if (anyTrackIn(Ready, Playing)) {
        SetState(Playing);
    } else if (anyTrackIn(Paused, Paused)) {
        SetState(Paused);
    } else if (anyTrackIn(Stopped, Ended)) {
        SetState(Stopped);
    }
}

bool UvsoundGsdVoice::Play(const UvsoundFader& fader) {
    return TellTracks([&](UvsoundGsdTrack& track) {
        track.SetVolume(fader.GetVolume());
        track.SetPan(fader.GetPan());
        return track.Play(fader);
    });
}

bool UvsoundGsdVoice::Stop() {
    return TellTracks([](UvsoundGsdTrack& track) { return track.Stop(); });
}

bool UvsoundGsdVoice::Pause(bool pause) {
    // A track that is over stays over, while the longer ones pause and resume.
    return TellTracks(
        [&](UvsoundGsdTrack& track) { return track.GetState() < UvsoundState::Stopped && track.Pause(pause); });
}

void UvsoundGsdVoice::Update() {
    for (UvsoundGsdTrack& track : tracks_.Items()) {
        track.SetVolume(Volume());
        track.SetPan(Pan());
        track.Update();
    }
    FollowTracks();
}

bool UvsoundGsdVoice::LeaveBank(const GsdBank& bank) {
    if (bank_ != &bank) return false;
    bank_ = nullptr;
    tracks_.Destroy();
    SetState(UvsoundState::Stopped);
    return true;
}

bool UvsoundGsdVoice::SetReverb(float amount) {
    return std::ranges::all_of(tracks_.Items(), [&](UvsoundGsdTrack& track) { return track.SetReverb(amount); });
}

bool UvsoundGsdVoice::RemoveReverb() {
    return std::ranges::all_of(tracks_.Items(), [](UvsoundGsdTrack& track) { return track.RemoveReverb(); });
}

std::uint32_t UvsoundGsdVoice::Largest(std::uint32_t (UvsoundVoice::*query)() const) const {
    std::uint32_t largest = 0;
    for (const UvsoundGsdTrack& track : tracks_.Items()) largest = std::max(largest, std::invoke(query, track));
    return largest;
}
