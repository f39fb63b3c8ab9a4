#pragma once

#include <optional>
#include <span>

#include "core/util/allocator.h"
#include "renderer/textures/texture_record.h"
#include "renderer/vmt/image_frame_desc.h"

/// The textures of one image: one for each frame, or one for a whole sheet.
///
/// A texture has the least powers of two that hold its frame or sheet, which lies at its top left.
class TextureItem : public common::HookAllocated {
public:
    /// Throws `std::bad_alloc` when there is no memory for its tables.
    TextureItem(std::span<const ImageFrameDesc> frames, std::optional<SheetSize> sheet);

    std::size_t GetFrameCount() const { return frames_.size(); }
    bool IsSheet() const { return sheet_.has_value(); }

    /// The texture that holds `frame`, made first if it is missing. Null when it cannot be made.
    const TextureRecord* GetTexture(std::size_t frame, gfx::Format format);
    bool ReplaceFrame(std::size_t frame, const ImageFrameDesc& description, gfx::Format format);

    void RestoreTextures(gfx::Format format);
    void ReleaseTextures();

private:
    TextureRecord& RecordOf(std::size_t frame) { return textures_[sheet_ ? 0 : frame]; }
    void MakeFrameTexture(TextureRecord& record, const ImageFrameDesc& frame, gfx::Format format) const;
    void MakeSheetTexture(TextureRecord& record, gfx::Format format) const;

    common::HookVector<ImageFrameDesc> frames_;
    std::optional<SheetSize> sheet_;
    common::HookVector<TextureRecord> textures_;
};
