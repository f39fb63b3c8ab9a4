#include "content/synth/sound.h"

#include <algorithm>
#include <cmath>

#include "content/formats/gsd/wav_writer.h"
#include "core/util/det_math.h"
#include "core/util/geometry.h"
#include "core/util/random.h"

namespace content {
namespace {

constexpr float kTurn = 2 * kPi;

class Oscillator {
public:
    explicit Oscillator(Waveform waveform) : waveform_(waveform) {}

    float Next(float pitch) {
        const float step = pitch / Sound::kRate;
        phase_ += step;
        phase_ -= std::floor(phase_);
        switch (waveform_) {
            case Waveform::Sine: return det::Sin(kTurn * phase_);
            case Waveform::Triangle: return 4 * std::abs(phase_ - 0.5f) - 1;
            case Waveform::Square: return std::clamp(4 * det::Sin(kTurn * phase_), -1.0f, 1.0f);
            case Waveform::Noise: break;
        }
        return DulledNoise(std::min(kTurn * step, 1.0f));
    }

private:
    /// Two low-pass stages, with the loudness that they take made up again.
    float DulledNoise(float share) {
        const float white = 2.0f * static_cast<float>(random_.Next()) / kRandMax - 1;
        first_ += (white - first_) * share;
        second_ += (first_ - second_) * share;
        return 2 * second_ / std::sqrt(share);
    }

    Waveform waveform_;
    RandomGenerator random_;
    float phase_ = 0;
    float first_ = 0;
    float second_ = 0;
};

std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(seconds * Sound::kRate);
}

}  // namespace

Sound::Sound(std::initializer_list<Note> notes) {
    for (const Note& note : notes) Add(note);
}

Sound& Sound::Add(const Note& note) {
    const std::size_t first = SampleCount(note.start), count = SampleCount(note.length);
    samples_.resize(std::max(samples_.size(), first + count));

    Oscillator oscillator(note.waveform);
    const float glide = note.endPitch > 0 ? note.endPitch / note.pitch : 1;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float swell = time < note.attack ? time / note.attack : 1;
        const float left = std::min((note.length - time) / (note.length - note.attack), 1.0f);
        const float pitch = note.pitch * det::Pow(glide, time / note.length);
        samples_[first + i] += oscillator.Next(pitch) * note.level * swell * left * left;
    }
    return *this;
}

Bytes Sound::Wav(float peak) const {
    float loudest = 0;
    for (const float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    std::vector<float> scaled = samples_;
    if (loudest > 0) std::ranges::for_each(scaled, [&](float& sample) { sample *= peak / loudest; });
    return WriteWav(std::span<const float>(scaled), kRate);
}

}  // namespace content
