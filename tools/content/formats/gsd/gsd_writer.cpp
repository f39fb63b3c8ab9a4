#include "content/formats/gsd/gsd_writer.h"

#include "core/util/byte_writer.h"

namespace content {
namespace {

std::uint32_t Word(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

void WriteSounds(ByteWriter& out, const std::vector<GsdSound>& sounds) {
    for (const GsdSound& sound : sounds) {
        const std::size_t entry = out.Size();
        out.Zeros(gsd::kSoundEntrySize);
        out.WriteAt(entry + gsd::kRecordCountOffset, Word(sound.size()));
    }
    for (const GsdSound& sound : sounds) {
        out.WriteArray(sound);
        out.AlignTo(gsd::kAlignment);
    }
}

/// Writes the wave table and gives the data that it describes.
Bytes WriteWaveTable(ByteWriter& out, const std::vector<Bytes>& waves) {
    ByteWriter data;
    for (const Bytes& wave : waves) {
        data.AlignTo(gsd::kAlignment);
        const std::size_t entry = out.Size();
        out.U32(gsd::kRiffWaveKind);
        out.U32(Word(data.Size()));
        out.U32(Word(wave.size()));
        out.PadTo(entry + gsd::kWaveEntrySize);
        data.Append(wave);
    }
    return data.Finish();
}

}  // namespace

Bytes WriteGsdBank(const std::vector<Bytes>& waves, const std::vector<GsdSound>& sounds) {
    ByteWriter out;
    out.FixedString(gsd::kMagic, gsd::kHeaderSize);
    out.WriteAt(gsd::kSoundCountOffset, Word(sounds.size()));
    out.WriteAt(gsd::kWaveCountOffset, Word(waves.size()));
    WriteSounds(out, sounds);
    const Bytes data = WriteWaveTable(out, waves);
    out.WriteAt(gsd::kHeaderLengthOffset, Word(out.Size()));
    out.Append(data);
    return out.Finish();
}

}  // namespace content
