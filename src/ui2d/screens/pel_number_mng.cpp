#include "ui2d/screens/pel_number_mng.h"

#include <algorithm>
#include <utility>

#include "core/util/format.h"
#include "core/util/pel_file_mng.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

constexpr int kQuadsPerSprite = 10;
constexpr std::size_t kTgaDimensionsOffset = 12;

std::string FileOf(int glyph, DigitSize size) {
    constexpr std::array kPrefixes = {"font_s/FONT_S_", "font_m/FONT_M_", "font_l/FONT_L_", "font_ll/FONT_LL_"};
    const char* separator = size == DigitSize::LL ? "00" : "KUGIRI";  // The largest size has none of its own.
    const std::string name = glyph == CPelNumberMng::kSeparator ? separator : Format("%02d", glyph);
    return Format("../data/image/%s%s.tga", kPrefixes[static_cast<std::size_t>(size)], name.c_str());
}

std::optional<platform::Extent> ReadDimensions(const std::string& file) {
    const Bytes bytes = PelLoadFile(file).value_or(Bytes{});
    ByteReader in(bytes);
    in.Skip(kTgaDimensionsOffset);
    const platform::Extent size{in.U16(), in.U16()};
    return in.Ok() ? std::optional(size) : std::nullopt;
}

}  // namespace

void CPelNumberMng::LoadDigits() {
    for (int size = 0; size < kSizeCount; ++size) {
        for (int glyph = 0; glyph < kGlyphCount; ++glyph) CacheGlyph(DigitSize{size}, glyph);
    }
}

void CPelNumberMng::ReleaseDigits() {
    glyphs_ = {};
    slots_ = {};
}

yatSpritePtr CPelNumberMng::MakeDigitSprite(int glyph, DigitSize size) {
    return _yatMakeSprite(FileOf(glyph, size), kQuadsPerSprite, kYatDefaultLayer);
}

void CPelNumberMng::CacheGlyph(DigitSize size, int glyph) {
    Glyphs& glyphs = GlyphsOf(size);
    const std::optional<platform::Extent> image = ReadDimensions(FileOf(glyph, size));
    const bool isFirst = glyphs.image == platform::Extent{};
    if (!image || (!isFirst && *image != glyphs.image)) return;

    const yatSpritePtr sprite = MakeDigitSprite(glyph, size);
    const gfx::Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    if (!texture) return;

    glyphs.image = *image;
    glyphs.texture = {texture->Width(), texture->Height()};
    const gfx::ReadLock lock = texture->Read();
    glyphs.texels[static_cast<std::size_t>(glyph)].assign(lock.Bytes().begin(), lock.Bytes().end());
}

void CPelNumberMng::QueueDigit(platform::Point position, int glyph, DigitSize size) {
    if (glyph < 0 || glyph > kSeparator) glyph = kSeparator;
    const std::vector<std::byte>& texels = GlyphsOf(size).texels[static_cast<std::size_t>(glyph)];
    const auto slot = std::ranges::find_if(slots_, [size](const Slot& candidate) {
        return !candidate.sprite || (!candidate.inUse && candidate.size == size);
    });
    if (texels.empty() || slot == slots_.end()) return;

    if (!slot->sprite) {
        slot->sprite = MakeDigitSprite(glyph, size);
    } else if (gfx::Texture* texture = slot->sprite->GetTexture()) {
        const gfx::WriteLock lock = texture->Lock();
        if (lock.Bytes().size() != texels.size()) return;
        std::ranges::copy(texels, lock.Bytes().begin());
    }
    slot->inUse = true;
    slot->position = position;
    slot->size = size;
}

void CPelNumberMng::DrawQueued() {
    for (Slot& slot : slots_) {
        if (!std::exchange(slot.inUse, false) || !slot.sprite) continue;
        const auto [width, height] = GlyphsOf(slot.size).texture;
        yatDrawTextureSprite(
            slot.sprite.get(), {static_cast<float>(slot.position.x), static_cast<float>(slot.position.y)}, {1, 1, 1, 1},
            static_cast<float>(width) * GetScreenScaleX(), static_cast<float>(height) * GetScreenScaleY(), 0);
    }
}
