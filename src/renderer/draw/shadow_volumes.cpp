#include "renderer/draw/shadow_volumes.h"

#include <algorithm>

#include "renderer/core/renderer_state.h"
#include "renderer/draw/blend_presets.h"
#include "renderer/draw/bone_palette.h"
#include "renderer/draw/stage_setup.h"
#include "renderer/objects/mesh_set.h"
#include "renderer/parts/processor_skinning.h"
#include "renderer/shaders/shader_objects.h"

namespace {

constexpr float kVolumeLength = 40;
/// The least y of the direction toward the light, so that a low light does not throw endless shadows.
constexpr float kLowestLight = 0.4f;
constexpr gfx::Argb kShadowColour = 0x7F000000;

/// The faces that are turned away from the light, moved away from it, and the walls that their outline sweeps.
struct Volume {
    std::vector<Vec3> sides;
    std::vector<Vec3> cap;
};

/// Builds the volume of one mesh at a time. Its arrays keep their room from mesh to mesh.
class VolumeBuilder {
public:
    void Begin(const Vec3& toLight) {
        toLight_ = toLight;
        for (Volume* volume : {&inObject_, &inWorld_}) {
            volume->sides.clear();
            volume->cap.clear();
        }
    }

    void agShadowPart(const AgMeshPart& part, std::span<const Mat4> matrices, bool grouped) {
        const bool blended = vertex_format::PositionType(part.source->format) != vertex_format::kPosition;
        if (part.SkinnedThisFrame()) {
            ReadPositions(part);
            Extrude(inWorld_, part.source->indices, toLight_);
        } else if (grouped || blended) {
            agTransformPositions(positions_, *part.source, matrices);
            Extrude(inWorld_, part.source->indices, toLight_);
        } else {
            ReadPositions(part);
            Extrude(inObject_, part.source->indices, TransformDirection(toLight_, Inverse(matrices.front())));
        }
    }

    const Volume& InObjectSpace() const { return inObject_; }
    const Volume& InWorldSpace() const { return inWorld_; }

private:
    void ReadPositions(const AgMeshPart& part) {
        const gfx::ReadLock lock = part.vertexBuffer->Read();
        positions_.resize(part.vertexCount);
        for (int i = 0; i < part.vertexCount; ++i) {
            positions_[i] = vertex_format::Load<Vec3>(&lock.As<std::uint8_t>()[i * part.stride]);
        }
    }

    void Extrude(Volume& volume, std::span<const std::uint16_t> indices, const Vec3& toLight) {
        const Vec3 sweep = kVolumeLength * toLight;
        outline_.clear();
        for (; indices.size() >= 3; indices = indices.subspan(3)) {
            const Vec3 &p0 = positions_[indices[0]], &p1 = positions_[indices[1]], &p2 = positions_[indices[2]];
            const bool turnedAway = Dot(Cross(p2 - p1, p1 - p0), toLight) >= 0;
            if (!turnedAway) continue;
            for (int corner = 0; corner < 3; ++corner) {
                agToggleEdge(outline_, {indices[corner], indices[(corner + 1) % 3]});
            }
            volume.cap.insert(volume.cap.end(), {p0 - sweep, p1 - sweep, p2 - sweep});
        }
        for (const AgEdge& edge : outline_) {
            const Vec3 &a = positions_[edge.from], &b = positions_[edge.to];
            volume.sides.insert(volume.sides.end(), {a, b, a - sweep, b, b - sweep, a - sweep});
        }
    }

    Vec3 toLight_;
    Volume inObject_, inWorld_;
    std::vector<Vec3> positions_;
    std::vector<AgEdge> outline_;
};

void agBeginShadowVolumes(gfx::RenderState& state) {
    state.lighting.enabled = false;
    state.alphaTest.enabled = false;
    state.depth = {.test = true, .write = false, .compare = gfx::Compare::LessEqual};
    state.stencil = {.enabled = true, .pass = gfx::StencilOp::Increment, .reference = 1};
    state.shading = gfx::Shading::Flat;
    state.blend = {.enabled = true, .source = gfx::BlendFactor::Zero, .destination = gfx::BlendFactor::One};
    agSetVertexFormat(gfx::vertex::kPosition);
    agSetVertexProgram(nullptr);
}

void agEndShadowVolumes(gfx::RenderState& state) {
    state.cull = gfx::Cull::CounterClockwise;
    state.depth.write = true;
    state.stencil.enabled = false;
    state.blend.enabled = false;
    state.shading = gfx::Shading::Gouraud;
    state.lighting.enabled = true;
}

/// A pixel's count rises where its view ray enters a volume and falls where it leaves one, in front of the scene.
void agDrawShadowVolume(gfx::Device& device, const std::vector<Vec3>& triangles, const Mat4& world) {
    if (triangles.empty()) return;
    gfx::RenderState& state = device.State();
    state.world = world;
    state.stencil.pass = gfx::StencilOp::Increment;
    state.cull = gfx::Cull::CounterClockwise;
    device.DrawVertices(gfx::Primitive::TriangleList, triangles);
    state.stencil.pass = gfx::StencilOp::Decrement;
    state.cull = gfx::Cull::Clockwise;
    device.DrawVertices(gfx::Primitive::TriangleList, triangles);
}

void agShadowMeshObject(gfx::Device& device, const AgMeshObject& mesh, const Vec3& toLight) {
    static VolumeBuilder builder;
    const std::span<const AgMaterialRecord> materials = mesh.model->data->materials;
    const auto addParts = [&](const AgMeshPartList& parts, std::span<const Mat4> matrices, bool grouped) {
        for (const AgMeshPart& part : parts) {
            const int material = part.source->materialIndex;
            const bool cutOut =
                material < std::ssize(materials) && agFindTableIndex(materials[material], AgLayerKind::Alpha) >= 0;
            if (part.vertexBuffer && !cutOut) builder.agShadowPart(part, matrices, grouped);
        }
    };

    const AgBonePalette palette = agBuildBonePalette(mesh);
    builder.Begin(toLight);
    addParts(mesh.partTable->parts, palette, false);
    agForEachPartGroup(mesh, palette, [&](const AgMeshPartList& parts, std::span<const Mat4> matrices) {
        addParts(parts, matrices, true);
    });

    agDrawShadowVolume(device, builder.InObjectSpace().sides, palette.front());
    agDrawShadowVolume(device, builder.InObjectSpace().cap, palette.front());
    agDrawShadowVolume(device, builder.InWorldSpace().sides, Mat4::Identity());
    agDrawShadowVolume(device, builder.InWorldSpace().cap, Mat4::Identity());
}

Vec3 RaisedLight(const Vec3& toLight) {
    return toLight.y < kLowestLight ? Normalized({toLight.x, kLowestLight, toLight.z}) : toLight;
}

void ShadowModel(gfx::Device& device, const AgModel& model) {
    // What is not drawn throws no shadow.
    if (model.shadowKind != AgShadowKind::Volume || !model.node || model.drawFlags != 0) return;
    for (const AgMeshObject* mesh : model.meshes) {
        if (!mesh->record || !mesh->partTable || !agMeshHasSources(*mesh) || mesh->drawFlags != 0) continue;
        agShadowMeshObject(device, *mesh, RaisedLight(mesh->lightBlock.directions.front()));
    }
}

void agDarkenShadowedPixels(gfx::Device& device) {
    struct Vertex {
        Vec4 onScreen;
        gfx::Argb colour = kShadowColour;
    };
    const auto width = static_cast<float>(device.BackBuffer()->Width());
    const auto height = static_cast<float>(device.BackBuffer()->Height());
    const std::array<Vertex, 4> screen{
        {{{0, height, 0, 1}}, {{0, 0, 0, 1}}, {{width, height, 0, 1}}, {{width, 0, 0, 1}}}};

    gfx::RenderState& state = device.State();
    state.depth.test = false;
    state.stencil = {.enabled = true, .compare = gfx::Compare::NotEqual, .reference = 0};
    agBlendAlpha();
    agEndStagesAt(0);
    agSetVertexFormat(gfx::vertex::kScreenPosition | gfx::vertex::kDiffuse);
    device.DrawVertices(gfx::Primitive::TriangleStrip, screen);

    state.depth.test = true;
    state.stencil.enabled = false;
    agBlendOpaque();
}

}  // namespace

void agDrawShadowVolumes() {
    gfx::Device* device = agDevice();
    if (!device || agGetLightList().empty()) return;

    agBeginShadowVolumes(device->State());
    for (const AgMeshSet* meshSet : agGetMeshSetList()) {
        for (const AgModel* model : meshSet->instances) ShadowModel(*device, *model);
    }
    agEndShadowVolumes(device->State());
    agDarkenShadowedPixels(*device);
}

void agToggleEdge(std::vector<AgEdge>& edges, AgEdge edge) {
    const auto reverse = std::ranges::find(edges, AgEdge{edge.to, edge.from});
    if (reverse == edges.end()) {
        edges.push_back(edge);
    } else {
        *reverse = edges.back();
        edges.pop_back();
    }
}
