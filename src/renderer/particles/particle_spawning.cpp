#include <cmath>

#include "core/util/geometry.h"
#include "core/util/random.h"
#include "renderer/model/orientation.h"
#include "renderer/objects/mesh_set.h"
#include "renderer/objects/model_instance.h"
#include "renderer/objects/node.h"
#include "renderer/particles/particle_steps.h"

namespace {

/// Keeps a file with a wild rate or trail count from taking all memory.
constexpr std::size_t kMaxParticles = 1 << 16;

/// Not `Rand`, from which the game's rules draw: how many particles are born depends on the frame rate.
RandomGenerator gRandom;

float Uniform(float from, float to) {
    return Mix(from, to, agRandom01());
}

float Uniform(EmitterRange range) {
    return Uniform(range.min, range.max);
}

Vec3 Between(const Vec3& from, const Vec3& to) {
    return Mix(from, to, agRandom01());
}

int RandomCorner() {
    int corner = 0;
    do corner = gRandom.Next() & 3;
    while (corner == 3);
    return corner;
}

/// From the x-y plane into the plane that faces `direction`.
Vec3 Tilted(const Vec3& v, const Vec4& direction) {
    return TransformDirection(v, InverseRigid(agBuildOrientationFromDirection(direction.Xyz())));
}

Vec3 PointOnTriangle(AgEmitterShape shape, const std::array<Vec3, 3>& corners) {
    if (shape == AgEmitterShape::MeshFaces) return Between(corners[2], Between(corners[1], corners[0]));
    const int k = RandomCorner();
    return shape == AgEmitterShape::MeshVertices ? corners[k] : Between(corners[(k + 1) % 3], corners[k]);
}

void PlaceOnMesh(Particle& particle, const Emitter& emitter, float speed) {
    const AgEmitterRecord& definition = *emitter.definition;
    const AgMeshRecord& mesh = emitter.instance->meshSet->image->meshes[definition.shapeMesh];
    const Mat4& world = (mesh.node >= 0 ? emitter.instance->nodes[mesh.node] : emitter.node)->world;
    const auto& [vertices, triangles] = mesh.vertexLists.front();

    const auto pick = static_cast<std::size_t>(agRandom01() * static_cast<float>(triangles.size()));
    const AgCorners& triangle = triangles[std::min(pick, triangles.size() - 1)];
    const std::array corners{vertices[triangle[0]], vertices[triangle[1]], vertices[triangle[2]]};
    particle.position = TransformPoint(PointOnTriangle(definition.shape, corners), world);
    if (!definition.velocityFromShape) return;

    constexpr float kLiftOff = 1.1f;  // In radii, so that it does not start out touching the mesh.
    particle.velocity = TransformDirection(agTriangleNormal(corners[0], corners[1], corners[2]) * speed, world);
    particle.position += Normalized(particle.velocity) * (particle.size * kLiftOff);
}

void Place(Particle& particle, const Emitter& emitter, float speed) {
    if (emitter.definition->UsesShapeMesh()) return PlaceOnMesh(particle, emitter, speed);

    const Mat4& world = emitter.node->world;
    const Vec4& first = emitter.shapeVectors[AgEmitterRecord::kShapeFirst];
    const Vec4& second = emitter.shapeVectors[AgEmitterRecord::kShapeSecond];
    Vec3 local = emitter.offset;
    switch (emitter.definition->shape) {
        case AgEmitterShape::Segment: local = Between(first.Xyz(), second.Xyz()); break;
        case AgEmitterShape::Disc: {
            const Vec3 outwards = Mat4::RotationZ(Uniform(-kPi, kPi))[1].Xyz();
            local += Tilted(outwards * Uniform(second.y, second.x), first);
            break;
        }
        case AgEmitterShape::Rectangle:
            local += Tilted({Uniform(first.x, second.x), Uniform(first.y, second.y), 0},
                            emitter.shapeVectors[AgEmitterRecord::kShapeTilt]);
            break;
        case AgEmitterShape::Sphere: {
            const Vec3 outwards = agBuildRotationXYZ({Uniform(-kPi, kPi), Uniform(-kPi, kPi), 0})[1].Xyz();
            const Vec3 fromCentre = outwards * Uniform(second.y, second.x);
            local += fromCentre;
            if (emitter.definition->velocityFromShape)
                particle.velocity = TransformDirection(Normalized(fromCentre) * speed, world);
            break;
        }
        default: break;
    }
    particle.position = TransformPoint(local, world);
}

Particle NewParticle(const Emitter& emitter) {
    const EmitterValues& values = emitter.values;
    Particle particle{.mass = Uniform(values.mass),
                      .size = Uniform(values.size),
                      .lifetime = Uniform(values.lifetime),
                      .colour = values.colour,
                      .angle = Uniform(emitter.startAngle),
                      .angularSpeed = Uniform(emitter.angularSpeed),
                      .restitution = Uniform(emitter.restitution),
                      .friction = Uniform(emitter.friction)};
    const float speed = Uniform(values.speed);
    particle.velocity = TransformDirection(emitter.startDirection * speed, emitter.node->world);
    Place(particle, emitter, speed);

    const Vec3 spread{Uniform(values.spread), Uniform(values.spread), Uniform(values.spread)};
    particle.velocity = TransformDirection(particle.velocity, agBuildRotationXYZ(spread));
    particle.previousPosition = particle.position;
    return particle;
}

void SpawnWithTrail(Emitter& emitter) {
    const Particle head = NewParticle(emitter);
    Particle* leader = &emitter.particles.emplace_front(head);
    for (int i = 1; i <= emitter.trailCount && emitter.particles.size() < kMaxParticles; ++i) {
        leader = leader->nextInTrail = &emitter.particles.emplace_front(head);
        leader->followsAnother = true;
        leader->trailDelay = static_cast<float>(i) * emitter.trailSpacing;
    }
}

}  // namespace

float agRandom01() {
    return static_cast<float>(gRandom.Next()) / kRandMax;
}

void agSpawnParticles(Emitter& emitter, float dt) {
    const float rate = emitter.values.emissionRate;
    const float due = dt * rate;
    // Each whole particle due is certain; the fraction left over, down to none at all, is the chance of one more.
    // A negative rate has a single chance, taken whenever the emitter has no particle left.
    const float chances = rate >= 0 ? std::floor(due) + 1 : 1;
    for (float i = 0; i < chances && emitter.particles.size() < kMaxParticles; ++i) {
        const bool drawn = agRandom01() <= due - i;
        if (drawn || (rate < 0 && emitter.particles.empty())) SpawnWithTrail(emitter);
    }
}
