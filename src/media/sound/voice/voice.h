#pragma once

#include <cstdint>

#include "core/util/allocator.h"
#include "core/util/byte_reader.h"
#include "core/util/math.h"
#include "media/sound/fader.h"
#include "media/sound/uvsound_types.h"

class GsdBank;

/// What a channel plays: one sound of a bank, or one stream. Positions and loop points are in frames.
///
/// A voice is reached only under its channel's lock, and has none of its own. An operation that its kind does not
/// have gives false, 0 or -1. Destroying a voice silences it and frees all it holds.
class UvsoundVoice : public common::HookAllocated {
public:
    UvsoundVoice() = default;
    UvsoundVoice(const UvsoundVoice&) = delete;
    UvsoundVoice& operator=(const UvsoundVoice&) = delete;
    virtual ~UvsoundVoice() = default;

    /// Starts, now or as soon as the voice is primed, at the fader's volume and pan. False when it can never play.
    virtual bool Play(const UvsoundFader& fader) = 0;
    virtual bool Stop() = 0;
    virtual bool Pause(bool pause) = 0;
    /// One tick: applies volume and pan, refills, and brings the state up to date.
    virtual void Update() = 0;
    /// The bank is about to be freed. A voice that still needs its memory stops, and answers true.
    virtual bool LeaveBank(const GsdBank& /*bank*/) { return false; }

    UvsoundState GetState() const { return state_; }
    void SetState(UvsoundState state) { state_ = state; }

    /// These two take effect at the next `Update`.
    virtual void SetVolume(float volume) { volume_ = volume; }
    virtual void SetPan(float pan) { pan_ = pan; }
    virtual bool SetPosition(const Vec4& /*position*/) { return false; }
    virtual bool SetReverb(float amount) = 0;
    virtual bool RemoveReverb() = 0;

    /// The bytes taken.
    virtual std::int32_t PushData(ByteSpan /*pcm*/) { return -1; }
    virtual bool EndOfData() { return false; }
    /// All of the sound has been handed to the mixer.
    virtual bool IsDrained() const { return false; }
    virtual bool Seek(std::uint32_t /*frame*/) { return false; }

    /// Frames of the buffer for a bank sound; bytes of decoded sound for a stream file.
    virtual std::uint32_t GetLength() const { return 0; }
    virtual std::uint32_t GetPlayPosition() const = 0;
    virtual std::uint32_t GetTotalFrames() const { return 0; }
    virtual std::uint32_t GetRate() const { return 0; }
    virtual std::uint32_t GetChannels() const = 0;

    virtual bool SetLoopPoints(std::uint32_t /*start*/, std::uint32_t /*end*/) { return false; }
    virtual std::uint32_t GetLoopStart() const { return 0; }
    virtual std::uint32_t GetLoopEnd() const { return 0; }
    /// How often the sound plays, or `kUvsoundLoopForever`.
    void SetLoopCount(std::uint32_t count) { loopCount_ = count; }
    std::uint32_t GetLoopCount() const { return loopCount_; }
    /// How often a stream has gone back to its loop start.
    std::uint32_t GetLoopsDone() const { return loopsDone_; }
    void SetLoopsDone(std::uint32_t loops) { loopsDone_ = loops; }
    void ResetLoopsDone() { loopsDone_ = 0; }
    void CountLoop() { ++loopsDone_; }

    /// A flag kept for the voice's user.
    void SetMark() { marked_ = true; }
    void ClearMark() { marked_ = false; }
    bool IsMarked() const { return marked_; }

protected:
    float Volume() const { return volume_; }
    float Pan() const { return pan_; }

private:
    UvsoundState state_ = UvsoundState::Free;
    float volume_ = 1;
    float pan_ = 0;
    std::uint32_t loopCount_ = 1;
    std::uint32_t loopsDone_ = 0;
    bool marked_ = false;
};
