#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gfx/gl/uniform.h"

namespace gfx::gl {

/// Where the two uniform blocks of the vertex stage are bound.
constexpr unsigned kVertexConstantsBinding = 0, kWorldMatricesBinding = 1;

/// The uniforms of the device's own shader files.
struct DeviceUniforms {
    Uniform pixelShift, objectToClip, objectToView, normalToView, stageTransforms, material, lights, fogRange;
    Uniform fogColor, alphaReference, pixelConstants;
};

/// An OpenGL program, and what it reads.
class LinkedProgram {
public:
    /// Null, with the compiler's report in `error`, when the shaders are faulty. Otherwise the program is in use.
    static std::unique_ptr<LinkedProgram> Link(const std::string& vertexShader, const std::string& pixelShader,
                                               std::string& error);
    ~LinkedProgram();
    LinkedProgram(const LinkedProgram&) = delete;
    LinkedProgram& operator=(const LinkedProgram&) = delete;

    void Use() const;

    /// Bit n: it reads the `Attribute` of that number.
    unsigned Attributes() const { return attributes_; }
    /// Bit n: it samples stage n.
    unsigned SampledStages() const { return sampledStages_; }

    DeviceUniforms uniforms;
    /// Those that a pixel program declares itself, by name.
    std::map<std::string, Uniform, std::less<>> parameters;

private:
    explicit LinkedProgram(unsigned name) : name_(name) {}

    void FindAttributes();
    void FindUniforms();
    void BindSamplersAndBlocks();

    unsigned name_;
    unsigned attributes_ = 0, sampledStages_ = 0;
};

}  // namespace gfx::gl
