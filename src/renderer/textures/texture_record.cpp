#include "renderer/textures/texture_record.h"

#include "renderer/core/renderer_state.h"

namespace {

const TextureRecord* FrameAt(const TextureRecord* frame, std::int32_t index) {
    for (; frame && index > 0; --index) frame = frame->nextFrame;
    return frame;
}

const TextureRecord* CurrentFrame(const TextureRecord* first, const AgModelTexture& description) {
    return FrameAt(first, description.Animated() ? description.currentFrame : 0);
}

}  // namespace

bool agCreateBlankTexture(TextureRecord& record, int width, int height, gfx::Format format, int levels) {
    if (!agDevice()) return false;
    record.texture = gfx::Texture::Create(width, height, levels, format);
    record.heightTexture.reset();
    return record.texture != nullptr;
}

void agReleaseTextureObjects(TextureRecord& record) {
    record.texture.reset();
    record.heightTexture.reset();
    record.palette.reset();
}

void agListInsertAfter(TextureRecord& element, TextureRecord& frame) {
    frame.prevFrame = &element;
    frame.nextFrame = element.nextFrame;
    if (element.nextFrame) element.nextFrame->prevFrame = &frame;
    element.nextFrame = &frame;
}

void agListUnlink(TextureRecord& frame) {
    if (frame.prevFrame) frame.prevFrame->nextFrame = frame.nextFrame;
    if (frame.nextFrame) frame.nextFrame->prevFrame = frame.prevFrame;
    frame.prevFrame = frame.nextFrame = nullptr;
}

gfx::TexturePtr agGetTextureHandle(const TextureRecord* record) {
    return record ? record->texture : nullptr;
}

gfx::TexturePtr agGetTextureAt(const TextureRecord* first, std::int32_t index) {
    return agGetTextureHandle(FrameAt(first, index));
}

gfx::TexturePtr agGetFrameTexture(const TextureRecord* first, const AgModelTexture& description) {
    return agGetTextureHandle(CurrentFrame(first, description));
}

gfx::TexturePtr agGetFrameHeightTexture(const TextureRecord* first, const AgModelTexture& description) {
    const TextureRecord* frame = CurrentFrame(first, description);
    return frame ? frame->heightTexture : nullptr;
}
