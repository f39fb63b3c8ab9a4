#include "renderer/parts/source_builder.h"

#include <algorithm>
#include <array>
#include <map>

#include "renderer/core/colours.h"
#include "renderer/parts/vertex_welder.h"

using namespace vertex_format;

namespace {

/// Vertex colours are stored at half strength and doubled when drawn, so that they can also brighten.
constexpr float kColourScale = 128;
constexpr float kAlphaScale = 255;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

struct BlendLayout {
    AgVertexFormat rigid;
    AgVertexFormat skinned;
    std::uint32_t weights;
};

/// By `AgFaceBlend`.
constexpr std::array<BlendLayout, 3> kBlendLayouts{{
    {kPosition, kPositionBlend1 | kPackedIndices, 0},
    {kPositionBlend1, kPositionBlend2 | kPackedIndices, 1},
    {kPositionBlend3, kPositionBlend4 | kPackedIndices, 3},
}};

/// A face to emit, with the bones that move it (null for none).
struct BoundFace {
    const AgFace* face;
    const AgBlendGroup* group;
};

const AgFace* FirstFaceOf(int material, std::span<const AgFace> faces) {
    const auto face = std::ranges::find(faces, material, &AgFace::material);
    return face == faces.end() ? nullptr : &*face;
}

/// Everything in a material's vertex format but the position type.
AgVertexFormat SurfaceFormat(const AgMeshRecord& mesh, const AgMaterialRecord& material, int materialIndex,
                             bool withNormals) {
    const int texSets = agMaterialTexCoordCount(materialIndex, mesh.faces);
    AgVertexFormat format = TexSets(texSets);
    for (int set = 0; set < texSets; ++set) format |= ThreeFloatSet(set);
    if (withNormals || agFindTableIndex(material, AgLayerKind::Reflection) >= 0) format |= kNormal;
    if (agMaterialHasColours(materialIndex, mesh.faces)) format |= kDiffuse | kSpecular;
    if (agFindTableIndex(material, AgLayerKind::Bump) >= 0) format |= kTangentFrame;
    return format;
}

gfx::Argb VertexColour(const Vec4& colour) {
    return agPackColour(Vec4::From(colour.Xyz() * kColourScale, colour.w * kAlphaScale));
}

/// Writes the vertex of one face corner in a given format.
class CornerWriter {
public:
    CornerWriter(const AgMeshRecord& mesh, AgVertexFormat format, std::uint32_t weightCount)
        : mesh_(mesh), format_(format), weightCount_(static_cast<int>(weightCount)), vertex_(agVertexSize(format)) {}

    /// Valid until the next call.
    std::span<const std::uint8_t> Write(const BoundFace& bound, int corner) {
        const AgFace& face = *bound.face;
        size_ = 0;
        Put(mesh_.positions[face.positions[corner]]);
        PutBlendValues(bound.group, face.positions[corner]);
        if (format_ & kNormal) Put(Normalized(mesh_.normals[face.normals[corner]]));
        if (format_ & kDiffuse) PutColours(face.sets[face.TexCoordSets()][corner]);
        PutVectors(face, corner, 0, TexSetCount(format_));
        if (format_ & kTangentFrame) {
            PutVectors(face, corner, face.setCount - AgFace::kTangentSets, AgFace::kTangentSets);
        }
        return vertex_;
    }

private:
    template <typename T>
    void Put(const T& value) {
        Store(&vertex_[size_], value);
        size_ += sizeof value;
    }

    void PutBlendValues(const AgBlendGroup* group, std::uint16_t position) {
        const int boneCount = group ? group->boneCount : 0;
        for (int slot = 0; slot < weightCount_; ++slot) {
            const float ownNodeWeight = boneCount == 0 && slot == 0 ? 1.0f : 0.0f;
            Put(slot < boneCount ? group->weights[position][slot] : ownNodeWeight);
        }
        if (format_ & kPackedIndices) {
            Put(group ? agMakeBlendIndices(std::span(group->boneIndices).first(boneCount)) : std::uint32_t{0});
        }
    }

    void PutColours(std::uint16_t index) {
        if (mesh_.colours.empty()) {
            Put(VertexColour(Vec4::From(mesh_.vectors[index], 1)));
            Put(kOpaqueBlack);
        } else {
            const std::uint32_t colour = VertexColour(mesh_.colours[index]);
            Put(colour);
            Put(colour);
        }
    }

    void PutVectors(const AgFace& face, int corner, int firstSet, int count) {
        for (const AgCorners& set : std::span(face.sets).subspan(firstSet, count)) Put(mesh_.vectors[set[corner]]);
    }

    const AgMeshRecord& mesh_;
    AgVertexFormat format_;
    int weightCount_;
    std::vector<std::uint8_t> vertex_;
    std::size_t size_ = 0;
};

void agEmitFace(AgVertexWelder& welder, CornerWriter& writer, const BoundFace& bound) {
    for (int corner = 0; corner < std::ssize(bound.face->positions); ++corner) {
        welder.agWeldVertex(writer.Write(bound, corner), bound.face->positions[corner]);
    }
}

void AppendSources(AgMeshSourceList& sources, const AgMeshRecord& mesh, std::span<const BoundFace> faces,
                   AgVertexFormat format, std::uint32_t weightCount, int materialIndex) {
    CornerWriter writer(mesh, format, weightCount);
    AgVertexWelder welder = agBeginWeld(faces.size(), format, weightCount, materialIndex);
    for (const BoundFace& face : faces) {
        if (!welder.HasRoomForFace()) sources.push_back(welder.agEndWeld());
        agEmitFace(welder, writer, face);
    }
    sources.push_back(welder.agEndWeld());
}

/// The drawn faces of each material in the order of emission. A face that several lists name appears once for each.
std::map<int, std::vector<BoundFace>> BindFaces(const AgMeshRecord& mesh) {
    std::map<int, std::vector<BoundFace>> byMaterial;
    const auto add = [&](std::span<const std::uint16_t> faceIndices, const AgBlendGroup* group) {
        for (const std::uint16_t index : faceIndices) {
            const AgFace& face = mesh.faces[index];
            if (face.Drawn()) byMaterial[face.material].push_back({&face, group});
        }
    };
    for (const AgBoneGroup& bone : mesh.bones) add(bone.faces, &bone);
    for (const AgBlendGroup& group : mesh.blendGroups) add(group.faces, &group);
    add(mesh.unboundFaces, nullptr);
    return byMaterial;
}

}  // namespace

void agBuildRigidSources(AgMeshSourceTable& table, const AgMeshRecord& mesh,
                         std::span<const AgMaterialRecord> materials, bool withNormals) {
    std::map<std::pair<int, AgFaceBlend>, std::vector<BoundFace>> batches;
    for (const AgFace& face : mesh.faces) {
        if (face.Drawn()) batches[{face.material, face.blend}].push_back({&face, nullptr});
    }

    table.sources.clear();
    for (const auto& [key, faces] : batches) {
        const auto [material, blend] = key;
        const BlendLayout& layout = kBlendLayouts.at(static_cast<std::size_t>(blend));
        const AgVertexFormat format = layout.rigid | SurfaceFormat(mesh, materials[material], material, withNormals);
        AppendSources(table.sources, mesh, faces, format, layout.weights, material);
    }
}

void agBuildSkinnedSources(AgMeshSourceTable& table, const AgMeshRecord& mesh,
                           std::span<const AgMaterialRecord> materials, bool withNormals) {
    std::map<int, AgFaceBlend> largestBlends;
    for (const AgFace& face : mesh.faces) {
        if (face.Drawn()) largestBlends[face.material] = std::max(largestBlends[face.material], face.blend);
    }

    std::map<int, std::vector<BoundFace>> faces = BindFaces(mesh);
    table.sources.clear();
    for (const auto& [material, blend] : largestBlends) {
        const BlendLayout& layout = kBlendLayouts.at(static_cast<std::size_t>(blend));
        const AgVertexFormat format = layout.skinned | SurfaceFormat(mesh, materials[material], material, withNormals);
        AppendSources(table.sources, mesh, faces[material], format, layout.weights, material);
    }
}

std::uint32_t agMakeBlendIndices(std::span<const std::int32_t> bones) {
    std::uint32_t packed = 0;
    for (std::size_t slot = 0; slot < bones.size(); ++slot) {
        packed |= std::uint32_t{static_cast<std::uint8_t>(bones[slot] + 1)} << (8 * slot);
    }
    return packed;
}

int agMaterialTexCoordCount(int material, std::span<const AgFace> faces) {
    const AgFace* first = FirstFaceOf(material, faces);
    return first ? first->TexCoordSets() : 0;
}

bool agMaterialHasColours(int material, std::span<const AgFace> faces) {
    const AgFace* first = FirstFaceOf(material, faces);
    return first && first->HasColours();
}
