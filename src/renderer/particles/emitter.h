#pragma once

#include <list>

#include "renderer/model/model_image.h"
#include "renderer/particles/particle.h"

struct AgModel;
struct AgNode;

/// Each particle draws its own value from between the two ends.
struct EmitterRange {
    float min = 0;
    float max = 0;
};

/// The values that the emitter's owner can scale.
struct EmitterValues {
    float forceStrength;
    float particleValue;
    float textureFrameRate;
    float emissionRate;
    EmitterRange speed, spread, lifetime, mass, size;
    Vec4 colour;  ///< 0..255.
};

/// The bits of `Emitter::parameterFlags`. A cleared one leaves that value to the owner.
enum class EmitterFlag : int { ForceStrength = 0, ForceVector = 20 };

/// A source of particles in a model instance. Particles are for the eye only, and have random numbers of their own.
struct Emitter {
    static constexpr std::size_t kMaxPlanes = 8;

    Emitter(AgEmitterRecord& record, AgModel& owner)
        : definition(&record), instance(&owner), collisionInstance(&owner) {}

    /// Where its particles stay, in the node's space.
    AgBounds Bounds() const {
        return {shapeVectors[AgEmitterRecord::kBoundsMin].Xyz(), shapeVectors[AgEmitterRecord::kBoundsMax].Xyz()};
    }
    void SetBounds(const AgBounds& bounds) {
        shapeVectors[AgEmitterRecord::kBoundsMin] = Vec4::From(bounds.min, 1);
        shapeVectors[AgEmitterRecord::kBoundsMax] = Vec4::From(bounds.max, 1);
    }

    AgEmitterRecord* definition;
    AgModel* instance;
    AgNode* node = nullptr;
    std::list<Particle> particles;  ///< The newest first, until they are sorted.

    // For the owner to write.
    EmitterValues multipliers{1, 1, 1, 1, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1, 1, 1}};
    float scaleFactor = 1;  ///< Of every length.
    std::uint32_t parameterFlags = ~0U;
    bool shapeFromDefinition = true;  ///< Otherwise `shapeVectors`, and so the bounds, are the owner's.
    /// Particles bounce off these: xyz . p + w = 0 in world space, with xyz towards the free side.
    std::vector<Vec4> planes;
    AgModel* collisionInstance;   ///< Whose meshes the particles can meet. It must outlive the emitter.
    bool sparseCollision = true;  ///< A particle is tested only once it has gone as far as the nearest mesh was.
    std::uint32_t collisionMeshMask = ~0U;

    // Sampled from the definition in every frame.
    EmitterValues values{
        10, 0.98f, 0.5f, 0.25f, {100, 400}, {-0.1f, 0.1f}, {150, 200}, {0.3f, 0.7f}, {1, 1}, {128, 128, 128, 32}};
    std::array<Vec4, 8> shapeVectors = definition->shapeVectors;
    Vec3 startDirection{-0.5f, 0.5f, 0.5f};
    Vec3 offset;
    Vec3 forceVector{0, -1, 0};
    float transparency = 0;
    float fadeOutStart = 0.9f;
    float fadeIn = 0;
    EmitterRange startAngle, angularSpeed, restitution, friction;
    int trailCount = 0;
    float trailSpacing = 0;
    Vec3 planeAngles;
};

void agSetEmitterFlag(Emitter& emitter, EmitterFlag flag, bool on);
bool agTestEmitterFlag(const Emitter& emitter, EmitterFlag flag);

/// Lets the particles meet all meshes of that instance, with sparse testing.
void agBindEmitterCollision(Emitter& emitter, AgModel& instance);

/// The first layer of the definition's material; null when there is none.
const AgMaterialLayer* agEmitterLayer(const Emitter& emitter);

/// Evaluates the definition at the instance's time.
void agSampleEmitter(Emitter& emitter);

inline void agFreeEmitterParticles(Emitter& emitter) {
    emitter.particles.clear();
}

/// Samples the definition, then spawns, moves, draws and ages the particles for one frame.
void agStepEmitter(Emitter& emitter);
