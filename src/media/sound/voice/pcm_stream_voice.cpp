#include "media/sound/voice/pcm_stream_voice.h"

#include <algorithm>

namespace {

constexpr double kBufferSeconds = 2;
constexpr std::uint32_t kRingBytes = 2 << 20;

}  // namespace

bool UvsoundPcmStreamVoice::OpenFormat(UvsoundDevice& device, const UvsoundPcmFormat& record, bool is3D) {
    if (record.kind != UvsoundPcmFormat::kKindPcm) return false;
    const audio::PcmFormat format{record.channels, record.rate, record.bitsPerSample};
    buffer_ = device.CreateBuffer(format, kBufferSeconds, is3D);
    if (!buffer_ || !ring_.Create(kRingBytes / format.FrameSize(), format.FrameSize())) return false;
    SetState(UvsoundState::Prepared);
    return true;
}

std::int32_t UvsoundPcmStreamVoice::PushData(ByteSpan pcm) {
    const std::span stretch = ring_.BeginWrite(pcm.size());
    std::ranges::copy(pcm.first(stretch.size()), stretch.begin());
    return static_cast<std::int32_t>(ring_.EndWrite(stretch.size()));
}

void UvsoundPcmStreamVoice::Update() {
    if (!buffer_ || GetState() == UvsoundState::Ended) return;
    buffer_->Update();
    buffer_->SetVolumePan(Volume(), Pan());
    if (!IsDrained()) Feed();

    GetState() == UvsoundState::Prepared ? Prime() : FollowBuffer(UvsoundState::Prepared);
    if (IsDrained()) buffer_->SetStreamEnd(true);
}

void UvsoundPcmStreamVoice::Prime() {
    if (!IsDrained() && buffer_->GetWritableBytes() != 0) return;
    SetState(UvsoundState::Primed);
    if (IsPlayRequested()) StartBuffer();
}
