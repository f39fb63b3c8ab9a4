#pragma once

#include "renderer/particles/emitter.h"

struct AgMeshObject;

/// The steps of an emitter's frame. Each needs a sampled emitter on a node; `dt` is in frames of 1/30 s.

/// While its instance is hidden or its bounds are out of view, an emitter only moves and ages what it has.
void agUpdateEmitter(Emitter& emitter, float dt);
bool agEmitterCulled(const Emitter& emitter);

void agSpawnParticles(Emitter& emitter, float dt);
/// 0..1, both included.
float agRandom01();

void agMoveParticles(Emitter& emitter, float dt);
void agMoveParticle(Particle& particle, const Emitter& emitter, float dt);

/// Removes the dead, and adds the rest to the renderer's count.
void agAgeParticles(Emitter& emitter, float dt);
/// True while it lives.
bool agAgeParticle(Particle& particle, float dt);

/// Adds to the particle's pushes where it touches the mesh's first vertex list. The result is how far it can go
/// without meeting that, as far as this test can tell.
float agCollideParticleWithMesh(Particle& particle, const Emitter& emitter, const AgMeshObject& mesh);
inline constexpr float kNoMeshInReach = 1e38f;

inline Vec3 agTriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    return Normalized(Cross(b - a, c - a));
}

void agDrawEmitterParticles(Emitter& emitter);
/// The nearest first.
void agSortParticles(Emitter& emitter);
