#pragma once

#include <cstdint>
#include <span>

#include "core/util/byte_reader.h"
#include "media/sound/voice/stream_header.h"
#include "platform/audio/pcm_format.h"

namespace content {

/// A RIFF WAVE file around PCM that is already in `format`.
Bytes WriteWav(const audio::PcmFormat& format, ByteSpan pcm);

/// A 16-bit RIFF WAVE file. Stereo samples alternate, left first; only a mono wave can be placed in a scene.
Bytes WriteWav(std::span<const std::int16_t> samples, std::uint32_t rate, std::uint32_t channels = 1);

/// The same from samples of -1 to 1; any beyond are clipped.
Bytes WriteWav(std::span<const float> samples, std::uint32_t rate, std::uint32_t channels = 1);

/// What `Uvsound_Play` takes: a header, then a whole file of the kind that it names.
Bytes WriteStreamFile(const UvsoundStreamHeader& header, ByteSpan payload);

}  // namespace content
