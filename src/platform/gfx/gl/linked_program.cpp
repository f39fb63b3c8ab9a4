#include "platform/gfx/gl/linked_program.h"

#include <epoxy/gl.h>

#include "platform/gfx/gl/shader_generator.h"

namespace gfx::gl {
namespace {

constexpr GLsizei kMaxLogLength = 4096, kMaxNameLength = 256;

constexpr std::pair<const char*, Uniform DeviceUniforms::*> kDeviceUniforms[] = {
    {"devicePixelShift", &DeviceUniforms::pixelShift},
    {"deviceObjectToClip", &DeviceUniforms::objectToClip},
    {"deviceObjectToView", &DeviceUniforms::objectToView},
    {"deviceNormalToView", &DeviceUniforms::normalToView},
    {"deviceStageTransforms", &DeviceUniforms::stageTransforms},
    {"deviceMaterial", &DeviceUniforms::material},
    {"deviceLights", &DeviceUniforms::lights},
    {"deviceFogRange", &DeviceUniforms::fogRange},
    {"deviceFogColor", &DeviceUniforms::fogColor},
    {"deviceAlphaReference", &DeviceUniforms::alphaReference},
    {"devicePixelConstants", &DeviceUniforms::pixelConstants},
};

GLint ProgramValue(GLuint program, GLenum what) {
    GLint value = 0;
    glGetProgramiv(program, what, &value);
    return value;
}

bool AttachShader(GLuint program, GLenum kind, const std::string& text, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(program, shader);
    } else {
        char log[kMaxLogLength] = "";
        glGetShaderInfoLog(shader, kMaxLogLength, nullptr, log);
        error = log;
    }
    glDeleteShader(shader);
    return compiled;
}

/// 0 for the types that are not set from floats.
int ComponentCount(GLenum type) {
    switch (type) {
        case GL_BOOL:
        case GL_FLOAT: return 1;
        case GL_FLOAT_VEC2: return 2;
        case GL_FLOAT_VEC3: return 3;
        case GL_FLOAT_VEC4: return 4;
        default: return 0;
    }
}

void BindBlock(GLuint program, const char* name, GLuint binding) {
    const GLuint index = glGetUniformBlockIndex(program, name);
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

}  // namespace

std::unique_ptr<LinkedProgram> LinkedProgram::Link(const std::string& vertexShader, const std::string& pixelShader,
                                                   std::string& error) {
    std::unique_ptr<LinkedProgram> program(new LinkedProgram(glCreateProgram()));
    const GLuint name = program->name_;
    if (!AttachShader(name, GL_VERTEX_SHADER, vertexShader, error)) return nullptr;
    if (!AttachShader(name, GL_FRAGMENT_SHADER, pixelShader, error)) return nullptr;
    glLinkProgram(name);
    if (!ProgramValue(name, GL_LINK_STATUS)) {
        char log[kMaxLogLength] = "";
        glGetProgramInfoLog(name, kMaxLogLength, nullptr, log);
        error = log;
        return nullptr;
    }
    program->Use();
    program->FindAttributes();
    program->FindUniforms();
    program->BindSamplersAndBlocks();
    return program;
}

LinkedProgram::~LinkedProgram() {
    glDeleteProgram(name_);
}

void LinkedProgram::Use() const {
    glUseProgram(name_);
}

void LinkedProgram::FindAttributes() {
    for (GLint i = ProgramValue(name_, GL_ACTIVE_ATTRIBUTES) - 1; i >= 0; --i) {
        char name[kMaxNameLength] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(name_, i, kMaxNameLength, nullptr, &size, &type, name);
        if (const GLint location = glGetAttribLocation(name_, name); location >= 0) attributes_ |= 1u << location;
    }
}

void LinkedProgram::FindUniforms() {
    for (GLint i = ProgramValue(name_, GL_ACTIVE_UNIFORMS) - 1; i >= 0; --i) {
        char name[kMaxNameLength] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name_, i, kMaxNameLength, nullptr, &size, &type, name);
        const GLint location = glGetUniformLocation(name_, name);
        if (location < 0 || ComponentCount(type) == 0) continue;
        const std::string_view withIndex = name;
        parameters.emplace(withIndex.substr(0, withIndex.find('[')), Uniform(location, ComponentCount(type), size));
    }
    for (const auto& [name, member] : kDeviceUniforms) {
        if (auto node = parameters.extract(name)) uniforms.*member = std::move(node.mapped());
    }
}

void LinkedProgram::BindSamplersAndBlocks() {
    for (int stage = 0; stage < kStageCount; ++stage) {
        const GLint location = glGetUniformLocation(name_, SamplerName(stage).c_str());
        if (location < 0) continue;
        glUniform1i(location, stage);
        sampledStages_ |= 1u << stage;
    }
    BindBlock(name_, "VertexConstants", kVertexConstantsBinding);
    BindBlock(name_, "WorldMatrices", kWorldMatricesBinding);
}

}  // namespace gfx::gl
