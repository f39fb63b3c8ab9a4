#include "renderer/model/material_record.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxFrameDigits = 4;

}  // namespace

std::int32_t agFindTableIndex(const AgMaterialRecord& material, AgLayerKind kind, std::int32_t start) {
    for (std::int32_t i = std::max(start, 0); i < std::ssize(material.layers); ++i) {
        if (material.layers[i].kind == kind) return i;
    }
    return kNoIndex;
}

std::string agFormatFrameName(const AgModelTexture& texture, std::int32_t frame) {
    if (!texture.Animated() || texture.frameCount == 0) return texture.name;

    std::string number = std::to_string((std::int64_t{texture.firstFrame} + frame) % texture.frameCount);
    const std::size_t digits = std::min<std::size_t>(texture.digits, kMaxFrameDigits);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return texture.prefix + number + texture.suffix;
}

void agUpdateAnimatedTextureFrame(AgModelTexture& texture, std::int32_t time) {
    if (!texture.Animated() || texture.frameCount == 0) return;

    const float speed = texture.speed > 0 ? texture.speed : 1;
    const auto frame = static_cast<float>(std::int64_t{texture.firstFrame} + time);
    texture.currentFrame = agTruncate(frame * speed) % texture.frameCount;
}
