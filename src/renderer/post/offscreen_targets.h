#pragma once

#include <span>

#include "platform/gfx/program.h"
#include "renderer/core/render_target.h"
#include "renderer/core/renderer_state.h"
#include "renderer/draw/special_pass.h"
#include "renderer/post/shadow_region.h"

/// The sizes of the shadow map and of the mask. The numbers are those that the quality setting gives.
enum class ShadowSizeMode : std::uint32_t {
    Small = 0,   ///< 512, and half the back buffer.
    Medium = 1,  ///< 1024, and half the back buffer.
    Large = 2,   ///< 2048, and the whole back buffer.
};

/// Cast shadows from one light. The casters are drawn from the light into a map, the map is projected onto the
/// receivers in a mask of the screen, and the mask is multiplied onto the scene.
class OffscreenTargets {
public:
    using Models = std::span<AgModel* const>;

    float shadowStrength = 0.25f;  ///< The share of its brightness that a shadowed surface keeps.

    // Read by `Restore`.
    ShadowSizeMode sizeMode = ShadowSizeMode::Small;
    /// The map holds depths, so a model can be caster and receiver, and the mask is softened. Otherwise it holds
    /// silhouettes, which darken a receiver wherever it lies along the light.
    bool floatMap = true;
    /// The depths are written as colour, beside a depth buffer that keeps the nearest; otherwise the map's depth buffer
    /// itself is sampled.
    bool separateDepth = true;

    /// Back to a new object.
    void Init() { *this = OffscreenTargets(); }

    /// Whether the device can draw into a map of the chosen kind.
    bool IsSupported() const;

    /// Makes those of the targets that do not exist.
    void Restore();
    void Invalidate();

    /// Shades the current target, in which the models have been drawn. Does nothing without a receiver, while a
    /// target is missing, or while a point light is inside the region.
    void RenderPass(Models receivers, Models casters, const ShadowParams& params);

    const RenderTarget& ShadowMap() const { return shadowMap_; }
    const RenderTarget& MaskTarget() const { return maskTarget_; }

private:
    struct LightCamera {
        Mat4 view;
        AgProjectionParams projection;
        Vec3 lightDirection;  ///< Minus the light vector, which is a point light's position.
        float depthBias = 0;  ///< For depths written as colour.
    };

    static std::optional<LightCamera> FitLightCamera(const ShadowRegion& region, const ShadowParams& params);

    gfx::Format MapFormat() const { return floatMap ? gfx::Format::R32F : gfx::Format::A8R8G8B8; }
    bool DepthsAsColour() const { return floatMap && separateDepth; }

    /// Returns the descriptor that the casters were drawn with.
    SpecialPassDescriptor DrawShadowMap(Models casters, const LightCamera& light);
    void ClearShadowMap();
    void BeginMask(Models receivers, Models casters);
    void ProjectOntoReceivers(Models receivers, SpecialPassDescriptor pass);
    void SoftenMask();
    void MultiplyOntoScene(const gfx::TexturePtr& mask);
    void MultiplySoftenedMask();

    RenderTarget shadowMap_, maskTarget_, blurTarget_;
    gfx::PixelProgramPtr softening_;
};
