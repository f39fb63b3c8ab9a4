// Image files, VMT pictures and AGS animations.

#include <stb_image_write.h>

#include "content/formats/ags/ags_composer.h"
#include "content/formats/ags/ags_writer.h"
#include "content/formats/dds/dds_writer.h"
#include "fuzz/target.h"
#include "renderer/textures/image_file.h"
#include "renderer/vmt/frame_pixels.h"
#include "renderer/vmt/vmt_image.h"
#include "ui2d/ags/ags_object.h"

namespace fuzz {
namespace {

using namespace content;

constexpr int kEdge = 8;

bool ReadImage(ByteSpan input) {
    agReadBmpKeyColour(input);
    agDecodeCubeTexture(input, 2, gfx::Format::A8R8G8B8);
    return agDecodeImage(input).has_value();
}

void Append(void* file, void* bytes, int size) {
    const ByteSpan more(static_cast<const std::uint8_t*>(bytes), size);
    std::ranges::copy(more, std::back_inserter(*static_cast<Bytes*>(file)));
}

/// The same header over blocks of another kind.
Bytes Compressed(Bytes dds, std::string_view fourCc) {
    constexpr std::size_t kFormatFlagsOffset = 80, kFourCcOffset = 84;
    constexpr std::uint8_t kHasFourCc = 4;
    dds[kFormatFlagsOffset] = kHasFourCc;
    std::ranges::copy(fourCc, dds.begin() + kFourCcOffset);
    return dds;
}

Seeds ImageSeeds() {
    constexpr int kChannels = 4, kJpegQuality = 50;
    Bytes pixels(kEdge * kEdge * kChannels);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i / 12 * 11);

    Bytes bmp, tga, png, jpeg;
    stbi_write_bmp_to_func(Append, &bmp, kEdge, kEdge, kChannels - 1, pixels.data());
    stbi_write_tga_to_func(Append, &tga, kEdge, kEdge, kChannels, pixels.data());
    stbi_write_png_to_func(Append, &png, kEdge, kEdge, kChannels, pixels.data(), 0);
    stbi_write_jpg_to_func(Append, &jpeg, kEdge, kEdge, kChannels, pixels.data(), kJpegQuality);
    const Bytes dds = WriteDdsCube(4, [](const Vec3&) { return Colour{}; });
    return {bmp, tga, png, jpeg, dds, Compressed(dds, "DXT1"), Compressed(dds, "DXT3"), Compressed(dds, "DXT5")};
}

bool ReadVmt(ByteSpan input) {
    const std::optional<VmtImage> image = ReadVmtImage(input);
    if (!image) return false;
    for (const gfx::Format format : {gfx::Format::A8R8G8B8, gfx::Format::A4R4G4B4}) {
        const gfx::TexturePtr texture = gfx::Texture::Create(64, 64, 1, format);
        for (const ImageFrameDesc& frame : image->frames) {
            (image->sheet ? FramePixels::InSheet(frame, image->frames[0], *image->sheet) : FramePixels::Of(frame))
                .CopyTo(*texture);
        }
    }
    return true;
}

Seeds VmtSeeds() {
    VmtFile plain;
    plain.AddPicture(kEdge, kEdge, std::vector<gfx::Argb>(kEdge * kEdge, 0x80FF8040));
    // The palette is there for a mutated pixel type to find.
    plain.palettes = {{.colours = Bytes(256 * sizeof(gfx::Argb), 0x7F)}};
    plain.entries[0].palette = 0;

    VmtFile sheet = plain;
    sheet.sheet = true;
    sheet.entries = {{0, 0, 0, 0, 4, 4}, {0, 0, 4, 2, 4, 6}};
    return {WriteVmt(plain), WriteVmt(sheet)};
}

void Play(AgsObject& object) {
    for (const bool loop : {false, true}) {
        object.SetLoop(loop);
        for (const float time : {0.0f, 2.5f, object.GetLastFrame(), 1e9f}) {
            object.SetTime(time);
            object.Evaluate();
            object.GetCurrentLabel();
        }
        object.SelectLabels(0, object.GetLabelCount() - 1);
    }
}

bool ReadAgs(ByteSpan input) {
    AgsData data;
    if (!data.Load(input)) return false;
    for (const int animation : {0, 1}) {
        if (AgsObject object; object.Bind(data, animation)) Play(object);
    }
    return true;
}

Seeds AgsSeeds() {
    const PointKeys path{{0, {0, 0}}, {5, {8, 8}}};
    AgsComposer outer("outer", 10), inner("inner", 10);
    outer.AddNested("child", 1);
    outer.AddMarker("mark", {1, 2, 3, 4});
    const AgsLook look{.position = path,
                       .scale = path,
                       .angle = AngleKeys{{0, 0.0f}, {9, 1.0f}},
                       .colour = ColourKeys{{0, {1, 1, 1, 1}}, {9, {1, 0, 0, 1}}},
                       .cropMax = path};
    inner.AddPicture({0, kEdge, kEdge}, look).events = {{.value = 7, .start = 1, .end = 3}};
    inner.Animation().labels = {{0, 5}, {5, 10}};
    return {WriteAgs({.animations = {outer.Animation(), inner.Animation()}})};
}

}  // namespace

Targets PictureTargets() {
    return {{"image", ReadImage, ImageSeeds, {".tga", ".dds"}},
            {"vmt", ReadVmt, VmtSeeds, {".vmt"}},
            {"ags", ReadAgs, AgsSeeds, {".AGS"}}};
}

}  // namespace fuzz
