#include "platform/gfx/gl/texture_units.h"

#include <cstring>

namespace gfx::gl {
namespace {

GLint ToGl(Address address) {
    switch (address) {
        case Address::Mirror: return GL_MIRRORED_REPEAT;
        case Address::Clamp: return GL_CLAMP_TO_EDGE;
        case Address::Border: return GL_CLAMP_TO_BORDER;
        default: return GL_REPEAT;
    }
}

GLint ToGl(Filter filter, MipFilter mipFilter) {
    const bool linear = filter == Filter::Linear;
    switch (mipFilter) {
        case MipFilter::Point: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        case MipFilter::Linear: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        default: return linear ? GL_LINEAR : GL_NEAREST;
    }
}

GLuint CreateSampler(const Sampler& sampler, bool comparesDepth) {
    GLuint name = 0;
    glGenSamplers(1, &name);
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, ToGl(sampler.minFilter, sampler.mipFilter));
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, ToGl(sampler.magFilter, MipFilter::None));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_S, ToGl(sampler.addressU));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_T, ToGl(sampler.addressV));
    if (comparesDepth) glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    return name;
}

}  // namespace

TextureUnits::~TextureUnits() {
    for (const auto& [key, name] : samplers_) glDeleteSamplers(1, &name);
}

void TextureUnits::Bind(int stage, Texture& texture, Sampler sampler) {
    Unit& unit = units_[stage];
    const Object& object = resources_.Upload(texture);
    if (unit.textureSerial != object.serial) {
        unit.textureSerial = object.serial;
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindTexture(TextureTarget(texture), object.name);
    }

    // Wrapping would filter the edge of a cube's face with its opposite edge.
    if (texture.IsCube()) sampler.SetAddress(Address::Clamp);
    if (texture.LevelCount() == 1) sampler.mipFilter = MipFilter::None;
    const bool comparesDepth = texture.GetFormat() == Format::D24S8;

    static_assert(sizeof(Sampler) < sizeof(SamplerKey) && std::has_unique_object_representations_v<Sampler>);
    SamplerKey key = 0;
    std::memcpy(&key, &sampler, sizeof sampler);
    key = key << 1 | comparesDepth;
    if (unit.sampler == key) return;
    unit.sampler = key;
    GLuint& name = samplers_[key];
    if (name == 0) name = CreateSampler(sampler, comparesDepth);
    glBindSampler(stage, name);
}

}  // namespace gfx::gl
