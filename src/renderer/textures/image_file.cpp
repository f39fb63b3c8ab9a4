#include "renderer/textures/image_file.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>

#include "core/util/byte_reader.h"
#include "core/util/math.h"
#include "renderer/core/colours.h"
#include "renderer/textures/dds_file.h"

namespace {

constexpr int kChannels = 4;

struct BmpHeader {
    static constexpr std::size_t kFileHeaderSize = 14;
    static constexpr std::uint32_t kShortInfoSize = 12;

    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  ///< Negative when the top row comes first.
    std::uint16_t bitCount = 0;
};

bool IsBmp(ByteSpan file) {
    return AsText(file).starts_with("BM");
}

/// Nothing unless all the pixels that the header promises are there.
std::optional<BmpHeader> ReadBmpHeader(ByteSpan file) {
    ByteReader in(file);
    BmpHeader header;
    in.Skip(2);
    header.fileSize = in.U32();
    in.Skip(4);
    header.pixelOffset = in.U32();
    header.infoSize = in.U32();
    const bool shortInfo = header.infoSize == BmpHeader::kShortInfoSize;
    header.width = shortInfo ? in.U16() : in.I32();
    header.height = shortInfo ? in.U16() : in.I32();
    in.Skip(2);
    header.bitCount = in.U16();
    if (!in.Ok() || header.width <= 0) return std::nullopt;

    const std::size_t rowSize = (static_cast<std::size_t>(header.width) * header.bitCount + 31) / 32 * 4;
    in.Seek(header.pixelOffset);
    return in.Expect(std::llabs(header.height), rowSize) ? std::optional(header) : std::nullopt;
}

bool IsWholeTga(ByteSpan file) {
    constexpr std::uint8_t kRunLength = 8;
    constexpr std::uint8_t kRepeatPacket = 0x80;
    const auto bytesOf = [](std::size_t bits) { return (bits + 7) / 8; };

    ByteReader in(file);
    const std::size_t idSize = in.U8();
    const bool hasPalette = in.U8() != 0;
    const bool packed = (in.U8() & kRunLength) != 0;
    in.Skip(2);
    const std::size_t paletteEntries = in.U16();
    const std::size_t paletteEntrySize = bytesOf(in.U8());
    in.Skip(4);
    const std::size_t width = in.U16();
    const std::size_t pixels = width * in.U16();
    const std::size_t pixelSize = bytesOf(in.U8());
    in.Skip(1 + idSize + (hasPalette ? paletteEntries * paletteEntrySize : 0));
    if (!packed) return in.Expect(pixels, pixelSize);

    for (std::size_t done = 0; done < pixels && in.Ok();) {
        const std::uint8_t packet = in.U8();
        const std::size_t count = (packet & ~kRepeatPacket) + 1;
        in.Skip(packet & kRepeatPacket ? pixelSize : count * pixelSize);
        done += count;
    }
    return in.Ok();
}

bool IsPng(ByteSpan file) {
    return AsText(file).starts_with("\x89PNG");
}

/// The decoder takes room for a chunk by its length before it reads the chunk, so every chunk up to the closing one
/// must lie within the file. Lengths are big-endian.
bool IsWholePng(ByteSpan file) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kChecksumSize = 4;
    const auto bigEndian = [](ByteSpan bytes) {
        return std::accumulate(bytes.begin(), bytes.end(), std::size_t{0},
                               [](std::size_t value, std::uint8_t byte) { return value << 8 | byte; });
    };

    ByteReader in(file);
    in.Skip(kSignatureSize);
    while (in.Ok()) {
        const std::size_t length = bigEndian(in.Take(4));
        const std::string_view type = AsText(in.Take(4));
        in.Skip(length);
        in.Skip(kChecksumSize);
        if (type == "IEND") return in.Ok();
    }
    return false;
}

/// The decoder fills in what is missing from a BMP or TGA, so those are measured beforehand, and it trusts the
/// lengths in a PNG. A TGA has no signature.
bool IsWhole(ByteSpan file) {
    if (IsPng(file)) return IsWholePng(file);
    if (AsText(file).starts_with("\xFF\xD8")) return true;
    return IsBmp(file) ? ReadBmpHeader(file).has_value() : IsWholeTga(file);
}

std::optional<gfx::Image> DecodeCommonFormat(ByteSpan file) {
    if (file.size() > INT_MAX || !IsWhole(file)) return std::nullopt;
    const auto size = static_cast<int>(file.size());

    gfx::Image image;
    if (!stbi_info_from_memory(file.data(), size, &image.width, &image.height, nullptr)) return std::nullopt;
    if (image.width > kMaxImageSize || std::llabs(image.height) > kMaxImageSize) return std::nullopt;

    const std::unique_ptr<stbi_uc, void (*)(void*)> bytes(
        stbi_load_from_memory(file.data(), size, &image.width, &image.height, nullptr, kChannels), stbi_image_free);
    if (!bytes || image.width <= 0 || image.height <= 0) return std::nullopt;

    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    const stbi_uc* next = bytes.get();
    const auto channel = [&next] { return static_cast<float>(*next++) / 255; };
    for (gfx::Color& pixel : image.pixels) pixel = {channel(), channel(), channel(), channel()};
    return image;
}

/// `x` and `y` are in pixels, whose centres lie on whole numbers.
gfx::Color SampleLinearly(const gfx::Image& image, float x, float y) {
    x = std::clamp(x, 0.0f, static_cast<float>(image.width - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(image.height - 1));
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    const auto at = [&](int column, int row) {
        return Rgba(image.At(std::min(column, image.width - 1), std::min(row, image.height - 1)));
    };
    // An exact hit must not touch the neighbour, which may be infinite in a high-range picture.
    const auto blend = [](const Vec4& a, const Vec4& b, float t) { return t > 0 ? a * (1 - t) + b * t : a; };
    const auto across = [&](int row) { return blend(at(left, row), at(left + 1, row), x - static_cast<float>(left)); };
    return ToColor(blend(across(top), across(top + 1), y - static_cast<float>(top)));
}

void ResampleFace(const gfx::Image& image, gfx::Texture& cube, gfx::CubeFace face) {
    const int edge = cube.Width();
    const float scale = static_cast<float>(image.width) / static_cast<float>(edge);
    const auto source = [scale](int texel) { return (static_cast<float>(texel) + 0.5f) * scale - 0.5f; };

    const int texelSize = gfx::BytesPerTexel(cube.GetFormat());
    const gfx::WriteLock lock = cube.Lock(0, face);
    std::byte* texel = lock.Bytes().data();
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x, texel += texelSize) {
            gfx::EncodeTexel(cube.GetFormat(), SampleLinearly(image, source(x), source(y)), texel);
        }
    }
}

}  // namespace

std::optional<gfx::Image> agDecodeImage(ByteSpan file) {
    if (!agIsDdsFile(file)) return DecodeCommonFormat(file);

    std::vector<gfx::Image> faces = agDecodeDds(file);
    return faces.empty() ? std::nullopt : std::optional(std::move(faces.front()));
}

gfx::TexturePtr agDecodeCubeTexture(ByteSpan file, int edge, gfx::Format format) {
    const std::vector<gfx::Image> faces = agDecodeDds(file);
    gfx::TexturePtr cube = faces.size() == gfx::kCubeFaces.size() ? gfx::Texture::CreateCube(edge, 1, format) : nullptr;
    if (!cube) return nullptr;
    for (std::size_t i = 0; i < faces.size(); ++i) ResampleFace(faces[i], *cube, gfx::kCubeFaces[i]);
    return cube;
}

std::optional<gfx::Argb> agReadBmpKeyColour(ByteSpan file) {
    constexpr std::uint16_t kMaxPaletteBits = 8;
    const std::optional<BmpHeader> header = IsBmp(file) ? ReadBmpHeader(file) : std::nullopt;
    if (!header) return std::nullopt;

    std::printf("ファイルサイズ  %d\n", static_cast<int>(header->fileSize));
    std::printf("ビットマップの幅  %d\n", header->width);
    std::printf("ビットマップの高さ  %d\n", header->height);
    std::printf("色  %d\n", header->bitCount);

    ByteReader in(file.first(header->pixelOffset));
    in.Seek(BmpHeader::kFileHeaderSize + header->infoSize);
    const gfx::Argb colour = in.U32() | 0xFF000000;
    return in.Ok() && header->bitCount <= kMaxPaletteBits ? std::optional(colour) : std::nullopt;
}
