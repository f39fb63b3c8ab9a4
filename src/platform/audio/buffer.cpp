#include "platform/audio/buffer.h"

#include <algorithm>
#include <mutex>

#include "platform/audio/mixer.h"

namespace audio {
namespace {

/// On the scale of 16-bit samples.
template <int Bits>
float SampleAt(const std::uint8_t* bytes) {
    if constexpr (Bits == 8) {
        return static_cast<float>((bytes[0] - 0x80) * 256);
    } else {
        return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
    }
}

template <int Bits>
float Interpolate(const std::uint8_t* from, const std::uint8_t* to, float share) {
    const float start = SampleAt<Bits>(from);
    return start + (SampleAt<Bits>(to) - start) * share;
}

}  // namespace

Buffer::Buffer(Mixer& mixer, const BufferSpec& spec, std::shared_ptr<Samples> samples)
    : mixer_(mixer), spec_(spec), samples_(std::move(samples)) {
    const std::lock_guard lock(mixer_.mutex_);
    mixer_.buffers_.push_back(this);
}

Buffer::~Buffer() {
    const std::lock_guard lock(mixer_.mutex_);
    std::erase(mixer_.buffers_, this);
}

void Buffer::Write(std::size_t offset, std::span<const std::uint8_t> bytes) {
    offset %= SizeInBytes();
    const std::size_t size = std::min(bytes.size(), SizeInBytes());
    const std::size_t head = std::min(size, SizeInBytes() - offset);

    const std::lock_guard lock(mixer_.mutex_);
    std::copy_n(bytes.data(), head, samples_->data() + offset);
    std::copy_n(bytes.data() + head, size - head, samples_->data());
}

void Buffer::WriteSilence(std::size_t offset, std::size_t size) {
    Write(offset, Samples(std::min(size, SizeInBytes()), spec_.format.SilenceByte()));
}

std::vector<std::uint8_t> Buffer::CopySamples() const {
    const std::lock_guard lock(mixer_.mutex_);
    return *samples_;
}

void Buffer::Play(std::uint32_t passes) {
    const std::lock_guard lock(mixer_.mutex_);
    passes_ = passes;
    playing_ = true;
}

void Buffer::Stop() {
    const std::lock_guard lock(mixer_.mutex_);
    playing_ = false;
}

void Buffer::Rewind() {
    const std::lock_guard lock(mixer_.mutex_);
    frame_ = phase_ = passesDone_ = wraps_ = 0;
}

PlayStatus Buffer::Status() const {
    const std::lock_guard lock(mixer_.mutex_);
    return {.playing = playing_, .looping = playing_ && !IsLastPass(), .frame = frame_, .wraps = wraps_};
}

void Buffer::SetVolume(std::int32_t level) {
    const std::lock_guard lock(mixer_.mutex_);
    volume_ = LevelToGain(level);
}

void Buffer::SetPan(std::int32_t pan) {
    pan = std::clamp(pan, kSilentLevel, -kSilentLevel);
    const std::lock_guard lock(mixer_.mutex_);
    panGains_ = {LevelToGain(-pan), LevelToGain(pan)};
}

void Buffer::SetReverb(std::optional<ReverbSettings> settings) {
    auto reverb = settings ? std::make_unique<Reverb>(*settings) : nullptr;
    const std::lock_guard lock(mixer_.mutex_);
    reverb_.swap(reverb);
}

void Buffer::SetPosition(const Vector& position) {
    const std::lock_guard lock(mixer_.mutex_);
    position_ = deferredPosition_ = position;
}

void Buffer::SetPositionDeferred(const Vector& position) {
    const std::lock_guard lock(mixer_.mutex_);
    deferredPosition_ = position;
}

void Buffer::MixInto(std::span<Stereo> mix, const Ears& ears) {
    if (!playing_) return;
    const Stereo placement = spec_.range ? ears.Gains(position_, *spec_.range) : panGains_;
    const Stereo gains{placement.left * volume_, placement.right * volume_};

    const bool mono = spec_.format.channels == 1;
    if (spec_.format.bits == 8) {
        mono ? Resample<8, 1>(mix, gains) : Resample<8, 2>(mix, gains);
    } else {
        mono ? Resample<16, 1>(mix, gains) : Resample<16, 2>(mix, gains);
    }
}

template <int Bits, int Channels>
void Buffer::Resample(std::span<Stereo> mix, Stereo gains) {
    constexpr std::size_t kSampleSize = Bits / 8;
    constexpr std::size_t kFrameSize = kSampleSize * Channels;
    constexpr std::uint32_t kPhasesPerFrame = kOutputFormat.rate;
    const std::uint8_t* const start = samples_->data();

    for (Stereo& out : mix) {
        const std::uint8_t* const here = start + frame_ * kFrameSize;
        const std::uint8_t* next = here + kFrameSize;
        if (frame_ + 1 == spec_.frames) next = IsLastPass() ? here : start;

        const float share = static_cast<float>(phase_) * (1.0F / kPhasesPerFrame);
        const float left = Interpolate<Bits>(here, next, share);
        Stereo sample{left, Channels == 1 ? left : Interpolate<Bits>(here + kSampleSize, next + kSampleSize, share)};
        if (reverb_) sample = reverb_->Process(sample);
        out.left += sample.left * gains.left;
        out.right += sample.right * gains.right;

        for (phase_ += spec_.format.rate; phase_ >= kPhasesPerFrame; phase_ -= kPhasesPerFrame) {
            if (++frame_ < spec_.frames) continue;
            PassEnd();
            if (!playing_) return;
        }
    }
}

void Buffer::PassEnd() {
    frame_ = 0;
    if (IsLastPass()) {
        playing_ = false;
        phase_ = passesDone_ = 0;
    } else {
        ++passesDone_;
        ++wraps_;
    }
}

}  // namespace audio
