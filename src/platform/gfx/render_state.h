#pragma once

#include "platform/gfx/capabilities.h"
#include "platform/gfx/types.h"

namespace gfx {

/// "New value OP stored or reference value". The numbers are those that callers keep in their data.
enum class Compare : std::uint8_t { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class BlendFactor : std::uint8_t {
    Zero = 1,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};

/// The triangles that are dropped, by their winding on the screen.
enum class Cull : std::uint8_t { None = 1, Clockwise, CounterClockwise };
/// Flat shading takes a triangle's colours from its first vertex.
enum class Shading : std::uint8_t { Flat = 1, Gouraud };
/// Increment and Decrement wrap around.
enum class StencilOp : std::uint8_t {
    Keep = 1,
    Zero,
    Replace,
    IncrementClamp,
    DecrementClamp,
    Invert,
    Increment,
    Decrement
};

struct DepthState {
    bool test = true;  ///< Without the test nothing is written either.
    bool write = true;
    Compare compare = Compare::LessEqual;
    bool operator==(const DepthState&) const = default;
};

struct StencilState {
    bool enabled = false;
    Compare compare = Compare::Always;
    StencilOp fail = StencilOp::Keep, depthFail = StencilOp::Keep, pass = StencilOp::Keep;
    std::uint32_t reference = 0, readMask = ~0u, writeMask = ~0u;
    bool operator==(const StencilState&) const = default;
};

/// How the weighted pixel and target are joined: Add sums them; Min keeps the smaller of pixel and target in each
/// channel, and ignores the factors.
enum class BlendOp : std::uint8_t { Add = 1, Min };

/// target = pixel x source + target x destination, or min(pixel, target) for BlendOp::Min.
struct BlendState {
    bool enabled = false;
    BlendFactor source = BlendFactor::One, destination = BlendFactor::Zero;
    BlendOp op = BlendOp::Add;
    bool operator==(const BlendState&) const = default;
};

struct AlphaTestState {
    bool enabled = false;
    Compare compare = Compare::Always;
    std::uint8_t reference = 0;  ///< 255 is alpha 1.
};

struct ScissorState {
    bool enabled = false;
    Rect rect;
    bool operator==(const ScissorState&) const = default;
};

/// Linear in view depth, worked out at the vertices. A vertex program gives the factor itself;
/// pre-transformed vertices are never fogged.
struct FogState {
    bool enabled = false;
    Argb color = 0;
    float start = 0, end = 1;
};

struct Material {
    Color diffuse, ambient, specular, emissive;
    float power = 0;
};

enum class LightType : std::uint8_t { Point = 1, Directional = 3 };

/// In world space. A point light fades by 1 / (a0 + a1 d + a2 d^2) and ends at `range`.
struct Light {
    LightType type = LightType::Directional;
    Color diffuse{1, 1, 1, 0}, specular, ambient;
    Float3 position;
    Float3 direction{0, 0, 1};  ///< The way the light travels.
    float range = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
};

/// Where lighting takes a material colour from. A vertex that lacks the colour gives the material's.
enum class ColorSource : std::uint8_t { Material, VertexDiffuse, VertexSpecular };

struct LightingState {
    bool enabled = true;
    bool specular = false;  ///< Also adds the specular colour after the texture stages, lit or not.
    bool localViewer = true;
    bool normalizeNormals = false;
    bool colorVertex = true;  ///< Off: every source counts as `Material`.
    ColorSource diffuseSource = ColorSource::VertexDiffuse, specularSource = ColorSource::VertexSpecular;
    ColorSource ambientSource = ColorSource::Material, emissiveSource = ColorSource::Material;
    Argb ambient = 0;
    std::array<Light, kLightCount> lights{};
    std::array<bool, kLightCount> lightEnabled{};
};

/// How many weights a vertex holds; one more matrix gets the rest up to 1. `NoWeights` is one indexed matrix.
enum class VertexBlend : std::uint16_t { Disable = 0, OneWeight, TwoWeights, ThreeWeights, NoWeights = 256 };

enum class StageOp : std::uint8_t { Disable, SelectArg1, SelectArg2, Modulate, Modulate2x, Add };
/// `Current` is the previous stage's result, and the diffuse colour at stage 0.
enum class StageArg : std::uint8_t { Diffuse, Current, Texture };

struct Combiner {
    StageOp op = StageOp::Disable;
    StageArg arg1 = StageArg::Texture, arg2 = StageArg::Current;
};

enum class CoordSource : std::uint8_t { Vertex, CameraSpaceNormal, CameraSpacePosition };

/// One step of the cascade that colours a pixel when no pixel program is bound.
///
/// The cascade ends at the first stage whose colour operation is `Disable`. A disabled alpha operation passes
/// alpha on, and an operation that reads a texture which is not there passes its channels on.
struct TextureStage {
    Combiner color, alpha;

    // These four steer the fixed vertex stage. A vertex program gives each stage its coordinates itself.
    CoordSource coordSource = CoordSource::Vertex;
    std::uint8_t coordSet = 0;
    bool transformCoords = false;  ///< By `transform`: (u, v, 1, 0) for two floats, (x, y, z, 1) for three.
    Matrix transform;

    /// Divides the coordinates by their fourth component. A depth target is always sampled so: it gives 1 where
    /// the third, on a scale of 0 to 2^24 - 1, is not beyond the stored depth, and 0 elsewhere.
    bool projected = false;
};

enum class Filter : std::uint8_t { Point = 1, Linear };
enum class MipFilter : std::uint8_t { None, Point, Linear };
/// The border is transparent black.
enum class Address : std::uint8_t { Wrap = 1, Mirror, Clamp, Border };

struct Sampler {
    Filter minFilter = Filter::Point, magFilter = Filter::Point;
    MipFilter mipFilter = MipFilter::None;
    Address addressU = Address::Wrap, addressV = Address::Wrap;

    void SetFilter(Filter filter) { minFilter = magFilter = filter; }
    void SetAddress(Address address) { addressU = addressV = address; }
    bool operator==(const Sampler&) const = default;
};

/// Stage n reads coordinate set n; stage 0 modulates its texture with the diffuse colour, the rest are off.
constexpr std::array<TextureStage, kStageCount> DefaultStages() {
    std::array<TextureStage, kStageCount> stages{};
    for (int i = 0; i < kStageCount; ++i) stages[i].coordSet = static_cast<std::uint8_t>(i);
    stages[0].color.op = StageOp::Modulate;
    stages[0].alpha.op = StageOp::SelectArg1;
    return stages;
}

/// The switches and values that steer a draw. Writing them costs nothing: a draw compares them with what
/// OpenGL already has. A copy serves as a saved state.
struct RenderState {
    Matrix world, view, projection;
    VertexBlend vertexBlend = VertexBlend::Disable;
    bool indexedVertexBlend = false;
    Material material;
    LightingState lighting;
    FogState fog;

    Cull cull = Cull::CounterClockwise;
    Shading shading = Shading::Gouraud;
    float pointSize = 1;  ///< In pixels.
    ScissorState scissor;

    std::array<TextureStage, kStageCount> stages = DefaultStages();
    std::array<Sampler, kStageCount> samplers{};

    AlphaTestState alphaTest;
    DepthState depth;
    StencilState stencil;
    BlendState blend;
};

}  // namespace gfx
