#include "renderer/vmt/texture_item.h"

#include <bit>

#include "core/util/debug.h"
#include "renderer/vmt/frame_pixels.h"

namespace {

constexpr SourceFormat kTiled24Bit{.layout = SourceFormat::Layout::Rgb24, .tiled = true};

bool CreatePadded(TextureRecord& record, std::uint32_t width, std::uint32_t height, gfx::Format format) {
    return agCreateBlankTexture(record, static_cast<int>(std::bit_ceil(width)), static_cast<int>(std::bit_ceil(height)),
                                format, 1);
}

}  // namespace

TextureItem::TextureItem(std::span<const ImageFrameDesc> frames, std::optional<SheetSize> sheet)
    : frames_(frames.begin(), frames.end()), sheet_(sheet), textures_(sheet ? 1 : frames.size()) {}

const TextureRecord* TextureItem::GetTexture(std::size_t frame, gfx::Format format) {
    if (frame >= frames_.size()) return nullptr;
    TextureRecord& record = RecordOf(frame);
    if (!record.texture) {
        if (sheet_) {
            MakeSheetTexture(record, format);
        } else {
            MakeFrameTexture(record, frames_[frame], format);
        }
    }
    return record.texture ? &record : nullptr;
}

bool TextureItem::ReplaceFrame(std::size_t frame, const ImageFrameDesc& description, gfx::Format format) {
    if (frame >= frames_.size()) return false;
    frames_[frame] = description;
    agReleaseTextureObjects(RecordOf(frame));
    // A sheet waits until it is drawn, so that replacing all its frames makes it just once.
    return sheet_ || GetTexture(frame, format);
}

void TextureItem::RestoreTextures(gfx::Format format) {
    for (std::size_t frame = 0; frame < textures_.size(); ++frame) GetTexture(frame, format);
}

void TextureItem::ReleaseTextures() {
    for (TextureRecord& record : textures_) agReleaseTextureObjects(record);
}

void TextureItem::MakeFrameTexture(TextureRecord& record, const ImageFrameDesc& frame, gfx::Format format) const {
    if (!CreatePadded(record, frame.width, frame.height, format)) return;
    if (frame.format == kTiled24Bit) DebugOutputF("!\"未対応フォーマットです\"\n");
    FramePixels::Of(frame).CopyTo(*record.texture);
}

void TextureItem::MakeSheetTexture(TextureRecord& record, gfx::Format format) const {
    if (!CreatePadded(record, sheet_->width, sheet_->height, format)) return;
    for (const ImageFrameDesc& frame : frames_)
        FramePixels::InSheet(frame, frames_.front(), *sheet_).CopyTo(*record.texture);
}
