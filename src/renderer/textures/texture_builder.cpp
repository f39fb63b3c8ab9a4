#include "renderer/textures/texture_builder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "core/util/math.h"
#include "renderer/core/colours.h"

namespace {

gfx::Image BlankImage(int width, int height) {
    return {width, height, std::vector<gfx::Color>(static_cast<std::size_t>(width) * height)};
}

gfx::Image PaddedToPowersOfTwo(const gfx::Image& image) {
    const auto roundUp = [](int size) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(size))); };
    gfx::Image padded = BlankImage(roundUp(image.width), roundUp(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(&image.At(0, y), image.width, padded.pixels.begin() + y * padded.width);
    }
    return padded;
}

/// Halves the width and swaps the axes, so that doing it twice halves both and swaps them back.
gfx::Image HalvedAndTransposed(const gfx::Image& image, AgMipFilter filter) {
    const float outerWeight = filter == AgMipFilter::Triangle ? 1.0f / 8 : 0;
    gfx::Image half = BlankImage(image.height, std::max(image.width / 2, 1));
    for (int y = 0; y < image.height; ++y) {
        const auto at = [&](int x) { return Rgba(image.At(std::clamp(x, 0, image.width - 1), y)); };
        for (int x = 0; x < half.height; ++x) {
            const Vec4 sum =
                (at(2 * x) + at(2 * x + 1)) * (0.5f - outerWeight) + (at(2 * x - 1) + at(2 * x + 2)) * outerWeight;
            half.pixels[x * half.width + y] = ToColor(sum);
        }
    }
    return half;
}

template <typename Encode>
gfx::TexturePtr Build(const gfx::Image& image, gfx::Format format, int levels, AgMipFilter filter, Encode encode) {
    gfx::Image level = PaddedToPowersOfTwo(image);
    gfx::TexturePtr texture = gfx::Texture::Create(level.width, level.height, levels, format);
    if (!texture) return nullptr;

    const int texelSize = gfx::BytesPerTexel(format);
    for (int i = 0; i < texture->LevelCount(); ++i) {
        if (i > 0) level = HalvedAndTransposed(HalvedAndTransposed(level, filter), filter);
        const gfx::WriteLock lock = texture->Lock(i);
        std::byte* texel = lock.Bytes().data();
        for (const gfx::Color& colour : level.pixels) {
            encode(colour, texel);
            texel += texelSize;
        }
    }
    return texture;
}

class PaletteMaker {
public:
    explicit PaletteMaker(gfx::Palette& palette) : palette_(palette) { palette_.fill(0); }

    std::byte IndexOf(const gfx::Color& colour) {
        const gfx::Argb packed = gfx::ToArgb(colour);
        const auto [entry, isNew] = indices_.try_emplace(packed);
        if (isNew) entry->second = used_ < palette_.size() ? Add(packed) : Nearest(colour);
        return entry->second;
    }

private:
    std::byte Add(gfx::Argb colour) {
        palette_[used_] = colour;
        return static_cast<std::byte>(used_++);
    }

    std::byte Nearest(const gfx::Color& colour) const {
        const auto distance = [&](gfx::Argb candidate) {
            const Vec4 difference = Rgba(gfx::ToColor(candidate)) - Rgba(colour);
            return Dot(difference, difference);
        };
        return static_cast<std::byte>(std::ranges::min_element(palette_, {}, distance) - palette_.begin());
    }

    gfx::Palette& palette_;
    std::size_t used_ = 0;
    std::unordered_map<gfx::Argb, std::byte> indices_;
};

/// A texel format whose three colour fields have one width: from the top, alpha, red, green, blue.
struct PackedFormat {
    int size;  ///< Bytes.
    int colourBits;

    static std::optional<PackedFormat> Of(const gfx::Texture& texture) {
        switch (texture.GetFormat()) {
            case gfx::Format::A8R8G8B8: return PackedFormat{4, 8};
            case gfx::Format::A4R4G4B4: return PackedFormat{2, 4};
            case gfx::Format::A1R5G5B5: return PackedFormat{2, 5};
            default: return std::nullopt;
        }
    }

    int AlphaShift() const { return 3 * colourBits; }
    std::uint32_t MaxAlpha() const { return (1u << (8 * size - AlphaShift())) - 1; }

    /// 0 is blue, 1 green and 2 red.
    std::uint32_t Field(std::uint32_t texel, int i) const {
        return texel >> (i * colourBits) & ((1u << colourBits) - 1);
    }
    std::uint32_t Red(std::uint32_t texel) const { return Field(texel, 2); }
    std::uint32_t Brightness(std::uint32_t texel) const {
        return std::max({Field(texel, 0), Field(texel, 1), Red(texel)});
    }

    /// One bit of alpha is set by any value but 0.
    std::uint32_t WithAlpha(std::uint32_t texel, std::uint32_t alpha) const {
        return (texel & ((1u << AlphaShift()) - 1)) | std::min(alpha, MaxAlpha()) << AlphaShift();
    }

    std::uint32_t Opaque(gfx::Argb colour) const {
        std::uint32_t texel = 0;
        for (int i = 0; i < 3; ++i) texel |= (colour >> (8 * i) & 0xFF) >> (8 - colourBits) << (i * colourBits);
        return WithAlpha(texel, MaxAlpha());
    }

    std::uint32_t Load(std::span<const std::byte> level, std::size_t index) const {
        std::uint32_t texel = 0;
        std::memcpy(&texel, &level[index * size], size);
        return texel;
    }
};

/// Replaces each texel of level 0 by `rewrite(format, texel, its index)`.
template <typename Rewrite>
bool RewriteTexels(gfx::Texture& texture, Rewrite rewrite) {
    const std::optional<PackedFormat> format = PackedFormat::Of(texture);
    if (!format) return false;

    const gfx::WriteLock lock = texture.Lock();
    for (std::size_t i = 0; i < lock.Bytes().size() / format->size; ++i) {
        const std::uint32_t texel = rewrite(*format, format->Load(lock.Bytes(), i), i);
        std::memcpy(&lock.Bytes()[i * format->size], &texel, format->size);
    }
    return true;
}

/// Works in place: a texel needs only those to its right and below, which are still heights.
void HeightsToNormals(std::span<gfx::Argb> texels, int width, int height, float flatness) {
    constexpr PackedFormat kFormat{4, 8};
    const auto heightAt = [&](int x, int y) {
        const gfx::Argb texel = texels[std::min(y, height - 1) * width + std::min(x, width - 1)];
        return static_cast<float>(kFormat.Brightness(texel)) / 255;
    };
    const auto byte = [](float component) { return static_cast<gfx::Argb>(component * 127 + 128); };

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float here = heightAt(x, y);
            const Vec3 normal = Normalized({here - heightAt(x + 1, y), here - heightAt(x, y + 1), flatness});
            gfx::Argb& texel = texels[y * width + x];
            texel = (texel & 0xFF000000) | byte(normal.x) << 16 | byte(normal.y) << 8 | byte(normal.z);
        }
    }
}

}  // namespace

gfx::TexturePtr agBuildTexture(const gfx::Image& image, gfx::Format format, int levels, AgMipFilter filter) {
    return Build(image, format, levels, filter,
                 [format](const gfx::Color& colour, std::byte* texel) { gfx::EncodeTexel(format, colour, texel); });
}

gfx::TexturePtr agBuildPaletteTexture(const gfx::Image& image, int levels, AgMipFilter filter, gfx::Palette& palette) {
    PaletteMaker maker(palette);
    return Build(image, gfx::Format::P8, levels, filter,
                 [&maker](const gfx::Color& colour, std::byte* texel) { *texel = maker.IndexOf(colour); });
}

bool agApplyColourKey(gfx::Texture& texture, gfx::Argb key) {
    return RewriteTexels(texture, [key](PackedFormat format, std::uint32_t texel, std::size_t) {
        if (texel != format.Opaque(key)) return texel;
        return format.size == sizeof(gfx::Argb) ? format.WithAlpha(texel, 0) : 0;
    });
}

bool agAlphaFromBrightness(gfx::Texture& texture) {
    // Each format is read in its own fields: taking A1R5G5B5 as four-bit nibbles would mix bits of its colours into
    // the brightness and write that over red's top bits. Here its alpha bit is set where any colour field is not 0.
    return RewriteTexels(texture, [](PackedFormat format, std::uint32_t texel, std::size_t) {
        return format.WithAlpha(texel, format.Brightness(texel));
    });
}

bool agAlphaFromImage(gfx::Texture& texture, const gfx::Texture& source) {
    if (source.Width() != texture.Width() || source.Height() != texture.Height()) return false;
    if (source.GetFormat() != texture.GetFormat()) return false;

    const gfx::ReadLock lock = source.Read();
    return RewriteTexels(texture, [&lock](PackedFormat format, std::uint32_t texel, std::size_t index) {
        return format.WithAlpha(texel, format.Red(format.Load(lock.Bytes(), index)));
    });
}

bool agHeightToNormalMap(gfx::Texture& texture) {
    constexpr float kFlatnessPerLevel = 0.05f;
    if (texture.GetFormat() != gfx::Format::A8R8G8B8) return false;

    for (int level = 0; level < texture.LevelCount(); ++level) {
        const gfx::WriteLock lock = texture.Lock(level);
        HeightsToNormals(lock.As<gfx::Argb>(), texture.Width(level), texture.Height(level),
                         kFlatnessPerLevel * static_cast<float>(level + 1));
    }
    return true;
}
