#include "renderer/particles/emitter.h"

#include <algorithm>

#include "renderer/objects/mesh_set.h"
#include "renderer/objects/model_instance.h"

namespace {

/// Evaluates parameters at one time.
struct Sampler {
    AgEnvelopes envelopes;
    float time;

    float operator()(AgCurveValue& parameter) const { return agEvalCurveValue(parameter, envelopes, time); }
    Vec4 operator()(AgCurveVec4& parameter) const { return agEvalCurveVec4(parameter, envelopes, time); }
    EmitterRange operator()(AgCurveRange& range, float scale = 1) const {
        return {(*this)(range.min) * scale, (*this)(range.max) * scale};
    }
};

EmitterRange Times(EmitterRange a, EmitterRange b) {
    return {a.min * b.min, a.max * b.max};
}

EmitterValues Times(const EmitterValues& a, const EmitterValues& b) {
    return {a.forceStrength * b.forceStrength,
            a.particleValue * b.particleValue,
            a.textureFrameRate * b.textureFrameRate,
            a.emissionRate * b.emissionRate,
            Times(a.speed, b.speed),
            Times(a.spread, b.spread),
            Times(a.lifetime, b.lifetime),
            Times(a.mass, b.mass),
            Times(a.size, b.size),
            Times(a.colour, b.colour)};
}

/// Scales the vectors that are lengths for this shape; the others are directions.
void ScaleShape(std::array<Vec4, 8>& vectors, AgEmitterShape shape, float scale) {
    using enum AgEmitterShape;
    if (shape == Segment || shape == Rectangle) vectors[AgEmitterRecord::kShapeFirst] *= scale;
    if (shape >= Segment && shape <= Sphere) vectors[AgEmitterRecord::kShapeSecond] *= scale;
    vectors[AgEmitterRecord::kBoundsMin] *= scale;
    vectors[AgEmitterRecord::kBoundsMax] *= scale;
}

Vec4 SampleColour(const Emitter& emitter, const Sampler& sample) {
    Vec4 colour = sample(emitter.definition->colour) * 255.0f;
    const AgMaterialLayer* layer = agEmitterLayer(emitter);
    if (layer && layer->particleBlend <= AgParticleBlend::Darken) colour.w = 255.0f;
    return colour;
}

void SampleValues(Emitter& emitter, const Sampler& sample, float scale) {
    AgEmitterRecord& d = *emitter.definition;
    const float ownersStrength = emitter.values.forceStrength;
    emitter.values = Times({.forceStrength = sample(d.forceStrength) * scale,
                            .particleValue = sample(d.particleValue),
                            .textureFrameRate = sample(d.textureFrameRate),
                            .emissionRate = sample(d.emissionRate),
                            .speed = sample(d.speed, scale),
                            .spread = sample(d.spread),
                            .lifetime = sample(d.lifetime),
                            .mass = sample(d.mass),
                            .size = sample(d.size, scale),
                            .colour = SampleColour(emitter, sample)},
                           emitter.multipliers);
    if (!agTestEmitterFlag(emitter, EmitterFlag::ForceStrength)) emitter.values.forceStrength = ownersStrength;
}

void SampleCollision(Emitter& emitter, const Sampler& sample) {
    AgEmitterRecord& d = *emitter.definition;
    emitter.restitution = sample(d.restitution);
    emitter.friction = sample(d.friction);
    if (emitter.collisionInstance == emitter.instance) emitter.collisionMeshMask = d.collisionMeshMask;
}

}  // namespace

void agSetEmitterFlag(Emitter& emitter, EmitterFlag flag, bool on) {
    const std::uint32_t bit = 1U << static_cast<int>(flag);
    emitter.parameterFlags = on ? emitter.parameterFlags | bit : emitter.parameterFlags & ~bit;
}

bool agTestEmitterFlag(const Emitter& emitter, EmitterFlag flag) {
    return emitter.parameterFlags >> static_cast<int>(flag) & 1U;
}

void agBindEmitterCollision(Emitter& emitter, AgModel& instance) {
    emitter.collisionInstance = &instance;
    emitter.sparseCollision = true;
    emitter.collisionMeshMask = ~0U;
}

const AgMaterialLayer* agEmitterLayer(const Emitter& emitter) {
    if (emitter.definition->material < 0) return nullptr;
    const auto& layers = emitter.instance->meshSet->image->materials[emitter.definition->material].layers;
    return layers.empty() ? nullptr : &layers.front();
}

void agSampleEmitter(Emitter& emitter) {
    AgEmitterRecord& d = *emitter.definition;
    const Sampler sample{emitter.instance->meshSet->image->envelopes, emitter.instance->time};
    const float scale = sample(d.scale) * emitter.scaleFactor;

    if (emitter.shapeFromDefinition) {
        emitter.shapeVectors = d.shapeVectors;
        ScaleShape(emitter.shapeVectors, d.shape, scale * sample(d.shapeScale));
    }
    if (agTestEmitterFlag(emitter, EmitterFlag::ForceVector)) {
        emitter.forceVector = sample(d.force).Xyz() * (d.forceMode == AgForceMode::Attract ? scale : 1.0f);
    }
    SampleValues(emitter, sample, scale);
    emitter.offset = sample(d.offset).Xyz() * scale;
    emitter.startDirection = sample(d.startDirection).Xyz();
    emitter.transparency = std::clamp(sample(d.transparency), 0.0f, 1.0f);
    emitter.fadeOutStart = sample(d.fadeOutStart);
    emitter.fadeIn = sample(d.fadeIn);
    emitter.startAngle = sample(d.startAngle);
    emitter.angularSpeed = sample(d.angularSpeed);
    emitter.trailCount = agTruncate(sample(d.trailCount));
    emitter.trailSpacing = sample(d.trailSpacing);
    emitter.planeAngles = sample(d.planeAngles).Xyz();
    if (d.meshCollision) SampleCollision(emitter, sample);
}
