#include "ui2d/window/jor_image.h"

#include "core/util/debug.h"
#include "platform/text/encoding.h"
#include "ui2d/draw/ags_sprite.h"

namespace {

/// Without slots of its own, each draw of a sprite takes its own place in the queue, and so keeps its order.
constexpr int kNoOwnSlots = 0;

bool IsAnimationName(std::string_view name) {
    constexpr std::string_view kSuffix = ".AGS";
    return name.size() > kSuffix.size() &&
           platform::CompareNoCase(name.substr(name.size() - kSuffix.size()), kSuffix) == 0;
}

yatTexelRect SourceOf(const JorImageRecord& record) {
    return {record.x, record.y, record.width, record.height};
}

gfx::Color ColourOf(const JorTint& tint) {
    const auto& [r, g, b, a] = tint.colour;
    return {r * tint.brightness, g * tint.brightness, b * tint.brightness, a * tint.alpha};
}

}  // namespace

JorImage JorImage::Load(const JorImageRecord& record) {
    if (!IsAnimationName(record.name)) return LoadTexture(record);
    return {SourceOf(record), yatMakeAgsSprite(record.name, 1, kYatPictureLayer)};
}

JorImage JorImage::LoadTexture(const JorImageRecord& record) {
    JorImage image{SourceOf(record)};
    if (record.name.empty()) return image;
    image.sprite = _yatMakeSprite(record.name, kNoOwnSlots, kYatDefaultLayer);
    if (!image.sprite) FatalStop("_yatMakeSprite　失敗");
    return image;
}

void DrawPartImage(const JorImage& image, const JorRect& screenRect, const JorTint& tint, bool stretch, float angle) {
    yatSprite* sprite = image.sprite.get();
    if (!sprite) return;

    const bool wholeImage = image.source.x < 0;
    const JorSize ownSize = wholeImage ? JorSize{} : JorSize{image.source.width, image.source.height};
    const auto width = static_cast<float>(stretch ? screenRect.width : ownSize.width);
    const auto height = static_cast<float>(stretch ? screenRect.height : ownSize.height);
    const gfx::Float2 corner{static_cast<float>(screenRect.x), static_cast<float>(screenRect.y)};

    if (wholeImage && sprite->primitive == yatPrimitive::AgsInstance) {
        yatDrawSprite(sprite, corner, false, kYatFreeRunning);
    } else if (wholeImage) {
        yatDrawTextureSprite(sprite, corner, ColourOf(tint), width, height);
    } else if (angle != 0.0f) {
        const Vec3 centre{corner.x + width / 2, corner.y + height / 2, kYatSpriteDepth};
        yatDrawTextureSpriteRotated(sprite, centre, image.source, ColourOf(tint), angle);
    } else {
        yatDrawTextureSpriteRect(sprite, corner, image.source, ColourOf(tint), width, height);
    }
}
