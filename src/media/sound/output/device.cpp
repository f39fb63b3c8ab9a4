#include "media/sound/output/device.h"

#include <algorithm>
#include <cmath>

#include "media/file/uv_file.h"

namespace {

/// A shorter buffer would end before its reverb is heard.
constexpr double kMinReverbSeconds = 0.15;

}  // namespace

bool UvsoundDevice::Create(const void* window, UvsoundListenerMode listenerMode, audio::Mixer* offlineMixer) {
    if (!window) return false;
    Release();
    if (!offlineMixer) {
        output_ = audio::Output::Open(ownMixer_);
        if (!output_) {
            UvDebugPrintf("サウンドデバイスの作成に失敗しました");
            return false;
        }
    }
    mixer_ = offlineMixer ? offlineMixer : &ownMixer_;
    listenerMode_ = listenerMode;
    StartNullBuffer();
    return true;
}

void UvsoundDevice::StartNullBuffer() {
    nullBuffer_ = mixer_->CreateBuffer({.format = audio::kOutputFormat, .frames = audio::kOutputFormat.rate});
    nullBuffer_->Play(audio::Buffer::kEndless);
}

void UvsoundDevice::Release() {
    nullBuffer_.reset();
    output_.reset();
    mixer_ = nullptr;
    listenerMode_ = UvsoundListenerMode::None;
}

std::unique_ptr<UvsoundBuffer> UvsoundDevice::CreateBuffer(const audio::PcmFormat& format, double seconds, bool is3D) {
    const double frames = std::round(seconds * format.rate);
    if (!(frames >= 1 && frames <= UINT32_MAX)) return nullptr;
    return CreateSecondaryBuffer({.format = format,
                                  .frames = static_cast<std::uint32_t>(frames),
                                  .is3D = is3D,
                                  .takesReverb = settings_.reverbPreset != kUvsoundNoReverb});
}

std::unique_ptr<UvsoundBuffer> UvsoundDevice::CreateSecondaryBuffer(const BufferDescription& description) {
    if (!mixer_) return nullptr;
    audio::BufferSpec spec{.format = description.format, .frames = description.frames};
    if (description.takesReverb) {
        spec.frames = std::max(spec.frames, static_cast<std::uint32_t>(spec.format.rate * kMinReverbSeconds));
    }
    if (description.is3D && spec.format.channels == 1 && settings_.listener) {
        spec.range = settings_.listener->GetDistanceRange();
    }
    auto buffer = mixer_->CreateBuffer(spec);
    return buffer ? std::make_unique<UvsoundBuffer>(std::move(buffer), settings_, description.takesReverb) : nullptr;
}

std::unique_ptr<UvsoundBuffer> UvsoundDevice::DuplicateBuffer(const UvsoundBuffer* source) {
    if (!mixer_ || !source) {
        UvDebugPrintf(!mixer_ ? "サウンドデバイスが作成されていません"
                              : "ソースとなるサウンドバッファハンドルが指定されていません");
        return nullptr;
    }
    auto copy = std::make_unique<UvsoundBuffer>(mixer_->Duplicate(*source->buffer_), settings_, source->takesReverb_);
    copy->writtenBytes_ = source->writtenBytes_;
    copy->loopCount_ = source->loopCount_;
    return copy;
}
