#pragma once

#include <map>

#include "platform/gfx/gl/resource_cache.h"

namespace gfx::gl {

/// The texture and the sampler object bound for each stage.
class TextureUnits {
public:
    explicit TextureUnits(ResourceCache& resources) : resources_(resources) {}
    ~TextureUnits();
    TextureUnits(const TextureUnits&) = delete;
    TextureUnits& operator=(const TextureUnits&) = delete;

    void Bind(int stage, Texture& texture, Sampler sampler);

private:
    /// The settings of a sampler object as one number.
    using SamplerKey = std::uint64_t;

    struct Unit {
        std::uint64_t textureSerial = 0;
        SamplerKey sampler = 0;
    };

    ResourceCache& resources_;
    std::array<Unit, kStageCount> units_{};
    std::map<SamplerKey, GLuint> samplers_;
};

}  // namespace gfx::gl
