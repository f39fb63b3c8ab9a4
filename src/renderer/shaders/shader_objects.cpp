#include "renderer/shaders/shader_objects.h"

#include "renderer/core/renderer_state.h"
#include "renderer/parts/vertex_blend.h"
#include "renderer/shaders/registers.h"

namespace {

constexpr gfx::ShaderVersion kLeastVertexShaderVersion{1, 1};
constexpr float kDefaultLightRange = 1000;

struct VertexProcessing {
    bool mixed = false;
    bool software = false;
    int constants = 0;
};

VertexProcessing gProcessing;

std::span<const float> Floats(std::span<const Vec4> values) {
    return {reinterpret_cast<const float*>(values.data()), values.size_bytes() / sizeof(float)};
}

}  // namespace

bool agConfirmDevice(const gfx::Capabilities& caps) {
    return caps.vertexShaderVersion >= kLeastVertexShaderVersion;
}

void agInitVertexProcessing(const gfx::Capabilities& caps) {
    const bool mixed = !agConfirmDevice(caps);
    // Software processing is not bound by the hardware's registers.
    gProcessing = {.mixed = mixed, .constants = mixed ? gfx::kVertexConstantCount : caps.maxVertexConstants};
}

bool agHardwareVertexProcessing() {
    return !gProcessing.mixed;
}

int agMaxPaletteMatrices() {
    return (gProcessing.constants - vertex_register::kPalette) / kRegistersPerPaletteMatrix;
}

bool agCreateVertexProgram(gfx::Device& device, const gfx::ProgramSource& source, AgVertexProgram& program,
                           const gfx::VertexLayout& elements) {
    if (!program.shader) program = {elements, device.CreateVertexProgram(source), gProcessing.mixed};
    return program.shader != nullptr;
}

bool agCompilePixelProgram(gfx::Device& device, const gfx::ProgramSource& source, gfx::PixelProgramPtr& slot) {
    if (!slot) slot = device.CreatePixelProgram(source);
    return slot != nullptr;
}

void agReleaseVertexProgram(AgVertexProgram& program) {
    program = {};
}

void agReleasePixelProgram(gfx::PixelProgramPtr& slot) {
    slot = nullptr;
}

bool agSetVertexProgram(const AgVertexProgram* program) {
    gfx::Device* device = agDevice();
    if (!device) return false;
    if (program) {
        if (gProcessing.mixed) agSetSoftwareVertexProcessing(program->softwareFlag);
        device->SetVertexLayout(program->declaration);
    }
    device->SetVertexProgram(program ? program->shader : nullptr);
    return true;
}

bool agSetPixelShader(const gfx::PixelProgramPtr& program) {
    gfx::Device* device = agDevice();
    if (device) device->SetPixelProgram(program);
    return device != nullptr;
}

bool agSetVertexFormat(gfx::VertexFormat format) {
    gfx::Device* device = agDevice();
    if (device) device->SetVertexFormat(format);
    return device != nullptr;
}

bool agSetVertexConstants(int firstRegister, std::span<const Vec4> values) {
    return agDevice() && agDevice()->SetVertexConstants(firstRegister, Floats(values));
}

bool agSetPixelConstants(int firstRegister, std::span<const Vec4> values) {
    return agDevice() && agDevice()->SetPixelConstants(firstRegister, Floats(values));
}

bool agSetSoftwareVertexProcessing(bool on) {
    if (!agDevice()) return false;
    gProcessing.software = on;
    return true;
}

bool agSoftwareVertexProcessing() {
    return gProcessing.software;
}

void agEndSoftwareProcessing() {
    if (gProcessing.mixed) agSetSoftwareVertexProcessing(false);
}

void agInitMaterial(gfx::Material& material, float r, float g, float b, float a) {
    material = {};
    material.diffuse = material.ambient = {r, g, b, a};
}

void agInitLight(gfx::Light& light, gfx::LightType type, float x, float y, float z) {
    light = {};
    light.type = type;
    light.diffuse = {1, 1, 1, 0};
    light.position = {x, y, z};
    light.direction = Normalized(Vec3{x, y, z});
    light.range = kDefaultLightRange;
}
