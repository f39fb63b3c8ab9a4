#include "media/sound/voice/stream_voice.h"

namespace {

/// Below this share of its capacity, a ring is worth topping up.
constexpr double kLowWaterMark = 0.85;

}  // namespace

bool UvsoundStreamVoice::Play(const UvsoundFader& fader) {
    if (!buffer_) return false;
    buffer_->SetVolumePan(fader.GetVolume(), fader.GetPan());
    StartWhenPrimed();
    return true;
}

void UvsoundStreamVoice::StartWhenPrimed() {
    buffer_->SetLoopCount(kUvsoundLoopForever);
    if (GetState() < UvsoundState::Ready) {
        playRequested_ = true;
    } else {
        StartBuffer();
    }
}

bool UvsoundStreamVoice::Stop() {
    playRequested_ = false;
    return UvsoundBufferVoice::Stop();
}

bool UvsoundStreamVoice::Pause(bool pause) {
    if (!buffer_) return false;
    if (buffer_->State() != UvsoundState::Ready) return UvsoundBufferVoice::Pause(pause);
    // Nothing sounds yet, so all there is to pause or resume is the start.
    playRequested_ = !pause;
    SetState(pause ? UvsoundState::Paused : UvsoundState::Prepared);
    return true;
}

bool UvsoundStreamVoice::IsRingLow() const {
    return ring_.GetFilledBytes() < ring_.GetCapacity() * kLowWaterMark;
}

void UvsoundStreamVoice::Feed() {
    ring_.EndRead(buffer_->Write(ring_.BeginRead(buffer_->GetWritableBytes())));
    drained_ = ring_.GetFilledBytes() == 0 && HasSourceEnded();
}

void UvsoundStreamVoice::FollowBuffer(UvsoundState whileNotStarted) {
    if (buffer_->State() != UvsoundState::Ready) {
        SetState(buffer_->State());
    } else if (GetState() != UvsoundState::Paused) {
        SetState(whileNotStarted);
    }
}
