#include <algorithm>

#include "core/util/math.h"
#include "renderer/objects/mesh_object.h"
#include "renderer/objects/node.h"
#include "renderer/particles/particle_steps.h"

namespace {

struct Push {
    Vec3 velocity;
    Vec3 displacement;
    bool any = false;
};

/// A particle's sphere against the triangles of one mesh, in the mesh's space. Faces outrank edges, and edges corners.
class SphereTest {
public:
    SphereTest(const Particle& particle, const Mat4& toLocal, AgCollisionCoefficients surface)
        : centre_(TransformPoint(particle.position, toLocal)),
          motion_(centre_ - TransformPoint(particle.previousPosition, toLocal)),
          radius_(particle.size),
          bounce_(surface.restitution * particle.restitution),
          friction_(surface.friction + particle.friction) {}

    /// Positive when the sphere lies outside.
    float GapTo(const AgBounds& box) const {
        const Vec3 below = box.min - centre_, above = centre_ - box.max;
        return std::max({below.x, below.y, below.z, above.x, above.y, above.z}) - radius_;
    }

    void AddTriangle(const std::array<Vec3, 3>& corners) {
        const Vec3 normal = agTriangleNormal(corners[0], corners[1], corners[2]);
        const float height = Dot(normal, centre_ - corners[0]);
        if (height >= radius_) return NoteGap(height);
        if (height < -radius_) return;

        std::array<float, 3> inside{};  // How far within each side, from corner i back to the one before it.
        for (int i = 0; i < 3; ++i) {
            const Vec3& from = corners[(i + 2) % 3];
            inside[i] = Dot(agTriangleNormal(from, corners[i], corners[i] - normal), centre_ - from);
        }
        if (std::ranges::min(inside) >= 0) return TouchFace(normal, height);
        if (face_.any || edge_.any) return;
        for (int i = 0; i < 3; ++i) {
            if (inside[i] < 0 && inside[i] >= -radius_) TouchSide(corners[(i + 2) % 3], corners[i]);
        }
    }

    Push Response(std::span<const Vec3> vertices) const {
        if (face_.any || edge_.any || !nearCorner_) return face_.any ? face_ : edge_;
        Push push;
        for (const Vec3& vertex : vertices) PushFrom(push, vertex);
        return push;
    }

    float NearestGap() const { return nearestGap_ == kNoMeshInReach ? 0 : nearestGap_; }

private:
    void NoteGap(float distance) { nearestGap_ = std::min(nearestGap_, distance - radius_); }

    void PushAlong(Push& push, const Vec3& normal, float depth) const {
        push.velocity += normal * ((1 + bounce_) * depth);
        push.displacement += normal * (std::max(1 - bounce_, 0.0f) * depth);
        push.any = true;
    }

    void PushFrom(Push& push, const Vec3& point) const {
        const float distance = Length(centre_ - point);
        if (distance < radius_) PushAlong(push, Normalized(centre_ - point), radius_ - distance);
    }

    void TouchFace(const Vec3& normal, float height) {
        NoteGap(height);
        const float depth = radius_ - height;
        PushAlong(face_, normal, depth);

        // Friction takes away from the sliding that was done below the surface.
        const float sinking = Dot(motion_, normal);
        if (friction_ <= 0 || sinking == 0) return;
        const Vec3 sliding = (motion_ - normal * sinking) * std::min(depth / std::abs(sinking), 1.0f);
        face_.velocity -= sliding * std::min(friction_ * 0.5f, 1.0f);
    }

    void TouchSide(const Vec3& from, const Vec3& to) {
        const float along = Dot(to - from, centre_ - from) / LengthSquared(to - from);
        if (along >= 0 && along <= 1) {
            const Vec3 nearest = Mix(from, to, along);
            NoteGap(Length(centre_ - nearest));
            PushFrom(edge_, nearest);
        } else if (Length(centre_ - (along < 0 ? from : to)) < radius_) {
            nearCorner_ = true;
        }
    }

    Vec3 centre_;
    Vec3 motion_;
    float radius_;
    float bounce_;
    float friction_;
    float nearestGap_ = kNoMeshInReach;
    Push face_;
    Push edge_;
    bool nearCorner_ = false;
};

}  // namespace

float agCollideParticleWithMesh(Particle& particle, const Emitter& emitter, const AgMeshObject& mesh) {
    if (!mesh.node || !mesh.record || mesh.record->vertexLists.empty()) return kNoMeshInReach;
    const Mat4& world = mesh.node->world;
    SphereTest test(particle, InverseRigid(world), mesh.record->collision.value_or(AgCollisionCoefficients{}));
    if (const float gap = test.GapTo(mesh.record->bounds); gap > 0) return emitter.sparseCollision ? gap : 0;

    const auto& [vertices, triangles] = mesh.record->vertexLists.front();
    for (const auto& [a, b, c] : triangles) test.AddTriangle({vertices[a], vertices[b], vertices[c]});

    const Push push = test.Response(vertices);
    particle.velocityPush += TransformDirection(push.velocity, world);
    particle.displacementPush += TransformDirection(push.displacement, world);
    return test.NearestGap();
}
