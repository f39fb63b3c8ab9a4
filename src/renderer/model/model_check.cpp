#include "renderer/model/model_check.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

/// A palette index is one byte, and entry 0 is the mesh's own node.
constexpr std::int32_t kMaxBoneIndex = 254;

template <typename Container>
bool IsIndex(std::int64_t index, const Container& container) {
    return index >= 0 && index < std::ssize(container);
}

template <typename Container>
bool IsIndexOrNone(std::int64_t index, const Container& container) {
    return index < std::ssize(container);
}

template <typename Indices>
bool AllBelow(const Indices& indices, std::size_t limit) {
    return std::ranges::all_of(indices, [limit](std::size_t index) { return index < limit; });
}

class ModelChecker {
public:
    explicit ModelChecker(const AgModelImage& image) : image_(image) {}

    std::optional<std::string> Run() {
        CheckEach("envelope", image_.envelopes, &ModelChecker::CheckEnvelope);
        CheckEach("node", image_.nodes, &ModelChecker::CheckNode);
        if (!fault_) CheckAncestry();
        CheckEach("texture", image_.textures, &ModelChecker::CheckTexture);
        CheckEach("material", image_.materials, &ModelChecker::CheckMaterial);
        CheckEach("mesh", image_.meshes, &ModelChecker::CheckMesh);
        CheckEach("source table", image_.sourceTables, &ModelChecker::CheckSourceTable);
        CheckEach("light", image_.lights, &ModelChecker::CheckLight);
        CheckEach("camera", image_.cameras, &ModelChecker::CheckCamera);
        CheckEach("emitter", image_.emitters, &ModelChecker::CheckEmitter);
        return fault_;
    }

private:
    template <typename Record>
    void CheckEach(std::string_view kind, const std::vector<Record>& records,
                   void (ModelChecker::*check)(const Record&)) {
        kind_ = kind;
        for (index_ = 0; index_ < records.size() && !fault_; ++index_) (this->*check)(records[index_]);
    }

    bool Require(bool holds, std::string_view fault) {
        if (!holds && !fault_) fault_ = std::string(kind_) + " " + std::to_string(index_) + ": " + std::string(fault);
        return holds;
    }

    void RequireNodeOrNone(std::int32_t node) { Require(IsIndexOrNone(node, image_.nodes), "no such node"); }

    void RequireCurve(std::int64_t curve) { Require(IsIndexOrNone(curve, image_.envelopes), "no such envelope"); }
    void RequireCurve(const AgCurveValue& parameter) { RequireCurve(parameter.curve); }
    void RequireCurve(const AgCurveRange& range) { RequireCurves(range.min, range.max); }
    void RequireCurve(const AgCurveVec3& parameter) { RequireCurveGroup(parameter.curves); }
    void RequireCurve(const AgCurveVec4& parameter) { RequireCurveGroup(parameter.curves); }

    /// The others are not looked at unless the first one is set.
    void RequireCurveGroup(std::span<const std::int32_t> curves) {
        if (curves.front() < 0) return;
        for (const std::int32_t curve : curves) RequireCurve(curve);
    }

    template <typename... Parameters>
    void RequireCurves(const Parameters&... parameters) {
        (RequireCurve(parameters), ...);
    }

    bool RequireCurveRun(std::int64_t first, std::int32_t count) {
        return first >= 0 && Require(IsIndex(first + count - 1, image_.envelopes), "no such run of envelopes");
    }

    void CheckEnvelope(const AgEnvelope& envelope) {
        for (const AgKey& key : envelope.keys) Require(std::isfinite(key.time), "a key has no time");
    }

    void CheckNode(const AgNodeRecord& node) {
        RequireNodeOrNone(node.parent);
        // Only the first track is ever played.
        if (!node.tracks.empty()) CheckTrack(node.tracks.front());
    }

    void CheckTrack(const AgTrack& track) {
        RequireCurves(track.position[0], track.position[1], track.position[2], track.transparency);
        if (!track.QuaternionForm()) {
            for (const std::int32_t curve : track.rotation) RequireCurve(curve);
            for (const std::int32_t curve : track.scale) RequireCurve(curve);
            return;
        }
        RequireCurveRun(track.scale[0], AgTrack::kScaleGroupEnvelopes);
        if (!RequireCurveRun(track.rotation[0], AgTrack::kQuaternionEnvelopes)) return;

        const AgEnvelopes quaternion =
            AgEnvelopes(image_.envelopes).subspan(track.rotation[0], AgTrack::kQuaternionEnvelopes);
        const std::size_t keyCount = quaternion.front().keys.size();
        for (const AgEnvelope& component : quaternion) {
            Require(keyCount > 0 && component.keys.size() >= keyCount, "the rotation lacks keys");
        }
    }

    /// Walks up from every node, marking the way with that node's number; meeting the own mark closes a cycle.
    void CheckAncestry() {
        std::vector<std::optional<std::size_t>> marks(image_.nodes.size());
        for (index_ = 0; index_ < marks.size(); ++index_) {
            auto node = static_cast<std::int32_t>(index_);
            for (; node >= 0 && !marks[node]; node = image_.nodes[node].parent) marks[node] = index_;
            Require(node < 0 || marks[node] != index_, "its parents form a cycle");
        }
    }

    void CheckTexture(const AgModelTexture& texture) {
        Require(!texture.Animated() || texture.frameCount > 0, "an animation without frames");
    }

    void CheckMaterial(const AgMaterialRecord& material) {
        RequireCurves(material.colour, material.emissive, material.diffuse, material.specular);
        for (const AgMaterialLayer& layer : material.layers) {
            Require(IsIndexOrNone(layer.texture, image_.textures), "no such texture");
        }
    }

    void CheckMesh(const AgMeshRecord& mesh) {
        RequireNodeOrNone(mesh.node);
        CheckFaces(mesh);
        Require(AllBelow(mesh.unboundFaces, mesh.faces.size()), "no such unbound face");
        for (const AgBoneGroup& bone : mesh.bones) {
            Require(IsIndex(bone.node, image_.nodes), "a bone has no node");
            CheckBlendGroup(mesh, bone);
        }
        for (const AgBlendGroup& group : mesh.blendGroups) CheckBlendGroup(mesh, group);
        for (const AgMorphTarget& target : mesh.morphTargets) CheckMorphTarget(mesh, target);
        for (const AgMorphChannel& channel : mesh.morphChannels) {
            if (!Require(!channel.entries.empty(), "an empty morph channel")) continue;
            RequireCurve(channel.entries.front().weight);
            Require(IsIndex(channel.entries.front().target, mesh.morphTargets), "no such morph target");
        }
        for (const AgVertexList& list : mesh.vertexLists) {
            for (const AgCorners& corners : list.triangles) {
                Require(AllBelow(corners, list.vertices.size()), "no such vertex in a vertex list");
            }
        }
    }

    /// The first face of a material settles the vertex format, so the later ones must supply what it has.
    void CheckFaces(const AgMeshRecord& mesh) {
        const bool framesStored = std::ranges::any_of(mesh.faces, &AgFace::HasTangents);
        std::vector<const AgFace*> firstFaces(image_.materials.size());
        for (const AgFace& face : mesh.faces) {
            if (!Require(IsIndex(face.material, image_.materials), "no such material") || !CheckFace(mesh, face))
                return;

            const AgFace*& first = firstFaces[face.material];
            if (!first) first = &face;
            Require(face.TexCoordSets() >= first->TexCoordSets() && face.HasColours() == first->HasColours(),
                    "the faces of a material differ in their index sets");
            CheckBumpSets(face, framesStored);
        }
    }

    bool CheckFace(const AgMeshRecord& mesh, const AgFace& face) {
        Require(AllBelow(face.positions, mesh.positions.size()), "no such position");
        Require(AllBelow(face.normals, mesh.normals.size()), "no such normal");
        const AgFaceBlend mostWeights = mesh.Skinned() ? AgFaceBlend::ThreeWeights : AgFaceBlend::None;
        Require(face.blend <= mostWeights || !face.Drawn(), "a face has weights that no bones supply");
        if (!Require(face.setCount <= AgFace::kMaxSets && face.TexCoordSets() >= 0, "a bad count of index sets")) {
            return false;
        }
        for (int set = 0; set < face.setCount; ++set) {
            const bool intoColours = face.HasColours() && set == face.TexCoordSets() && !mesh.colours.empty();
            Require(AllBelow(face.sets[set], intoColours ? mesh.colours.size() : mesh.vectors.size()),
                    "no such vector or colour");
        }
        return true;
    }

    /// Tangent frames are either stored for all bump faces of a mesh, or made for all of them later.
    void CheckBumpSets(const AgFace& face, bool framesStored) {
        const AgMaterialRecord& material = image_.materials[face.material];
        const std::int32_t bump = agFindTableIndex(material, AgLayerKind::Bump);
        if (bump < 0) return;
        if (framesStored) {
            Require(face.HasTangents(), "a bump face lacks its tangent frame");
        } else {
            Require(material.layers[bump].Set() < face.TexCoordSets(), "a bump face lacks its texture coordinates");
            Require(face.setCount <= AgFace::kMaxSets - AgFace::kTangentSets, "no room for a tangent frame");
        }
    }

    void CheckBlendGroup(const AgMeshRecord& mesh, const AgBlendGroup& group) {
        if (!Require(group.boneCount >= 0 && group.boneCount <= std::ssize(group.boneIndices), "too many bones"))
            return;
        for (const std::int32_t bone : std::span(group.boneIndices).first(group.boneCount)) {
            Require(IsIndex(bone, mesh.bones) && bone <= kMaxBoneIndex, "no such bone");
        }
        if (!Require(AllBelow(group.faces, mesh.faces.size()), "no such face in a bone group")) return;
        for (const std::uint16_t face : group.faces) {
            Require(group.boneCount == 0 || mesh.faces[face].blend == AgFaceBlend::NotDrawn ||
                        AllBelow(mesh.faces[face].positions, group.weights.size()),
                    "a position has no weights");
        }
    }

    void CheckMorphTarget(const AgMeshRecord& mesh, const AgMorphTarget& target) {
        Require(target.vertexMap.size() >= mesh.positions.size(), "a morph target's map is too short");
        const std::size_t entries = std::min(target.positions.size(), target.normals.size());
        for (const std::uint16_t entry : target.vertexMap) {
            Require(entry == AgMorphTarget::kUnmoved || entry < entries, "no such morph vertex");
        }
    }

    void CheckSourceTable(const AgMeshSourceTable& table) {
        if (!Require(index_ < image_.meshes.size(), "no mesh belongs to it")) return;
        const AgMeshRecord& mesh = image_.meshes[index_];
        if (!Require(table.groupsA.size() <= mesh.bones.size() && table.groupsB.size() <= mesh.blendGroups.size(),
                     "no such bone group")) {
            return;
        }
        CheckSources(mesh, table.sources, mesh.bones.size() + 1);
        for (std::size_t i = 0; i < table.groupsA.size(); ++i) {
            CheckSources(mesh, table.groupsA[i], mesh.bones[i].boneCount);
        }
        for (std::size_t i = 0; i < table.groupsB.size(); ++i) {
            CheckSources(mesh, table.groupsB[i], mesh.blendGroups[i].boneCount);
        }
    }

    void CheckSources(const AgMeshRecord& mesh, const AgMeshSourceList& sources, std::size_t matrixCount) {
        for (const AgMeshSource& source : sources) {
            Require(matrixCount > 0, "a group has no bones");
            Require(IsIndex(source.materialIndex, image_.materials), "no such material");
            Require(AllBelow(source.indices, source.positionIndices.size()), "no such vertex");
            for (const AgMorphTarget& target : mesh.morphTargets) {
                Require(AllBelow(source.positionIndices, target.vertexMap.size()), "a morph target's map is too short");
            }
            if (Require(
                    vertex_format::PositionBlockSize(source.format) > 0 && source.stride >= agVertexSize(source.format),
                    "the vertices do not hold their format")) {
                CheckPaletteIndices(source, matrixCount);
            }
        }
    }

    void CheckPaletteIndices(const AgMeshSource& source, std::size_t matrixCount) {
        using PackedIndices = std::array<std::uint8_t, 4>;
        if (!(source.format & vertex_format::kPackedIndices) || vertex_format::BlendValueCount(source.format) == 0) {
            return;
        }
        const std::size_t offset = vertex_format::PositionBlockSize(source.format) - sizeof(PackedIndices);
        for (int i = 0; i < source.VertexCount(); ++i) {
            Require(AllBelow(vertex_format::Load<PackedIndices>(source.Vertex(i) + offset), matrixCount),
                    "no such bone");
        }
    }

    void CheckLight(const AgLightRecord& light) {
        RequireNodeOrNone(light.node);
        RequireCurves(light.intensity, light.range, light.colour);
    }

    void CheckCamera(const AgCameraRecord& camera) {
        RequireNodeOrNone(camera.node);
        RequireNodeOrNone(camera.target);
        RequireCurves(camera.parameter, camera.lens);
    }

    void CheckEmitter(const AgEmitterRecord& e) {
        RequireNodeOrNone(e.node);
        Require(IsIndexOrNone(e.material, image_.materials), "no such material");
        RequireCurves(e.shapeScale, e.scale, e.offset, e.emissionRate, e.startDirection, e.speed, e.spread, e.lifetime,
                      e.mass, e.size, e.particleValue, e.force, e.forceStrength, e.colour, e.transparency, e.fadeIn,
                      e.fadeOutStart, e.textureFrameRate, e.startAngle, e.angularSpeed, e.trailCount, e.trailSpacing,
                      e.planeAngles);
        if (e.useSizeOverLife) RequireCurve(e.sizeOverLife);
        if (e.useColourOverLife) RequireCurve(e.colourOverLife);
        if (e.meshCollision) RequireCurves(e.restitution, e.friction);
        if (e.useSpriteSheet) {
            const AgSpriteSheet& sheet = e.spriteSheet;
            Require(sheet.width > 0 && sheet.height > 0 && sheet.columns > 0, "an empty sprite sheet");
        }
        if (e.UsesShapeMesh() && Require(IsIndex(e.shapeMesh, image_.meshes), "no such shape mesh")) {
            const std::vector<AgVertexList>& lists = image_.meshes[e.shapeMesh].vertexLists;
            Require(!lists.empty() && !lists.front().triangles.empty(), "the shape mesh has no triangles");
        }
    }

    const AgModelImage& image_;
    std::string_view kind_;
    std::size_t index_ = 0;
    std::optional<std::string> fault_;
};

}  // namespace

std::optional<std::string> agFindModelFault(const AgModelImage& image) {
    return ModelChecker(image).Run();
}
