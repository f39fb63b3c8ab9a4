#include "renderer/textures/texture_loader.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "core/util/pel_file_mng.h"
#include "platform/gfx/texture_fill.h"
#include "platform/os/path.h"
#include "platform/text/encoding.h"
#include "renderer/core/renderer_state.h"
#include "renderer/textures/image_file.h"
#include "renderer/textures/texture_builder.h"

namespace {

constexpr gfx::Argb kOpaqueBlack = 0xFF000000;

struct LoaderSettings {
    std::string path;
    bool directNameFallback = false;
    std::uint32_t lodLimit = 0;
};

LoaderSettings loader;

/// A picture together with the file that it was decoded from.
struct LoadedImage {
    Bytes file;
    gfx::Image image;
};

bool Marked(const TextureRecord& record, std::string_view marker) {
    return record.name.find(marker) != std::string::npos;
}

std::optional<LoadedImage> Decode(std::optional<Bytes> file) {
    std::optional<gfx::Image> image = file ? agDecodeImage(*file) : std::nullopt;
    if (!image) return std::nullopt;
    return LoadedImage{std::move(*file), std::move(*image)};
}

/// Models spell their textures in any letter case. The archive ignores case by itself; the disk must be searched.
std::string PathInTextureFolder(const std::string& fileName) {
    const std::string asSpelt = loader.path + fileName;
    if (PelGetFileSize(asSpelt) > 0) return asSpelt;

    std::error_code error;
    for (std::filesystem::directory_iterator entry(platform::HostPath(loader.path + "."), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string candidate = platform::Utf8ToCp932(entry->path().filename().string());
        if (platform::CompareNoCase(candidate, fileName) == 0) return loader.path + candidate;
    }
    return asSpelt;
}

/// Tried in the texture path first. Once it is found there, `name` becomes the path that worked and is read alone.
std::optional<LoadedImage> LoadFile(std::string& name, bool& resolved) {
    if (name.empty()) return std::nullopt;
    std::optional<LoadedImage> loaded;
    if (!resolved) {
        const std::string path = PathInTextureFolder(agStripDirectory(name));
        loaded = Decode(PelLoadFile(path));
        if (loaded) {
            name = path;
            resolved = true;
        }
    }
    if (!loaded && (resolved || loader.directNameFallback)) loaded = Decode(PelLoadFile(name));
    return loaded;
}

gfx::Format ChooseFormat(const TextureRecord& record) {
    const AgDeviceCapabilityFlags& device = agDeviceCapabilityFlags();
    if (device.supportsA8R8G8B8) return gfx::Format::A8R8G8B8;
    if (device.supportsA1R5G5B5 && !device.supportsA4R4G4B4) return gfx::Format::A1R5G5B5;

    const bool opaqueBmp = record.alphaName.empty() && Marked(record, ".bmp") && !Marked(record, "_alpha_");
    return opaqueBmp ? gfx::Format::A1R5G5B5 : gfx::Format::A4R4G4B4;
}

void BuildTexture(TextureRecord& record, const gfx::Image& image) {
    const int levels = Marked(record, "_nmip") ? 1 : record.mipLevels;
    const AgMipFilter filter = record.data.empty() ? AgMipFilter::Box : AgMipFilter::Triangle;
    if (record.tag == kPaletteTextureTag) {
        record.palette = std::make_unique<gfx::Palette>();
        record.texture = agBuildPaletteTexture(image, levels, filter, *record.palette);
    } else {
        record.texture = agBuildTexture(image, ChooseFormat(record), levels, filter);
    }
}

void ApplyTransparencyMarker(TextureRecord& record, ByteSpan file) {
    if (Marked(record, "_col_p")) {
        if (const std::optional<gfx::Argb> key = agReadBmpKeyColour(file)) agApplyColourKey(*record.texture, *key);
    } else if (Marked(record, "_col_b")) {
        agApplyColourKey(*record.texture, kOpaqueBlack);
    } else if (Marked(record, "_alpha_s")) {
        agAlphaFromBrightness(*record.texture);
    }
}

void ConvertHeightImage(TextureRecord& record) {
    gfx::Texture& texture = *record.texture;
    if (record.tag != kBumpTextureTag || Marked(record, "_normalmap")) return;
    if (texture.GetFormat() != gfx::Format::A8R8G8B8) return;

    record.heightTexture = gfx::Texture::Create(texture.Width(), texture.Height(), 1, texture.GetFormat());
    gfx::CopyLevel(*record.heightTexture, 0, texture, 0);
    agHeightToNormalMap(texture);
}

void MergeAlphaImage(TextureRecord& record) {
    const std::optional<LoadedImage> loaded = LoadFile(record.alphaName, record.alphaNameResolved);
    if (!loaded) return;
    const gfx::TexturePtr alpha = agBuildTexture(loaded->image, record.texture->GetFormat(), 1, AgMipFilter::Box);
    if (alpha) agAlphaFromImage(*record.texture, *alpha);
}

}  // namespace

void agLoadTexture(TextureRecord& record) {
    if (!agDevice() || record.texture) return;
    if (agSettings().shaderLevel < kShaderLevelFull && Marked(record, "_normalmap")) return;

    const std::optional<LoadedImage> loaded =
        record.data.empty() ? LoadFile(record.name, record.nameResolved) : Decode(record.data);
    if (loaded) BuildTexture(record, loaded->image);
    if (!record.texture) return;

    if (!record.palette) {
        ApplyTransparencyMarker(record, loaded->file);
        ConvertHeightImage(record);
        MergeAlphaImage(record);
    }
    if (std::cmp_greater(record.texture->LevelCount(), loader.lodLimit)) {
        record.texture->SetFirstLevel(static_cast<int>(loader.lodLimit));
    }
}

void agSetTexturePath(std::string_view directory) {
    loader.path = directory;
}

const std::string& agGetTexturePath() {
    return loader.path;
}

void agSetRendererFlag(bool directNameFallback) {
    loader.directNameFallback = directNameFallback;
}

void agSetTextureQuality(std::uint32_t lodLimit) {
    loader.lodLimit = lodLimit;
}

std::string agStripDirectory(std::string_view path) {
    // Going by characters, since the second byte of one can look like a backslash.
    std::size_t afterBackslash = 0;
    std::size_t afterSlash = 0;
    for (std::size_t i = 0; i < path.size(); i += platform::Cp932CharSize(path, i)) {
        if (path[i] == '\\') afterBackslash = i + 1;
        if (path[i] == '/') afterSlash = i + 1;
    }
    return std::string(path.substr(afterBackslash > 0 ? afterBackslash : afterSlash));
}
