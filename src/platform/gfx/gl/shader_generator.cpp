#include "platform/gfx/gl/shader_generator.h"

#include <sstream>

#include "platform/gfx/shader_files.h"

namespace gfx::gl {
namespace {

std::ostringstream BeginShader(const PipelineKey& key) {
    std::ostringstream out;
    out << std::boolalpha << "#version 330 core\n";
    if (key.flatShading) out << "#define FLAT_SHADING\n";
    out << glsl::kCommon;
    return out;
}

template <typename Value>
void Define(std::ostream& out, const char* name, const Value& value) {
    out << "#define " << name << ' ' << value << '\n';
}

const char* ColorExpression(ColorSource source, const char* materialColor) {
    if (source == ColorSource::Material) return materialColor;
    return source == ColorSource::VertexDiffuse ? "inColor0" : "inColor1";
}

std::string CoordExpression(const CoordKey& key) {
    if (key.source == CoordSource::CameraSpaceNormal) return "vec4(viewNormal, 1.0)";
    if (key.source == CoordSource::CameraSpacePosition) return "vec4(viewPosition, 1.0)";
    const std::string input = "inTexCoord" + std::to_string(key.set);
    return key.twoFloats ? "vec4(" + input + ".xy, 1.0, 0.0)" : input;
}

std::string StageCoordinates(const FixedVertexKey& key) {
    std::ostringstream out;
    for (int stage = 0; stage < kStageCount; ++stage) {
        const CoordKey& coords = key.coords[stage];
        if (!coords.used) continue;
        out << "outTexCoord" << stage << " = ";
        if (coords.transformed) {
            out << "TRANSFORM(" << CoordExpression(coords) << ", deviceStageTransforms, " << 4 * stage << "); ";
        } else {
            out << CoordExpression(coords) << "; ";
        }
    }
    return out.str();
}

void WriteFixedVertexStage(std::ostream& out, const FixedVertexKey& key) {
    Define(out, "ENTRY_POINT", "Main");
    Define(out, "PRETRANSFORMED", key.pretransformed);
    Define(out, "HAS_DIFFUSE", key.hasDiffuse);
    Define(out, "HAS_SPECULAR", key.hasSpecular);
    Define(out, "LIGHTING", key.lighting);
    Define(out, "SPECULAR", key.specular);
    Define(out, "LOCAL_VIEWER", key.localViewer);
    Define(out, "NORMALIZE_NORMALS", key.normalizeNormals);
    Define(out, "FOG", key.fog);
    Define(out, "DIFFUSE_COLOR", ColorExpression(key.diffuseSource, "materialDiffuse"));
    Define(out, "AMBIENT_COLOR", ColorExpression(key.ambientSource, "materialAmbient"));
    Define(out, "SPECULAR_COLOR", ColorExpression(key.specularSource, "materialSpecular"));
    Define(out, "EMISSIVE_COLOR", ColorExpression(key.emissiveSource, "materialEmissive"));
    Define(out, "DIRECTIONAL_LIGHTS", int{key.directionalLights});
    Define(out, "POINT_LIGHTS", int{key.pointLights});
    Define(out, "BLEND_MATRICES", int{key.blendMatrices});
    Define(out, "INDEXED_BLEND", key.indexedBlend);
    Define(out, "STAGE_COORDINATES", StageCoordinates(key));
    out << glsl::kFixedVertex;
}

void WriteSampleMacro(std::ostream& out, int stage, TextureKind kind) {
    const auto declare = [&](const char* type, const char* function) {
        out << "uniform " << type << ' ' << SamplerName(stage) << ";\n";
        out << "#define Sample" << stage << "(p) " << function << '(' << SamplerName(stage) << ", DeviceWiden(p))\n";
    };
    out << "#define HAS_TEXTURE" << stage << ' ' << (kind != TextureKind::None) << '\n';
    switch (kind) {
        case TextureKind::None: out << "#define Sample" << stage << "(p) vec4(0.0, 0.0, 0.0, 1.0)\n"; break;
        case TextureKind::Flat: declare("sampler2D", "DeviceSampleFlat"); break;
        case TextureKind::Projected: declare("sampler2D", "DeviceSampleProjected"); break;
        case TextureKind::Cube: declare("samplerCube", "DeviceSampleCube"); break;
        case TextureKind::Depth: declare("sampler2DShadow", "DeviceSampleDepth"); break;
    }
}

std::string CombinerExpression(const Combiner& combiner, const char* channels) {
    const auto argument = [channels](StageArg arg) {
        const char* name = arg == StageArg::Texture ? "texel" : arg == StageArg::Diffuse ? "diffuse" : "current";
        return std::string(name) + '.' + channels;
    };
    const std::string first = argument(combiner.arg1), second = argument(combiner.arg2);
    switch (combiner.op) {
        case StageOp::Modulate: return first + " * " + second;
        case StageOp::Modulate2x: return "2.0 * " + first + " * " + second;
        case StageOp::Add: return first + " + " + second;
        default: return first;
    }
}

void WriteCascade(std::ostream& out, const CascadeKey& key) {
    Define(out, "ENTRY_POINT", "Cascade");
    out << "vec4 Cascade() {\n    vec4 texel, current = diffuse;\n";
    for (int stage = 0; stage < key.stageCount; ++stage) {
        out << "    texel = Sample" << stage << "(texCoord" << stage << ");\n";
        out << "    current = saturate(vec4(" << CombinerExpression(key.color[stage], "rgb") << ", "
            << CombinerExpression(key.alpha[stage], "a") << "));\n";
    }
    if (key.addSpecular) out << "    current.rgb = saturate(current.rgb + specular.rgb);\n";
    out << "    return current;\n}\n";
}

const char* ComparisonExpression(Compare compare) {
    switch (compare) {
        case Compare::Never: return "false";
        case Compare::Less: return "(a < b)";
        case Compare::Equal: return "(a == b)";
        case Compare::LessEqual: return "(a <= b)";
        case Compare::Greater: return "(a > b)";
        case Compare::NotEqual: return "(a != b)";
        case Compare::GreaterEqual: return "(a >= b)";
        default: return "true";
    }
}

}  // namespace

ProgramText JoinSource(const ProgramSource& source) {
    std::ostringstream out;
    Define(out, "ENTRY_POINT", source.entryPoint);
    for (const std::string& definition : source.defines) out << "#define " << definition << '\n';
    // The compiler then reports a fault by the number of its text, from 1, and its line there.
    int number = 0;
    for (const std::string_view text : source.texts) out << "#line 1 " << ++number << '\n' << text << '\n';
    out << "#line 1 0\n";
    return {out.str(), std::hash<std::string_view>()(out.view()) | 1};
}

std::string GenerateVertexShader(const PipelineKey& key, const ProgramText* program) {
    std::ostringstream out = BeginShader(key);
    out << glsl::kVertexInterface;
    if (program) {
        out << program->text;
    } else {
        WriteFixedVertexStage(out, key.fixedVertex);
    }
    if (key.pointSize == PointSizeSource::State) Define(out, "POINT_SIZE", "devicePixelShift.z");
    if (key.pointSize == PointSizeSource::Vertex) Define(out, "POINT_SIZE", "inPointSize.x");
    out << glsl::kVertexMain;
    return out.str();
}

std::string GeneratePixelShader(const PipelineKey& key, const ProgramText* program) {
    std::ostringstream out = BeginShader(key);
    out << glsl::kPixelInterface;
    for (int stage = 0; stage < kStageCount; ++stage) WriteSampleMacro(out, stage, key.textures[stage]);
    if (program) {
        out << program->text;
    } else {
        WriteCascade(out, key.cascade);
    }
    if (key.alphaTest != Compare::Always) Define(out, "ALPHA_PASSES(a, b)", ComparisonExpression(key.alphaTest));
    if (key.applyFog) out << "#define APPLY_FOG\n";
    out << glsl::kPixelMain;
    return out.str();
}

std::string SamplerName(int stage) {
    return "deviceSampler" + std::to_string(stage);
}

}  // namespace gfx::gl
