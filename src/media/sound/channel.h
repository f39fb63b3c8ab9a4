#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/util/allocator.h"
#include "core/util/math.h"
#include "media/file/sema.h"
#include "media/file/uv_file.h"
#include "media/sound/fader.h"
#include "media/sound/voice/voice.h"

class UvsoundDevice;
class UvsoundGroup;

/// A pooled place for one playing sound. Each tick it hands its fader's values to its voice and mirrors the voice's
/// state.
///
/// Any thread may use it. Its lock, which guards the voice, exists only while it has one, so every operation on a free
/// channel fails.
class UvsoundChannel : public common::HookAllocated {
public:
    /// When the channel acts by itself.
    enum class Option {
        ReleaseWhenSilent = 0x01,  ///< Its volume has reached 0, other than by a pause.
        AutoRelease = 0x02,        ///< Its sound has stopped or ended.
        PauseWhenSilent = 0x04,
    };

    /// Where a new sound is to play.
    struct Setup {
        UvsoundDevice& device;
        UvsoundGroup* group;  ///< Null for none.
        bool positional;
    };

    /// Takes a free channel for the caller, who must then prepare it.
    bool TryClaim();
    /// On failure these leave the channel free again.
    bool PrepareBankSound(const Setup& setup, GsdBank& bank, std::uint32_t sound);
    bool PrepareFile(const Setup& setup, UvFileHandle file);
    bool PrepareStream(const Setup& setup, const UvsoundPcmFormat& format);

    /// A sound that cannot play counts as ended, and the answer is false.
    bool Start(bool autoRelease);
    /// False for a channel that is paused or over.
    bool Stop();
    bool Pause(UvsoundPauseMode mode);
    bool Release();
    /// One tick.
    void Step();

    bool IsFree() const { return state_ == UvsoundState::Free; }
    UvsoundState State() const { return state_; }
    std::uint8_t GroupNumber() const { return groupNumber_; }
    UvsoundFader& Fader() { return fader_; }

    bool SetOption(Option option, bool on);
    bool SetPosition(const Vec4& position);
    /// None unless the channel is positional.
    std::optional<Vec4> GetPosition();

    /// Runs `operation` on the voice under the lock; `whenFree` is the answer of a free channel.
    template <typename Result>
    Result WithVoice(Result whenFree, auto operation) {
        const auto guard = lock_.Wait();
        return guard ? static_cast<Result>(operation(*voice_)) : whenFree;
    }

private:
    static constexpr Vec4 kOrigin{0, 0, 0, 1};

    bool Attach(const Setup& setup, std::unique_ptr<UvsoundVoice> voice);
    void Free();
    bool Has(Option option) const { return (options_ & static_cast<unsigned>(option)) != 0; }
    void StoreOption(Option option, bool on);
    bool IsSilent() const { return fader_.GetVolume() == 0 && !fader_.IsPaused(); }
    bool IsDueForRelease() const;
    void UpdateFaderAndPosition();
    void MirrorVoice() { state_ = voice_->GetState(); }

    ASema lock_;
    std::atomic<UvsoundState> state_ = UvsoundState::Free;
    std::atomic<std::uint8_t> groupNumber_ = kUvsoundNoGroup;
    UvsoundGroup* group_ = nullptr;
    std::unique_ptr<UvsoundVoice> voice_;
    UvsoundFader fader_;
    unsigned options_ = 0;
    bool positional_ = false;
    bool voicePansItself_ = false;  ///< Such a voice gets a position at once, not at the next tick.
    Vec4 position_ = kOrigin;
};
