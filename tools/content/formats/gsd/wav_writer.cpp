#include "content/formats/gsd/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/util/byte_writer.h"
#include "platform/audio/wave_decoder.h"

namespace content {
namespace {

void WriteChunk(ByteWriter& out, std::string_view id, ByteSpan contents) {
    out.Append(AsBytes(id));
    out.U32(static_cast<std::uint32_t>(contents.size()));
    out.Append(contents);
    out.AlignTo(2);
}

Bytes FormatChunk(const audio::PcmFormat& format) {
    ByteWriter out;
    out.Write(audio::WaveEncoding::Pcm);
    out.U16(static_cast<std::uint16_t>(format.channels));
    out.U32(format.rate);
    out.U32(format.rate * format.FrameSize());
    out.U16(static_cast<std::uint16_t>(format.FrameSize()));
    out.U16(static_cast<std::uint16_t>(format.bits));
    return out.Finish();
}

}  // namespace

Bytes WriteWav(const audio::PcmFormat& format, ByteSpan pcm) {
    ByteWriter form;
    form.Append(AsBytes("WAVE"));
    WriteChunk(form, "fmt ", FormatChunk(format));
    WriteChunk(form, "data", pcm);
    ByteWriter file;
    WriteChunk(file, "RIFF", form.View());
    return file.Finish();
}

Bytes WriteWav(std::span<const std::int16_t> samples, std::uint32_t rate, std::uint32_t channels) {
    ByteWriter pcm;
    pcm.WriteArray(samples);
    return WriteWav({.channels = channels, .rate = rate, .bits = 16}, pcm.View());
}

Bytes WriteWav(std::span<const float> samples, std::uint32_t rate, std::uint32_t channels) {
    std::vector<std::int16_t> whole;
    for (const float sample : samples) {
        whole.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * INT16_MAX)));
    }
    return WriteWav(whole, rate, channels);
}

Bytes WriteStreamFile(const UvsoundStreamHeader& header, ByteSpan payload) {
    ByteWriter out;
    out.WriteAt(UvsoundStreamHeader::kLoopPointsOffset, header.loop);
    out.WriteAt(UvsoundStreamHeader::kKindOffset, header.kind);
    out.PadTo(UvsoundStreamHeader::kDataOffset);
    out.Append(payload);
    return out.Finish();
}

}  // namespace content
