#include "media/sound/bank/gsd_layout.h"

#include <algorithm>

#include "media/sound/bank/gsd_format.h"

namespace {

void ReadSounds(ByteReader& in, std::size_t count, GsdLayout& layout) {
    if (!in.Expect(count, gsd::kSoundEntrySize)) return;
    ByteReader table = in.Sub(count * gsd::kSoundEntrySize);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size =
            GsdWordAt(table.Take(gsd::kSoundEntrySize), gsd::kRecordCountOffset) * gsd::kCommandSize;
        if (size != 0) in.AlignTo(gsd::kAlignment);
        layout.sounds.push_back({in.Position(), size});
        in.Skip(size);
    }
}

void ReadWaves(ByteReader& in, std::size_t count, std::size_t fileSize, GsdLayout& layout) {
    if (count != 0) in.AlignTo(gsd::kAlignment);
    if (!in.Expect(count, gsd::kWaveEntrySize)) return;
    for (std::size_t i = 0; i < count; ++i) {
        ByteReader entry = in.Sub(gsd::kWaveEntrySize);
        const std::uint32_t kind = entry.U32();
        const GsdLayout::Extent wave{.offset = layout.headerLength + entry.U32(), .size = entry.U32()};
        if (!FitsIn(wave.offset, wave.size, fileSize)) in.Fail();
        if (i == 0) layout.wavesAreRiff = kind == gsd::kRiffWaveKind;
        layout.waves.push_back(wave);
    }
}

}  // namespace

std::uint32_t GsdWordAt(ByteSpan bytes, std::size_t offset) {
    ByteReader in(bytes);
    in.Seek(offset);
    return in.U32();
}

std::size_t GsdHeaderBytesNeeded(ByteSpan arrived) {
    return std::max<std::size_t>(gsd::kHeaderSize, GsdWordAt(arrived, gsd::kHeaderLengthOffset));
}

std::optional<GsdLayout> ParseGsdLayout(ByteSpan arrived, std::size_t fileSize) {
    GsdLayout layout{.headerLength = GsdWordAt(arrived, gsd::kHeaderLengthOffset)};
    ByteReader in = ByteReader(arrived).Sub(layout.headerLength);
    const ByteSpan header = in.Take(gsd::kHeaderSize);
    if (!AsText(header).starts_with(gsd::kMagic)) return std::nullopt;

    try {
        ReadSounds(in, GsdWordAt(header, gsd::kSoundCountOffset), layout);
        ReadWaves(in, GsdWordAt(header, gsd::kWaveCountOffset), fileSize, layout);
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // Without memory for its tables the bank is as good as bad.
    }
    if (!in.Ok()) return std::nullopt;
    return layout;
}
