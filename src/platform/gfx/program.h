#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Programs replace one half of the fixed pipeline each, and any vertex half works with any pixel half.
///
/// They are GLSL 330 without a #version line, a `main` or declarations of inputs and outputs: the device
/// supplies those, and converts to OpenGL's conventions. Both kinds can call `saturate`.
///
/// A **vertex program** defines `void Main()` (see shaders/vertex_interface.glsl).
///   - It reads the vec4 inputs inPosition, inBlendWeights, inBlendIndices, inNormal, inColor0, inColor1,
///     inTexCoord0..7 and inTangent0..2. Missing components are (0, 0, 0, 1), and so is an unbound stream.
///   - It reads the constants `c[0]` to `c[255]`. `Transform(v, n)` is the vec4 of v's dot products with
///     c[n]..c[n+3], and `Transform3(v, n)` the vec3 of those with c[n]..c[n+2] (v a vec4, or a vec3 direction).
///   - It writes the vec4 `outPosition` (clip space, depth 0..w), and as needed `outDiffuse` (white by default),
///     `outSpecular` (0), `outTexCoord0`..`7` ((0, 0, 0, 1)) and the float `outFog` (1, which is no fog).
///     The colours and the fog factor are clamped to 0..1 afterwards.
///
/// A **pixel program** defines `vec4 Main()`, which returns the colour (see shaders/pixel_interface.glsl).
///   - It reads the vec4 `diffuse`, `specular` and `texCoord0`..`7`, and the constants `c[0]` to `c[7]`.
///   - `Sample0(p)`..`Sample7(p)` sample a stage at a vec2, vec3 or vec4: a 2D texture at p.xy or a cube at
///     p.xyz, whichever is bound. With no texture they give (0, 0, 0, 1), and the constants
///     `HAS_TEXTURE0`..`7` are false.
///   - The result is not clamped on a floating-point target. Fog and the alpha test follow it.
namespace gfx {

struct ProgramSource {
    std::string name;                     ///< For error messages.
    std::vector<std::string_view> texts;  ///< Joined in this order, shared functions first.
    std::vector<std::string> defines;     ///< Each "NAME" or "NAME value".
    std::string entryPoint = "Main";      ///< Lets one text hold several programs.
};

class VertexProgram;
class PixelProgram;

/// Made by `Device`; they stay valid on a later device.
using VertexProgramPtr = std::shared_ptr<const VertexProgram>;
using PixelProgramPtr = std::shared_ptr<const PixelProgram>;

}  // namespace gfx
