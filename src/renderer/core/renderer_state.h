#pragma once

#include <cstdint>
#include <functional>

#include "core/util/math.h"
#include "platform/gfx/device.h"

/// The renderer's one state: its device, its settings, the current matrices and the scene's colours.
///
/// The renderer takes no locks: one thread at a time may use it. Without a device, everything that would draw does
/// nothing, while models, nodes and animation work as ever.

inline constexpr std::uint32_t kShaderLevelFixed = 0;  ///< Unlit, one texture layer.
inline constexpr std::uint32_t kShaderLevelBasic = 1;  ///< Lit at the vertices.
inline constexpr std::uint32_t kShaderLevelFull = 3;   ///< Lit for each pixel.

inline constexpr std::uint32_t kBumpLevelOff = 0;
inline constexpr std::uint32_t kBumpLevelBasic = 1;
inline constexpr std::uint32_t kBumpLevelNormalMaps = 2;

/// Decides which drawing paths are used.
struct AgRenderSettings {
    std::uint32_t shaderLevel = kShaderLevelFull;
    std::uint32_t maxTextureLayers = 8;
    bool layerLimitOff = true;     ///< Layers beyond `maxTextureLayers` are drawn in further passes.
    bool vertexShaderPath = true;  ///< Meshes may be drawn with the built-in vertex programs.
    std::uint32_t bumpLevel = kBumpLevelNormalMaps;
    bool shadowPass = true;  ///< Stencil shadow volumes.
    bool preferLayerKind2 = false;
    bool mergePasses = true;   ///< Off, every pass of full shading is a draw of its own: the same picture, but slower.
    bool debugBounds = false;  ///< Bounding boxes are drawn.
};

/// What the application framework found out about formats; it sets them before agInitDeviceObjects.
struct AgDeviceCapabilityFlags {
    bool stencilAvailable = false;
    bool supportsA8R8G8B8 = true;
    bool supportsA4R4G4B4 = true;
    bool supportsA1R5G5B5 = true;
};

/// Derived from the device's capabilities.
struct AgCapabilityLimits {
    std::uint32_t maxSimultaneousTextures = 0;
    std::uint32_t maxShaderLevel = 0;
    std::uint32_t maxBumpLevel = 0;
};

/// The view volume at the near plane; a `nearZ` of 0 or less makes it orthographic.
struct AgProjectionParams {
    float width = 0;
    float height = 0;
    float nearZ = 0;
    float farZ = 0;
};

struct AgFog {
    bool enabled = false;
    float start = 0;  ///< View depths.
    float end = 0;
    int r = 0, g = 0, b = 0;  ///< 0 to 255.
    gfx::Argb packed = 0;
};

struct AgRendererState {
    gfx::Device* device = nullptr;
    gfx::Capabilities caps;
    AgDeviceCapabilityFlags flags;
    AgCapabilityLimits limits;
    AgRenderSettings settings;

    // Free to read; written only by the functions below.
    Mat4 view = Mat4::Identity();
    Mat4 projection = Mat4::Identity();
    Mat4 viewProjection = Mat4::Identity();
    AgProjectionParams projectionParams;
    AgFog fog;
    Vec3 ambientColour;
    Vec3 groundColour;  ///< The ambient light from below, for bump maps.
    Vec3 clearColour;
    float frameFactor = 0;
    int particleCount = 0;  ///< Alive in the emitters that have been stepped in this frame.

    // Left by the latest call for the passes that follow it.
    Vec3 instanceAmbient;            ///< Of the model instance being drawn, clamped to 0..1.
    bool fullBright = false;         ///< That ambient light reached 1 in every component.
    gfx::Material currentMaterial;   ///< From agSetMaterial.
    gfx::TexturePtr currentTexture;  ///< From agSetTexture.
};

AgRendererState& agState();

/// Null while there is none.
inline gfx::Device* agDevice() {
    return agState().device;
}

inline AgRenderSettings& agSettings() {
    return agState().settings;
}

inline AgDeviceCapabilityFlags& agDeviceCapabilityFlags() {
    return agState().flags;
}

AgCapabilityLimits agDeriveCapabilityLimits(const gfx::Capabilities& caps);

/// Lowers the settings to what the device can do.
void agClampSettingsToCaps();

// Projection and view. Pushes and pops come in pairs; a pop of an empty stack does nothing.

void agSetProjection(float width, float height, float nearZ, float farZ);
/// Replaces the matrix and keeps the parameters.
void agSetProjectionMatrix(const Mat4& projection);
void agPushProjection(float width, float height, float nearZ, float farZ);
void agPopProjection();

void agSetViewMatrix(const Mat4& view);
inline const Mat4& agGetViewMatrix() {
    return agState().view;
}
void agPushViewMatrix(const Mat4& view);
void agPopViewMatrix();

/// Recomputes `viewProjection` and gives both matrices to the device.
void agApplyViewProjection();

// Fog and colours; components are 0..1 unless they are integers.

/// Takes effect when meshes are drawn.
void agSetFog(bool enable, float start, float end, int r, int g, int b);
void agSetAmbientLight(const Vec3& colour);
/// Sets `groundColour`.
void agSetGlobalVec3A(const Vec3& colour);
/// Sets `clearColour`.
void agSetGlobalVec3B(const Vec3& colour);

/// A component times 255, truncated to its low eight bits.
std::uint32_t agColourByte(float component);
/// 0x00RRGGBB of those.
gfx::Argb agPackRgb(const Vec3& colour);

// Frame time.

/// Where the application's time comes from, in seconds. Without one, the monotonic clock serves.
void agSetTimeSource(std::function<double()> seconds);
void agUpdateFrameTime();

/// The time between the last two presents, in sixtieths of a second.
inline float agGetFrameFactor() {
    return agState().frameFactor;
}
