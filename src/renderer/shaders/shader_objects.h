#pragma once

#include <span>

#include "core/util/math.h"
#include "platform/gfx/device.h"

// The one way in which the renderer makes, binds and feeds programs, so that a device without vertex programs in
// hardware is switched to software processing and back in one place. Without a device nothing is done.

/// A vertex program with the layout of its inputs. Without a shader it stands for the fixed vertex stage.
struct AgVertexProgram {
    gfx::VertexLayout declaration;
    gfx::VertexProgramPtr shader;
    bool softwareFlag = false;  ///< Made while the device ran mixed.
};

/// True when the hardware can run the built-in vertex programs.
bool agConfirmDevice(const gfx::Capabilities& caps);

/// Chooses between hardware and mixed processing for a new device.
void agInitVertexProcessing(const gfx::Capabilities& caps);
bool agHardwareVertexProcessing();

/// The bone matrices that fit behind the shared constants. Negative until there has been a device.
int agMaxPaletteMatrices();

/// Each leaves a program that exists alone. False when the source does not compile.
bool agCreateVertexProgram(gfx::Device& device, const gfx::ProgramSource& source, AgVertexProgram& program,
                           const gfx::VertexLayout& elements);
bool agCompilePixelProgram(gfx::Device& device, const gfx::ProgramSource& source, gfx::PixelProgramPtr& slot);

void agReleaseVertexProgram(AgVertexProgram& program);
void agReleasePixelProgram(gfx::PixelProgramPtr& slot);

/// Null selects the fixed vertex stage and keeps the bound layout.
bool agSetVertexProgram(const AgVertexProgram* program);
/// Null selects the texture stages.
bool agSetPixelShader(const gfx::PixelProgramPtr& program);
bool agSetVertexFormat(gfx::VertexFormat format);

bool agSetVertexConstants(int firstRegister, std::span<const Vec4> values);
bool agSetPixelConstants(int firstRegister, std::span<const Vec4> values);

inline bool agSetVertexConstant(int index, const Vec4& value) {
    return agSetVertexConstants(index, {&value, 1});
}

inline bool agSetPixelConstant(int index, const Vec4& value) {
    return agSetPixelConstants(index, {&value, 1});
}

/// The driver picks the processor by itself, so the choice is only recorded.
bool agSetSoftwareVertexProcessing(bool on);
bool agSoftwareVertexProcessing();
/// Ends a list of draws with programs.
void agEndSoftwareProcessing();

/// Diffuse and ambient of one colour, and nothing else.
void agInitMaterial(gfx::Material& material, float r, float g, float b, float a);
/// A white light that both lies at (x, y, z) and shines that way.
void agInitLight(gfx::Light& light, gfx::LightType type, float x, float y, float z);
