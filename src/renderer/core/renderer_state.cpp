#include "renderer/core/renderer_state.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/transforms.h"
#include "platform/os/clock.h"
#include "renderer/model/envelope.h"

namespace {

constexpr double kFramesPerSecond = 60;
constexpr gfx::ShaderVersion kFirstPixelShaders{1, 1};

/// The matrix is kept too, because that of a model's camera does not follow from the parameters.
struct SavedProjection {
    AgProjectionParams params;
    Mat4 matrix;
};

std::vector<Mat4> viewStack;
std::vector<SavedProjection> projectionStack;
std::function<double()> timeSource;
double previousPresentTime = 0;

std::uint32_t BumpLevelFor(std::uint32_t shaderLevel) {
    switch (shaderLevel) {
        case kShaderLevelFull: return kBumpLevelNormalMaps;
        case kShaderLevelBasic: return kBumpLevelBasic;
        default: return kBumpLevelOff;
    }
}

}  // namespace

AgRendererState& agState() {
    static AgRendererState state;
    return state;
}

AgCapabilityLimits agDeriveCapabilityLimits(const gfx::Capabilities& caps) {
    const bool pixelShaders = caps.pixelShaderVersion >= kFirstPixelShaders;
    const std::uint32_t shaderLevel = pixelShaders ? kShaderLevelFull : kShaderLevelBasic;
    return {.maxSimultaneousTextures = static_cast<std::uint32_t>(caps.maxSimultaneousTextures),
            .maxShaderLevel = shaderLevel,
            .maxBumpLevel = caps.maxSimultaneousTextures < 2 ? kBumpLevelOff : BumpLevelFor(shaderLevel)};
}

void agClampSettingsToCaps() {
    AgRenderSettings& settings = agSettings();
    const AgCapabilityLimits& limits = agState().limits;

    settings.shaderLevel = std::min(settings.shaderLevel, limits.maxShaderLevel);
    settings.layerLimitOff = settings.shaderLevel != kShaderLevelFixed;
    if (settings.shaderLevel == kShaderLevelFixed) {
        settings.maxTextureLayers = 1;
        settings.bumpLevel = kBumpLevelOff;
        settings.shadowPass = false;
        return;
    }
    settings.maxTextureLayers = std::min(settings.maxTextureLayers, limits.maxSimultaneousTextures);
    settings.shadowPass = settings.shadowPass && agDeviceCapabilityFlags().stencilAvailable;
    const bool bump =
        settings.bumpLevel != kBumpLevelOff && limits.maxBumpLevel != kBumpLevelOff && settings.maxTextureLayers >= 2;
    settings.bumpLevel = bump ? BumpLevelFor(settings.shaderLevel) : kBumpLevelOff;
}

void agSetProjection(float width, float height, float nearZ, float farZ) {
    agState().projectionParams = {width, height, nearZ, farZ};
    const auto build = nearZ <= 0 ? gfx::Orthographic : gfx::Perspective;
    agSetProjectionMatrix(build(width, height, nearZ, farZ).As<Mat4>());
}

void agSetProjectionMatrix(const Mat4& projection) {
    agState().projection = projection;
    agApplyViewProjection();
}

void agPushProjection(float width, float height, float nearZ, float farZ) {
    projectionStack.push_back({agState().projectionParams, agState().projection});
    agSetProjection(width, height, nearZ, farZ);
}

void agPopProjection() {
    if (projectionStack.empty()) return;
    agState().projectionParams = projectionStack.back().params;
    agSetProjectionMatrix(projectionStack.back().matrix);
    projectionStack.pop_back();
}

void agSetViewMatrix(const Mat4& view) {
    agState().view = view;
    agApplyViewProjection();
}

void agPushViewMatrix(const Mat4& view) {
    viewStack.push_back(agState().view);
    agSetViewMatrix(view);
}

void agPopViewMatrix() {
    if (viewStack.empty()) return;
    agSetViewMatrix(viewStack.back());
    viewStack.pop_back();
}

void agApplyViewProjection() {
    AgRendererState& state = agState();
    state.viewProjection = state.view * state.projection;
    if (!state.device) return;
    state.device->State().view = state.view;
    state.device->State().projection = state.projection;
}

void agSetFog(bool enable, float start, float end, int r, int g, int b) {
    const auto byte = [](int component) { return gfx::Argb{static_cast<std::uint8_t>(component)}; };
    agState().fog = {enable, start, end, r, g, b, byte(r) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b)};
}

void agSetAmbientLight(const Vec3& colour) {
    agState().ambientColour = colour;
    if (gfx::Device* device = agDevice()) device->State().lighting.ambient = agPackRgb(colour);
}

void agSetGlobalVec3A(const Vec3& colour) {
    agState().groundColour = colour;
}

void agSetGlobalVec3B(const Vec3& colour) {
    agState().clearColour = colour;
}

std::uint32_t agColourByte(float component) {
    return static_cast<std::uint8_t>(agTruncate(component * 255));
}

gfx::Argb agPackRgb(const Vec3& colour) {
    return agColourByte(colour.x) << 16 | agColourByte(colour.y) << 8 | agColourByte(colour.z);
}

void agSetTimeSource(std::function<double()> seconds) {
    timeSource = std::move(seconds);
}

void agUpdateFrameTime() {
    const double now = timeSource ? timeSource() : platform::MonotonicSeconds();
    agState().frameFactor = static_cast<float>((now - previousPresentTime) * kFramesPerSecond);
    previousPresentTime = now;
}
