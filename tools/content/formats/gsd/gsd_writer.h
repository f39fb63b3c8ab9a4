#pragma once

#include <vector>

#include "core/util/byte_reader.h"
#include "media/sound/bank/gsd_format.h"

namespace content {

/// The commands of one sound: `CreateTracks` first, `SelectWave` before anything timed, `Finish` last.
using GsdSound = std::vector<gsd::Command>;

/// A sound bank of RIFF WAVE images (see wav_writer.h).
///
/// The game builds its banks wave by wave, and can then play only a bank without `sounds`, by wave number.
Bytes WriteGsdBank(const std::vector<Bytes>& waves, const std::vector<GsdSound>& sounds = {});

}  // namespace content
