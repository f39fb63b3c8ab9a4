#include "platform/gfx/gl/framebuffers.h"

namespace gfx::gl {
namespace {

void Attach(GLenum framebuffer, GLenum attachment, const Object* texture) {
    glFramebufferTexture2D(framebuffer, attachment, GL_TEXTURE_2D, texture ? texture->name : 0, 0);
}

}  // namespace

Framebuffers::Framebuffers(ResourceCache& resources) : resources_(resources) {
    glGenFramebuffers(1, &draw_);
    glGenFramebuffers(1, &read_);
}

Framebuffers::~Framebuffers() {
    glDeleteFramebuffers(1, &draw_);
    glDeleteFramebuffers(1, &read_);
}

void Framebuffers::BindForDrawing(Texture& color, Texture* depth) {
    if (!drawBound_) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw_);
    drawBound_ = true;

    const auto update = [](GLenum attachment, const Object* object, std::uint64_t& attachedSerial) {
        const std::uint64_t serial = object ? object->serial : 0;
        if (serial == attachedSerial) return false;
        Attach(GL_DRAW_FRAMEBUFFER, attachment, object);
        attachedSerial = serial;
        return true;
    };
    const bool depthFits = depth && depth->Width() >= color.Width() && depth->Height() >= color.Height();
    if (update(GL_COLOR_ATTACHMENT0, &resources_.Upload(color), colorSerial_)) drawnInto_ = false;
    update(GL_DEPTH_STENCIL_ATTACHMENT, depthFits ? &resources_.Upload(*depth) : nullptr, depthSerial_);
}

Image Framebuffers::Read(Texture& target) {
    BindForReading(target);
    Image image{target.Width(), target.Height()};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (target.GetFormat() != Format::D24S8) {
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_FLOAT, image.pixels.data());
        return image;
    }
    std::vector<float> depths(image.pixels.size());
    glReadPixels(0, 0, image.width, image.height, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    for (std::size_t i = 0; i < depths.size(); ++i) image.pixels[i] = {depths[i], 0, 0, 1};
    return image;
}

void Framebuffers::CopyUpright(Texture& source, GLuint destination, int width, int height) {
    BindForReading(source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    drawBound_ = false;
    const bool sameSize = source.Width() == width && source.Height() == height;
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
}

void Framebuffers::BindForReading(Texture& target) {
    const Object* object = &resources_.Upload(target);
    const bool isDepth = target.GetFormat() == Format::D24S8;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read_);
    Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, isDepth ? nullptr : object);
    Attach(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, isDepth ? object : nullptr);
    glReadBuffer(isDepth ? GL_NONE : GL_COLOR_ATTACHMENT0);
}

}  // namespace gfx::gl
