#pragma once

#include <cstdint>
#include <vector>

#include "core/util/byte_reader.h"

namespace content {

enum class Waveform { Sine, Triangle, Square, Noise };

/// One tone that swells, glides and dies away. Times are in seconds.
struct Note {
    Waveform waveform = Waveform::Sine;
    /// In hertz. Noise is dulled above its pitch.
    float pitch = 440;
    /// Where the pitch has glided to by the end; 0 holds it.
    float endPitch = 0;
    float start = 0;
    float length = 0.2f;
    float attack = 0.003f;
    float level = 1;
};

/// A mono sound mixed from notes, the same on every run.
class Sound {
public:
    static constexpr std::uint32_t kRate = 22050;

    Sound(std::initializer_list<Note> notes = {});

    Sound& Add(const Note& note);

    /// A 16-bit WAVE file whose loudest sample is `peak`, of full scale 1.
    Bytes Wav(float peak = 0.95f) const;

private:
    std::vector<float> samples_;
};

}  // namespace content
