#include "media/sound/voice/ogg_stream_voice.h"

bool OggStreamVoice::OpenFile(UvsoundDevice& device, UvOwnedFile file, bool is3D) {
    decoder_ = OggDecoder::Open(std::move(file));
    // The ring has a frame for each byte of the buffer: decoding runs well ahead of playing.
    return decoder_ && OpenBuffer(device, decoder_->GetFormat(), decoder_->GetTotalFrames(), is3D) &&
           ring_.Create(buffer_->SizeInBytes(), buffer_->Format().FrameSize());
}

void OggStreamVoice::Update() {
    switch (GetState()) {
        case UvsoundState::Prepared: Prime(); break;
        case UvsoundState::Ready:
        case UvsoundState::Playing:
        case UvsoundState::Paused: Refill(); break;
        default: return;
    }
    LoopOrEnd();
}

void OggStreamVoice::Prime() {
    buffer_->ResetToSilence();
    buffer_->Update();
    Feed();
    if (!IsRingPrimed()) return ReadIntoRing();
    SetState(UvsoundState::Ready);
    buffer_->SetVolumePan(Volume(), Pan());
    if (IsPlayRequested()) StartBuffer();
}

void OggStreamVoice::Refill() {
    Feed();
    buffer_->Update();
    buffer_->SetVolumePan(Volume(), Pan());
    if (!IsDrained()) ReadIntoRing();
    FollowBuffer(UvsoundState::Ready);
}
