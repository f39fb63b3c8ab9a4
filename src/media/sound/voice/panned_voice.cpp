#include "media/sound/voice/panned_voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/util/byte_writer.h"
#include "core/util/debug.h"
#include "media/sound/wave/wave_source.h"

namespace {

constexpr std::array<std::uint32_t, 7> kRates{8000, 11025, 16000, 22050, 32000, 44100, 48000};
/// The end of the wave is played once more, for this long.
constexpr std::uint32_t kTailMilliseconds = 5;

// What each ear hears of a source straight to one side: -1.2 dB and -15 dB.
constexpr float kNearEar = 0.8709636F;
constexpr float kFarEar = 0.17782794F;
constexpr int kFractionBits = 16;

/// In 16.16 fixed point.
struct EarGains {
    std::int64_t left = 0;
    std::int64_t right = 0;
};

/// With a the angle between the source and the listener's left, c = cos(a/2) and s = sin(a/2):
/// left = -(near c + far s), right = near s + far c. The left side is inverted, which widens the sound.
EarGains GainsFor(const UvsoundListener::Heard& heard) {
    if (!(heard.gain > 0)) return {};
    const float halfAngle = std::acos(std::clamp(-Normalized(heard.position).x, -1.0F, 1.0F)) / 2;
    const float c = std::cos(halfAngle);
    const float s = std::sin(halfAngle);
    const float scale = heard.gain * (1 << kFractionBits);
    return {static_cast<std::int64_t>(-(kNearEar * c + kFarEar * s) * scale),
            static_cast<std::int64_t>((kNearEar * s + kFarEar * c) * scale)};
}

void AppendPanned(ByteWriter& stereo, ByteSpan mono, const EarGains& gains) {
    for (ByteReader in(mono); in.Remaining() > 0;) {
        const std::int16_t sample = in.I16();
        stereo.I16(static_cast<std::int16_t>(sample * gains.left >> kFractionBits));
        stereo.I16(static_cast<std::int16_t>(sample * gains.right >> kFractionBits));
    }
}

}  // namespace

bool UvsoundPannedVoice::Prepare(const GsdBank& bank, std::uint32_t wave) {
    bank_ = &bank;
    wave_ = bank.WaveImage(wave);
    SetState(UvsoundState::Prepared);
    return true;
}

bool UvsoundPannedVoice::SetPosition(const Vec4& position) {
    if (bank_) Render(std::exchange(bank_, nullptr)->Device(), position);
    return buffer_ != nullptr;
}

bool UvsoundPannedVoice::LeaveBank(const GsdBank& bank) {
    if (bank_ != &bank) return false;
    bank_ = nullptr;
    SetState(UvsoundState::Stopped);
    return true;
}

void UvsoundPannedVoice::Render(UvsoundDevice& device, const Vec4& position) {
    UvWaveSource source;
    if (!source.OpenFromMemory(wave_) || source.GetFormat().bits != 16) return;
    const audio::PcmFormat& format = source.GetFormat();
    const bool mono = format.channels == 1;
    if (mono && std::ranges::find(kRates, format.rate) == kRates.end()) {
        UvDebugPrintf("対応外の周波数です");
        return FatalStop("対応外の周波数です");
    }

    const double seconds = source.Seconds() + kTailMilliseconds / 1000.0;
    buffer_ = device.CreateBuffer({.channels = 2, .rate = format.rate, .bits = format.bits}, seconds, false);
    if (!buffer_) return;
    buffer_->SetLoopCount(1);
    if (!mono) return;  // A stereo wave has no place: it stays silent.

    const EarGains gains = GainsFor(device.Settings().listener->Transform(position));
    const Bytes samples = source.ReadAll();
    const std::size_t tailSize = format.rate * kTailMilliseconds / 1000 * format.FrameSize();
    ByteWriter stereo;
    AppendPanned(stereo, samples, gains);
    AppendPanned(stereo, ByteSpan(samples).last(std::min(tailSize, samples.size())), gains);
    buffer_->Write(stereo.View());
}
