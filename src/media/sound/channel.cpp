#include "media/sound/channel.h"

#include <utility>

#include "media/sound/group.h"
#include "media/sound/output/device.h"
#include "media/sound/voice/factories.h"

using enum UvsoundState;

bool UvsoundChannel::TryClaim() {
    UvsoundState expected = UvsoundState::Free;
    return state_.compare_exchange_strong(expected, Prepared);
}

bool UvsoundChannel::PrepareBankSound(const Setup& setup, GsdBank& bank, std::uint32_t sound) {
    const auto guard = lock_.Create();
    return Attach(setup, CreateBankVoice(bank, sound, setup.positional));
}

bool UvsoundChannel::PrepareFile(const Setup& setup, UvFileHandle file) {
    const auto guard = lock_.Create();
    return Attach(setup, CreateFileStreamVoice(setup.device, file, setup.positional));
}

bool UvsoundChannel::PrepareStream(const Setup& setup, const UvsoundPcmFormat& format) {
    const auto guard = lock_.Create();
    return Attach(setup, CreatePcmStreamVoice(setup.device, format, setup.positional));
}

bool UvsoundChannel::Attach(const Setup& setup, std::unique_ptr<UvsoundVoice> voice) {
    if (!voice) {
        Free();
        return false;
    }
    voice_ = std::move(voice);
    positional_ = setup.positional;
    voicePansItself_ = setup.device.ListenerMode() == UvsoundListenerMode::OwnPanning;
    group_ = setup.group;
    fader_.Reset(group_ ? &group_->Fader() : nullptr);
    if (group_) {
        groupNumber_ = group_->Number();
        group_->Hold();
    }
    state_ = Prepared;
    return true;
}

bool UvsoundChannel::Start(bool autoRelease) {
    return WithVoice(false, [&](UvsoundVoice& voice) {
        state_ = Primed;
        StoreOption(Option::AutoRelease, autoRelease);
        UpdateFaderAndPosition();
        const bool playing = voice.Play(fader_);
        if (!playing) voice.SetState(Ended);
        MirrorVoice();
        return playing;
    });
}

bool UvsoundChannel::Stop() {
    return WithVoice(false, [&](UvsoundVoice& voice) {
        if (state_ < Prepared || state_ > Playing) return false;
        // A ready or starting channel has nothing sounding yet, so its voice is left as it is.
        if (state_ == Prepared || state_ == Playing) voice.Stop();
        state_ = Stopped;
        return true;
    });
}

bool UvsoundChannel::Pause(UvsoundPauseMode mode) {
    return WithVoice(false, [&](UvsoundVoice& voice) {
        if (state_ >= Prepared && state_ <= Paused) {
            voice.Pause(mode == UvsoundPauseMode::Toggle ? state_ == Playing : mode == UvsoundPauseMode::Pause);
        }
        MirrorVoice();
        return true;
    });
}

bool UvsoundChannel::Release() {
    const auto guard = lock_.Wait();
    if (guard) Free();
    return static_cast<bool>(guard);
}

void UvsoundChannel::Free() {
    state_ = Releasing;
    if (voice_) {
        voice_->SetVolume(0);
        voice_->Stop();
        voice_.reset();
    }
    if (group_) std::exchange(group_, nullptr)->Unhold();
    groupNumber_ = kUvsoundNoGroup;
    options_ = 0;
    position_ = kOrigin;
    fader_.Reset(nullptr);
    lock_.Destroy();
    // Last of all: from here on another thread may claim the channel.
    state_ = UvsoundState::Free;
}

void UvsoundChannel::Step() {
    if (IsFree()) return;
    const auto guard = lock_.Wait();
    if (!guard) return;

    MirrorVoice();
    if (IsDueForRelease()) return Free();
    if (Has(Option::PauseWhenSilent) && state_ == Playing && IsSilent()) voice_->Pause(true);

    UpdateFaderAndPosition();
    voice_->SetVolume(fader_.GetVolume());
    voice_->SetPan(fader_.GetPan());
    voice_->Update();
    MirrorVoice();
}

bool UvsoundChannel::IsDueForRelease() const {
    if (Has(Option::ReleaseWhenSilent) && state_ >= Playing && state_ <= Ended && IsSilent()) return true;
    return Has(Option::AutoRelease) && (state_ == Stopped || state_ == Ended);
}

void UvsoundChannel::UpdateFaderAndPosition() {
    fader_.Update();
    if (positional_) voice_->SetPosition(position_);
}

bool UvsoundChannel::SetOption(Option option, bool on) {
    const auto guard = lock_.Wait();
    if (guard) StoreOption(option, on);
    return static_cast<bool>(guard);
}

void UvsoundChannel::StoreOption(Option option, bool on) {
    const auto bit = static_cast<unsigned>(option);
    options_ = on ? options_ | bit : options_ & ~bit;
}

bool UvsoundChannel::SetPosition(const Vec4& position) {
    return WithVoice(false, [&](UvsoundVoice& voice) {
        position_ = position;
        if (voicePansItself_) voice.SetPosition(position);
        return true;
    });
}

std::optional<Vec4> UvsoundChannel::GetPosition() {
    const auto guard = lock_.Wait();
    if (!guard || !positional_) return std::nullopt;
    return position_;
}
