#include "renderer/textures/dds_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/gfx/format.h"
#include "renderer/textures/image_file.h"

namespace {

constexpr std::uint32_t FourCc(std::string_view text) {
    return text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24;
}

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint32_t kHasAlpha = 0x3;  // With colour, or alone.
constexpr std::uint32_t kHasFourCc = 0x4;
constexpr std::uint32_t kIsLuminance = 0x20000;
constexpr std::uint32_t kIsCube = 0x200;
constexpr std::uint32_t kAllCubeFaces = 0xFC00;
constexpr std::uint32_t kMaxLevels = 16;
constexpr int kCubeFaceCount = 6;
constexpr int kBlockEdge = 4;

/// The format code of a file. One that is not named here is a `gfx::Format`.
enum class Code : std::uint32_t {
    Masks = 0,
    FourFloats = 116,
    Dxt1 = FourCc("DXT1"),
    Dxt3 = FourCc("DXT3"),
    Dxt5 = FourCc("DXT5"),
};

/// Red, green, blue, alpha.
using Masks = std::array<std::uint32_t, 4>;

struct Header {
    int width = 0;
    int height = 0;
    int levels = 1;
    int faces = 1;
    Code code = Code::Masks;
    std::uint32_t bitCount = 0;
    Masks masks{};

    bool Blocks() const { return code == Code::Dxt1 || code == Code::Dxt3 || code == Code::Dxt5; }

    /// Bytes of one texel, or of one block; 0 for a format that is not known.
    std::size_t UnitSize() const {
        switch (code) {
            case Code::Masks: return bitCount % 8 == 0 && bitCount <= 32 ? bitCount / 8 : 0;
            case Code::Dxt1: return 8;
            case Code::Dxt3:
            case Code::Dxt5:
            case Code::FourFloats: return 16;
        }
        const auto format = static_cast<gfx::Format>(code);
        return format == gfx::Format::P8 || format == gfx::Format::D24S8 ? 0 : gfx::BytesPerTexel(format);
    }

    std::size_t LevelSize(int level) const {
        const int edge = Blocks() ? kBlockEdge : 1;
        const auto units = [&](int size) -> std::size_t { return (std::max(size >> level, 1) + edge - 1) / edge; };
        return units(width) * units(height) * UnitSize();
    }
};

std::optional<Header> ReadHeader(ByteReader in) {
    Header header;
    in.Seek(12);
    header.height = in.I32();
    header.width = in.I32();
    in.Seek(28);
    header.levels = static_cast<int>(std::clamp(in.U32(), 1u, kMaxLevels));

    in.Seek(80);
    const std::uint32_t flags = in.U32();
    const auto code = in.Read<Code>();
    if (flags & kHasFourCc) header.code = code;
    header.bitCount = in.U32();
    header.masks = in.Read<Masks>();
    if (flags & kIsLuminance) header.masks[1] = header.masks[2] = header.masks[0];
    if (!(flags & kHasAlpha)) header.masks[3] = 0;

    in.Seek(112);
    const std::uint32_t shape = in.U32();
    if (shape & kIsCube) {
        if ((shape & kAllCubeFaces) != kAllCubeFaces || header.width != header.height) return std::nullopt;
        header.faces = kCubeFaceCount;
    }
    const auto fits = [](int size) { return size > 0 && size <= kMaxImageSize; };
    if (!in.Ok() || !fits(header.width) || !fits(header.height) || header.UnitSize() == 0) return std::nullopt;
    return header;
}

gfx::Color Unmask(std::uint32_t texel, const Masks& masks) {
    const auto channel = [texel](std::uint32_t mask, float absent) {
        return mask ? static_cast<float>(texel & mask) / static_cast<float>(mask) : absent;
    };
    return {channel(masks[0], 0), channel(masks[1], 0), channel(masks[2], 0), channel(masks[3], 1)};
}

gfx::Color DecodeTexel(const Header& header, ByteSpan bytes) {
    if (header.code == Code::FourFloats) return ByteReader(bytes).Read<gfx::Color>();
    if (header.code != Code::Masks) {
        return gfx::DecodeTexel(static_cast<gfx::Format>(header.code), std::as_bytes(bytes).data());
    }
    std::uint32_t texel = 0;
    std::memcpy(&texel, bytes.data(), bytes.size());
    return Unmask(texel, header.masks);
}

using Block = std::array<gfx::Color, kBlockEdge * kBlockEdge>;

/// Two 5-6-5 colours and, for each texel, two bits that choose among them and their blends.
Block DecodeColourBlock(ByteReader& in, bool mayBeTransparent) {
    constexpr Masks k565 = {0xF800, 0x07E0, 0x001F, 0};
    const std::uint16_t first = in.U16();
    const std::uint16_t second = in.U16();
    const gfx::Color a = Unmask(first, k565);
    const gfx::Color b = Unmask(second, k565);
    const auto blend = [&](float t) {
        return gfx::Color{std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t), 1};
    };
    const auto colours = mayBeTransparent && first <= second ? std::array{a, b, blend(0.5f), gfx::Color{}}
                                                             : std::array{a, b, blend(1.0f / 3), blend(2.0f / 3)};
    const std::uint32_t choices = in.U32();
    Block block;
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = colours[choices >> (2 * i) & 3];
    return block;
}

/// Two alphas and, for each texel, three bits that choose among them and their blends.
float InterpolatedAlpha(std::uint64_t bits, std::size_t texel) {
    const auto first = static_cast<float>(bits & 0xFF) / 255;
    const auto second = static_cast<float>(bits >> 8 & 0xFF) / 255;
    const auto choice = static_cast<int>(bits >> (16 + 3 * texel) & 7);
    if (choice < 2) return choice == 0 ? first : second;
    if (first > second) return std::lerp(first, second, static_cast<float>(choice - 1) / 7);
    if (choice < 6) return std::lerp(first, second, static_cast<float>(choice - 1) / 5);
    return choice == 6 ? 0 : 1;
}

Block DecodeBlock(Code code, ByteReader& in) {
    if (code == Code::Dxt1) return DecodeColourBlock(in, true);

    const std::uint64_t alphas = in.U64();
    Block block = DecodeColourBlock(in, false);
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i].a =
            code == Code::Dxt3 ? static_cast<float>(alphas >> (4 * i) & 15) / 15 : InterpolatedAlpha(alphas, i);
    }
    return block;
}

void DecodeBlocks(Code code, ByteReader& in, gfx::Image& image) {
    for (int top = 0; top < image.height; top += kBlockEdge) {
        for (int left = 0; left < image.width; left += kBlockEdge) {
            const Block block = DecodeBlock(code, in);
            for (int y = 0; y < std::min(kBlockEdge, image.height - top); ++y) {
                std::copy_n(&block[y * kBlockEdge], std::min(kBlockEdge, image.width - left),
                            &image.pixels[(top + y) * image.width + left]);
            }
        }
    }
}

gfx::Image DecodeFace(const Header& header, ByteReader in) {
    gfx::Image image{header.width, header.height};
    image.pixels.resize(static_cast<std::size_t>(header.width) * header.height);
    if (header.Blocks()) {
        DecodeBlocks(header.code, in, image);
    } else {
        const std::size_t texelSize = header.UnitSize();
        for (gfx::Color& pixel : image.pixels) pixel = DecodeTexel(header, in.Take(texelSize));
    }
    return image;
}

}  // namespace

bool agIsDdsFile(ByteSpan file) {
    return AsText(file).starts_with("DDS ");
}

std::vector<gfx::Image> agDecodeDds(ByteSpan file) {
    ByteReader in(file);
    const std::optional<Header> header = agIsDdsFile(file) ? ReadHeader(in.Sub(kHeaderSize)) : std::nullopt;
    if (!header) return {};

    std::size_t faceSize = 0;
    for (int level = 0; level < header->levels; ++level) faceSize += header->LevelSize(level);
    if (!in.Expect(header->faces, faceSize)) return {};

    std::vector<gfx::Image> faces;
    for (int face = 0; face < header->faces; ++face) faces.push_back(DecodeFace(*header, in.Sub(faceSize)));
    return faces;
}
