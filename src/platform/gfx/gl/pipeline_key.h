#pragma once

#include <functional>
#include <string_view>

#include "platform/gfx/device.h"

namespace gfx::gl {

enum class TextureKind : std::uint8_t { None, Flat, Projected, Cube, Depth };
enum class PointSizeSource : std::uint8_t { NotPoints, State, Vertex };

/// How the fixed vertex stage makes one stage's coordinates.
struct CoordKey {
    bool used = false;
    CoordSource source = CoordSource::Vertex;
    std::uint8_t set = 0;
    bool transformed = false;
    bool twoFloats = false;
};

struct FixedVertexKey {
    bool pretransformed = false, hasDiffuse = false, hasSpecular = false;
    bool lighting = false, specular = false, localViewer = false, normalizeNormals = false, fog = false;
    ColorSource diffuseSource{}, ambientSource{}, specularSource{}, emissiveSource{};
    std::uint8_t directionalLights = 0, pointLights = 0;
    std::uint8_t blendMatrices = 0;
    bool indexedBlend = false;
    std::array<CoordKey, kStageCount> coords{};
};

struct CascadeKey {
    std::uint8_t stageCount = 0;
    bool addSpecular = false;
    std::array<Combiner, kStageCount> color{}, alpha{};
};

/// Everything that decides the text of a linked program. What a draw does not use is left at its default,
/// so that draws which differ only in that share a program.
struct PipelineKey {
    std::uint64_t vertexProgram = 0, pixelProgram = 0;  ///< Their ids; 0 for the fixed half.
    FixedVertexKey fixedVertex;
    CascadeKey cascade;
    std::array<TextureKind, kStageCount> textures{};  ///< `None` also for the stages that nothing samples.
    Compare alphaTest = Compare::Always;
    PointSizeSource pointSize = PointSizeSource::NotPoints;
    bool flatShading = false, applyFog = false;
    std::uint16_t padding = 0;

    std::string_view Bytes() const { return {reinterpret_cast<const char*>(this), sizeof *this}; }
    bool operator==(const PipelineKey& other) const { return Bytes() == other.Bytes(); }

    struct Hash {
        std::size_t operator()(const PipelineKey& key) const { return std::hash<std::string_view>()(key.Bytes()); }
    };
};

static_assert(std::has_unique_object_representations_v<PipelineKey>, "keys are compared and hashed as bytes");

PipelineKey MakePipelineKey(const RenderState& state, const Bindings& bindings, Primitive primitive);

}  // namespace gfx::gl
