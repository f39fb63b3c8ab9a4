#include "core/framework/text_font.h"

#include "platform/window/glyph.h"

namespace {

constexpr char16_t kFirstCharacter = u' ';
constexpr int kCharacterCount = u'~' - kFirstCharacter + 1;
constexpr int kSmallestTexture = 128;
constexpr float kPixelsPerPoint = 96.0f / 72.0f;
constexpr float kShrinkStep = 0.9f;

constexpr int kQuadsPerBatch = 50;
constexpr int kBytesPerQuad = 6 * 28;

bool Fits(int cell, int textureSize) {
    return (textureSize / cell) * (textureSize / cell) >= kCharacterCount;
}

void Paint(gfx::Texture& texture, const platform::GlyphStyle& style) {
    const int cell = style.height;
    const int columns = texture.Width() / cell;
    const int texelBytes = gfx::BytesPerTexel(texture.GetFormat());
    const auto texels = texture.Lock();
    for (int i = 0; i < kCharacterCount; ++i) {
        const platform::Glyph glyph =
            platform::RasterizeGlyph(static_cast<char16_t>(kFirstCharacter + i), style, cell, cell);
        for (int p = 0; p < cell * cell; ++p) {
            const int x = i % columns * cell + p % cell, y = i / columns * cell + p / cell;
            gfx::EncodeTexel(texture.GetFormat(), {1, 1, 1, glyph.coverage[p] / 255.0f},
                             texels.Bytes().data() + y * texture.Pitch() + x * texelBytes);
        }
    }
}

}  // namespace

void CD3DTextFont::InitDeviceObjects(const gfx::Device& device) {
    float height = static_cast<float>(pointSize_) * kPixelsPerPoint;
    int size = kSmallestTexture;
    while (!Fits(static_cast<int>(height), size)) {
        if (size * 2 <= device.GetCapabilities().maxTextureSize) {
            size *= 2;
        } else {
            height *= kShrinkStep;
        }
    }
    texture_ = gfx::Texture::Create(size, size, 1, gfx::Format::A4R4G4B4);
    if (texture_) Paint(*texture_, {static_cast<int>(height), bold_, italic_, platform::GlyphFace::Latin});
}

void CD3DTextFont::RestoreDeviceObjects() {
    vertices_ = gfx::Buffer::Create(kQuadsPerBatch * kBytesPerQuad);
}
