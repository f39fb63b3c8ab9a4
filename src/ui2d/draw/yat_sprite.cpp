#include "ui2d/draw/yat_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>

#include "core/util/debug.h"
#include "core/util/pel_file_mng.h"
#include "platform/text/encoding.h"
#include "renderer/core/renderer_state.h"
#include "renderer/textures/texture_loader.h"
#include "ui2d/draw/sprite_queue.h"
#include "ui2d/draw/yat_quad.h"

namespace {

constexpr yatBox kWholeTexture{0, 0, 1, 1};

gfx::Texture* TextureOf(yatSprite* sprite) {
    return yatRequireKind(sprite, yatPrimitive::TexturedScreenQuads) ? sprite->GetTexture() : nullptr;
}

yatBox CoordinatesOf(const yatTexelRect& source, const gfx::Texture& texture) {
    const auto u = [&](int x) { return static_cast<float>(x) / static_cast<float>(texture.Width()); };
    const auto v = [&](int y) { return static_cast<float>(y) / static_cast<float>(texture.Height()); };
    return {u(source.x), v(source.y), u(source.x + source.width), v(source.y + source.height)};
}

yatBox PlaceOf(gfx::Float2 position, float width, float height, const gfx::Texture& texture) {
    return {position.x, position.y, position.x + (width > 0 ? width : static_cast<float>(texture.Width())),
            position.y + (height > 0 ? height : static_cast<float>(texture.Height()))};
}

/// Up to and including the last backslash or slash of a stored name; empty when it has neither.
std::string_view DirectoryPartOf(std::string_view name) {
    // Going by characters, since the second byte of one can look like a backslash.
    std::size_t end = 0;
    for (std::size_t i = 0; i < name.size(); i += platform::Cp932CharSize(name, i)) {
        if (name[i] == '\\' || name[i] == '/') end = i + 1;
    }
    return name.substr(0, end);
}

/// Image names are relative to the working directory: each image sprite tells on standard output where that is,
/// and makes it, followed by the image's folder, the renderer's texture folder. Names such as "/../data/x.tga" bring
/// the separator between them; for the others the image is found under its name as given.
void UseFolderOf(std::string_view imageName) {
    std::error_code error;
    const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "_getcwd 関数でエラーが起こりました: %s\n", error.message().c_str());
        // The image's folder alone still names it, from wherever the program stands.
        agSetTexturePath(DirectoryPartOf(imageName));
        return;
    }
    std::printf("%s\n", workingDirectory.c_str());
    std::fflush(stdout);
    agSetTexturePath(platform::Utf8ToCp932(workingDirectory.string()) + std::string(DirectoryPartOf(imageName)));
}

bool QueueQuad(yatSprite& sprite, const yatQuad& quad) {
    const yatRecord* record = yatQueue().TakeSlot(sprite);
    if (record) std::ranges::copy(quad, record->vertices + (record->used - 1) * quad.size());
    return record != nullptr;
}

}  // namespace

yatSprite::yatSprite(yatPrimitive kind, yatPreset statePreset, int drawLayer, int slotCount)
    : yatRecord{.primitive = kind, .preset = statePreset, .layer = drawLayer, .capacity = std::max(slotCount, 0)},
      ownVertices_(capacity * yatVerticesPerSlot(kind)) {
    vertices = ownVertices_.data();
    if (kind == yatPrimitive::AgsInstance && capacity > 0) ags = &agsSlot_;
}

yatSprite::~yatSprite() {
    yatQueue().Remove(*this);
}

void yatSprite::LoadImage(std::string_view path) {
    std::optional<Bytes> file = PelLoadFile(agGetTexturePath() + agStripDirectory(path));
    if (path.starts_with('/')) path.remove_prefix(1);
    if (!file) file = PelLoadFile(path);
    image_ = {.name = std::string(path), .data = std::move(file).value_or(Bytes{})};
    texture = &image_;
    GetTexture();
}

gfx::Texture* yatSprite::GetTexture() {
    if (!image_.data.empty() && agDevice()) {
        agLoadTexture(image_);
        image_.data = Bytes();
    }
    return image_.texture.get();
}

yatSpritePtr yatNewSprite(yatPrimitive kind, yatPreset statePreset, int drawLayer, int slotCount) {
    try {
        return yatSpritePtr(new yatSprite(kind, statePreset, drawLayer, slotCount));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

yatSpritePtr _yatMakeSprite(std::string_view imageName, int slotCount, int layer) {
    if (imageName.empty())
        return yatNewSprite(yatPrimitive::ScreenRects, yatPreset::Screen, kYatDefaultLayer, slotCount);
    yatSpritePtr sprite = yatNewSprite(yatPrimitive::TexturedScreenQuads, yatPreset::TexturedScreen, layer, slotCount);
    if (!sprite) return nullptr;
    UseFolderOf(imageName);
    sprite->LoadImage(imageName);
    return sprite;
}

bool yatDrawTextureSprite(yatSprite* sprite, gfx::Float2 position, const gfx::Color& colour, float width, float height,
                          float z) {
    const gfx::Texture* texture = TextureOf(sprite);
    if (!texture) return false;
    return QueueQuad(*sprite,
                     yatMakeQuad(PlaceOf(position, width, height, *texture), z, yatPackColour(colour), kWholeTexture));
}

bool yatDrawTextureSpriteRect(yatSprite* sprite, gfx::Float2 position, const yatTexelRect& source,
                              const gfx::Color& colour, float width, float height) {
    const gfx::Texture* texture = TextureOf(sprite);
    if (!texture) return false;
    return QueueQuad(*sprite, yatMakeQuad(PlaceOf(position, width, height, *texture), kYatSpriteDepth,
                                          yatPackColour(colour), CoordinatesOf(source, *texture)));
}

bool yatDrawTextureSpriteRotated(yatSprite* sprite, const Vec3& centre, const yatTexelRect& source,
                                 const gfx::Color& colour, float angle) {
    const gfx::Texture* texture = TextureOf(sprite);
    if (!texture) return false;

    const float halfWidth = static_cast<float>(source.width) / 2, halfHeight = static_cast<float>(source.height) / 2;
    yatQuad quad = yatMakeQuad({-halfWidth, -halfHeight, halfWidth, halfHeight}, 0, yatPackColour(colour),
                               CoordinatesOf(source, *texture));
    const Mat4 placement = Mat4::RotationZ(-angle) * Mat4::Translation(centre);
    for (yatVertex& vertex : quad) vertex.position = TransformPoint(vertex.position, placement);
    return QueueQuad(*sprite, quad);
}

bool yatRequireKind(const yatSprite* sprite, yatPrimitive kind) {
    if (!sprite) return false;
    if (sprite->primitive != kind) FatalStop("非対応プリミティブ %d", static_cast<int>(sprite->primitive));
    return sprite->primitive == kind;
}
