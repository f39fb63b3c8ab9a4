#include <algorithm>
#include <utility>

#include "core/util/geometry.h"
#include "renderer/core/renderer_state.h"
#include "renderer/model/orientation.h"
#include "renderer/objects/model_instance.h"
#include "renderer/objects/node.h"
#include "renderer/particles/particle_steps.h"

namespace {

constexpr float kDrag = 0.01f;
constexpr float kSpinFactor = 8.0f;
constexpr float kPlaneSlack = 0.001f;
constexpr float kPlaneBounce = 1.1f;
constexpr std::size_t kMaskBits = 32;

Vec3 ForceDirection(const Particle& particle, const Emitter& emitter) {
    if (emitter.definition->forceMode != AgForceMode::Attract) return emitter.forceVector;
    return Normalized(TransformPoint(emitter.forceVector, emitter.node->world) - particle.position);
}

void BounceOffPlane(Particle& particle, const Vec4& plane) {
    const Vec3 normal = plane.Xyz();
    const float before = Dot(normal, particle.previousPosition) + plane.w;
    const float after = Dot(normal, particle.position) + plane.w;
    if (before < -kPlaneSlack || after >= 0) return;

    agLinePlaneIntersect(particle.position, particle.previousPosition, particle.position, plane);
    particle.velocity += normal * (std::max(-Dot(particle.velocity, normal), 0.0f) * kPlaneBounce);
}

void CollideWithMeshes(Particle& particle, const Emitter& emitter, float travelled) {
    particle.freeDistance -= travelled;
    if (emitter.sparseCollision && particle.freeDistance > 0) return;

    particle.freeDistance = kNoMeshInReach;
    const std::vector<AgMeshObject*>& meshes = emitter.collisionInstance->meshes;
    for (std::size_t i = 0; i < std::min(meshes.size(), kMaskBits); ++i) {
        if (!(emitter.collisionMeshMask >> i & 1U)) continue;
        particle.freeDistance =
            std::min(particle.freeDistance, agCollideParticleWithMesh(particle, emitter, *meshes[i]));
    }
}

}  // namespace

void agMoveParticles(Emitter& emitter, float dt) {
    for (Particle& particle : emitter.particles) agMoveParticle(particle, emitter, dt);
}

void agMoveParticle(Particle& particle, const Emitter& emitter, float dt) {
    if (particle.trailDelay > 0) {
        particle.trailDelay -= dt;
        return;
    }
    particle.previousPosition = particle.position;
    particle.velocity += std::exchange(particle.velocityPush, {}) * dt;
    const Vec3 step = (particle.velocity + std::exchange(particle.displacementPush, {}) * dt) * dt;

    // The force accelerates all particles alike; the drag slows the light ones more.
    particle.velocity += ForceDirection(particle, emitter) * (emitter.values.forceStrength * dt);
    if (particle.mass != 0) particle.velocity -= step * (kDrag / particle.mass);
    particle.position += step;

    if (emitter.definition->drawKind == AgParticleDrawKind::RotatingQuads) {
        particle.angle += dt * particle.angularSpeed * kSpinFactor;
        if (particle.angle > 2 * kPi) particle.angle -= 2 * kPi;
    }
    for (std::size_t i = 0; i < std::min(emitter.planes.size(), Emitter::kMaxPlanes); ++i)
        BounceOffPlane(particle, emitter.planes[i]);
    if (emitter.definition->meshCollision) CollideWithMeshes(particle, emitter, Length(step));
}

void agAgeParticles(Emitter& emitter, float dt) {
    emitter.particles.remove_if([dt](Particle& particle) { return !agAgeParticle(particle, dt); });
    agState().particleCount += static_cast<int>(emitter.particles.size());
}

bool agAgeParticle(Particle& particle, float dt) {
    particle.age += dt;
    return particle.age < particle.lifetime;
}
