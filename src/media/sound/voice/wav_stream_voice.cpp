#include "media/sound/voice/wav_stream_voice.h"

namespace {

/// The ring holds a second of 16-bit stereo, and accordingly more of a smaller format.
constexpr std::uint32_t kRingBytesPerHertz = 4;

}  // namespace

bool WavStreamVoice::OpenFile(UvsoundDevice& device, UvOwnedFile file, bool is3D) {
    return OpenSource(std::move(file)) && OpenBuffer(device, source_.GetFormat(), source_.GetTotalFrames(), is3D) &&
           ring_.Create(GetRate() * kRingBytesPerHertz, 1);
}

bool WavStreamVoice::OpenSource(UvOwnedFile file) {
    if (!UvFile_IsInMemory(file.get())) return source_.OpenFromFile(std::move(file));
    const auto* image = static_cast<const std::uint8_t*>(UvFile_GetBuffer(file.get(), UvFile_GetSize(file.get())));
    return source_.OpenFromMemory({image, UvFile_GetSize(file.get())});
}

bool WavStreamVoice::Play(const UvsoundFader& fader) {
    if (buffer_) Feed();
    return UvsoundStreamVoice::Play(fader);
}

void WavStreamVoice::Update() {
    if (!buffer_) return;
    buffer_->Update();
    buffer_->SetVolumePan(Volume(), Pan());
    if (GetState() == UvsoundState::Ended) return;

    GetState() == UvsoundState::Prepared ? Prime() : Refill();
    LoopOrEnd();
}

void WavStreamVoice::Prime() {
    ReadIntoRing();
    if (!IsRingPrimed()) return;
    Feed();
    SetState(UvsoundState::Ready);
    if (IsPlayRequested()) StartBuffer();
}

void WavStreamVoice::Refill() {
    if (!IsDrained()) {
        if (IsRingLow()) ReadIntoRing();
        Feed();
    }
    FollowBuffer(UvsoundState::Prepared);
}
