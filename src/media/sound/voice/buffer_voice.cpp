#include "media/sound/voice/buffer_voice.h"

bool UvsoundBufferVoice::Play(const UvsoundFader& fader) {
    if (!buffer_) return false;
    buffer_->SetVolumePan(fader.GetVolume(), fader.GetPan());
    buffer_->SetLoopCount(GetLoopCount());
    return StartBuffer();
}

bool UvsoundBufferVoice::StartBuffer() {
    SetState(UvsoundState::Playing);
    return buffer_->Play();
}

bool UvsoundBufferVoice::Stop() {
    if (!buffer_) return false;
    SetState(UvsoundState::Stopped);
    return buffer_->Stop();
}

bool UvsoundBufferVoice::Pause(bool pause) {
    if (!buffer_) return false;
    SetState(pause ? UvsoundState::Paused : UvsoundState::Playing);
    if (buffer_->State() == GetState()) return true;
    return pause ? buffer_->Pause() : buffer_->Play();
}

void UvsoundBufferVoice::Update() {
    if (!buffer_) return;
    buffer_->SetVolumePan(Volume(), Pan());
    buffer_->Update();
    SetState(buffer_->State());
}

bool UvsoundBufferVoice::SetPosition(const Vec4& position) {
    if (buffer_) buffer_->SetPosition(position);
    return buffer_ != nullptr;
}

std::uint32_t UvsoundBufferVoice::GetPlayPosition() const {
    return buffer_ ? static_cast<std::uint32_t>(buffer_->PlayedFrames()) : 0;
}
