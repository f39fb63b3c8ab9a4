#include "content/world/arena/effects.h"

#include "content/formats/gsd/gsd_writer.h"
#include "content/formats/model/model_builder.h"
#include "content/synth/sound.h"
#include "content/world/arena/textures.h"
#include "core/util/geometry.h"

namespace content {
namespace {

using enum Waveform;

constexpr float kGravity = 9.81f / (30 * 30);
/// A curve over a particle's life runs to this frame, whatever the life's length.
constexpr float kLifeCurveEnd = 30;

constexpr Colour kEnergy = Rgb(0x20B4FF);
constexpr Colour kFire = Rgb(0xFF6410);
constexpr Colour kWhiteHot = Rgb(0xFFF2C8);
constexpr Colour kDust = Rgb(0xFFFFFA);

/// Particles that leave a ball around the effect's place in all directions. Times are in frames, speeds in units a
/// frame; speed, life and size are the most that a particle gets.
struct Burst {
    const char* texture = texture::kGlow;
    Colour colour;
    float count = 1;
    /// For how long particles appear.
    float duration = 3;
    float radius = 0.05f;
    float speed = 0;
    float life = 12;
    float size = 0.1f;
    /// Its size at the end of its life, as a multiple.
    float growth = 1;
    /// Downwards, or towards a point that the game sets.
    float pull = 0;
    AgForceMode forceMode = AgForceMode::Direction;
    /// Added to sunlit sand, every colour comes out white; so most particles cover what is behind them.
    AgParticleBlend blend = AgParticleBlend::Alpha;
};

struct Effect {
    const char* name;
    std::vector<Burst> bursts;
    /// A WAVE file, or nothing.
    Bytes sound;
};

void AddBurst(ModelBuilder& model, int node, const Burst& burst) {
    constexpr float kReach = 20;
    const float rate = burst.count / burst.duration;
    AgEmitterRecord emitter{
        .node = node,
        .material = model.AddMaterial(
            AgMaterialRecord{.layers = {{.texture = model.AddTexture(burst.texture), .particleBlend = burst.blend}}}),
        .drawKind = AgParticleDrawKind::RotatingQuads,
        .shape = AgEmitterShape::Sphere,
        .velocityFromShape = true,
        .emissionRate = {model.AddCurve(
            {{0, rate}, {burst.duration, rate}, {burst.duration + 0.1f, 0}, {burst.duration + burst.life, 0}})},
        .speed = AgCurveRange::Of(0.4f * burst.speed, burst.speed),
        .lifetime = AgCurveRange::Of(0.6f * burst.life, burst.life),
        // The lighter a particle, the sooner the air stops it.
        .mass = AgCurveRange::Of(0.12f, 0.2f),
        .size = AgCurveRange::Of(0.6f * burst.size, burst.size),
        .forceMode = burst.forceMode,
        .forceStrength = {.value = burst.pull},
        .colour = {.value = burst.colour},
        .fadeOutStart = {.value = 0.3f},
        .startAngle = AgCurveRange::Of(0, 2 * kPi),
        .angularSpeed = AgCurveRange::Of(0, 0.008f),
        .useSizeOverLife = true,
        .sizeOverLife = {
            model.AddCurve({{0, 1}, {kLifeCurveEnd / 3, (1 + 2 * burst.growth) / 3}, {kLifeCurveEnd, burst.growth}})}};
    emitter.shapeVectors[AgEmitterRecord::kShapeSecond] = {burst.radius, burst.radius / 2, 0, 0};
    model.AddEmitter(emitter, kReach);
}

Bytes EffectModel(const Effect& effect) {
    ModelBuilder model;
    const int node = model.AddNode(effect.name);
    for (const Burst& burst : effect.bursts) AddBurst(model, node, burst);
    return model.Write();
}

Burst Sparks(const Colour& colour, float count, float speed) {
    return {.texture = texture::kStar,
            .colour = colour,
            .count = count,
            .speed = speed,
            .life = 20,
            .size = 0.24f,
            .growth = 0.3f,
            .pull = kGravity};
}

Burst Shockwave(const Colour& colour, float size) {
    return {.texture = texture::kRing,
            .colour = colour,
            .count = 2,
            .duration = 2,
            .life = 9,
            .size = size / 5,
            .growth = 5,
            .blend = AgParticleBlend::Additive};
}

Burst Dust(float count, float size) {
    return {.texture = texture::kPuff,
            .colour = WithAlpha(kDust, 0.32f),
            .count = count,
            .radius = size,
            .speed = size / 5,
            .life = 22,
            .size = size,
            .growth = 2.2f,
            .pull = -0.001f};
}

Burst Drawn(float count, float radius, float size) {
    return {.texture = texture::kStar,
            .colour = kEnergy,
            .count = count,
            .duration = 14,
            .radius = radius,
            .life = 15,
            .size = size,
            .growth = 0.4f,
            .pull = 0.008f,
            .forceMode = AgForceMode::Attract};
}

Bytes Blow(float pitch) {
    return Sound{{.pitch = pitch, .endPitch = pitch / 4, .length = 0.28f},
                 {.waveform = Noise, .pitch = 3000, .endPitch = 400, .length = 0.16f, .level = 0.7f},
                 {.waveform = Square, .pitch = pitch * 3, .endPitch = pitch, .length = 0.07f, .level = 0.3f}}
        .Wav();
}

Bytes Chime() {
    Sound chime;
    float start = 0;
    for (const float pitch : {392.0f, 523.3f, 659.3f, 784.0f}) {
        chime.Add({.waveform = Triangle, .pitch = pitch, .start = start, .length = 0.55f});
        start += 0.07f;
    }
    return chime.Wav();
}

Bytes Crash() {
    Sound crash{{.pitch = 120, .endPitch = 35, .length = 0.6f},
                {.waveform = Noise, .pitch = 2600, .endPitch = 200, .length = 0.8f}};
    float start = 0.03f;
    for (const float pitch : {2100.0f, 1480.0f, 2640.0f, 1150.0f, 1860.0f, 930.0f}) {
        crash.Add({.waveform = Triangle, .pitch = pitch, .start = start, .length = 0.14f, .level = 0.3f});
        start += 0.065f;
    }
    return crash.Wav();
}

Sound Thump(float pitch) {
    return {{.pitch = pitch, .endPitch = pitch / 2, .length = 0.13f},
            {.waveform = Noise, .pitch = pitch * 6, .endPitch = pitch, .length = 0.07f, .level = 0.5f}};
}

/// In the order of the game's effect kinds.
std::vector<Effect> Effects() {
    // The game shows the throw at 0.15 of its size.
    constexpr float kThrowScale = 1 / 0.15f;
    const Sound hum{{.waveform = Triangle, .pitch = 220, .endPitch = 660, .length = 0.5f, .attack = 0.25f},
                    {.pitch = 333, .endPitch = 995, .length = 0.5f, .attack = 0.25f, .level = 0.5f}};
    const Sound whoosh{{.waveform = Noise, .pitch = 2400, .endPitch = 350, .length = 0.3f, .attack = 0.05f},
                       {.pitch = 520, .endPitch = 160, .length = 0.18f, .level = 0.6f}};
    return {
        {"pull_stream", {Drawn(50, 0.75f, 0.2f)}, hum.Wav(0.6f)},
        {"hand_sparks", {Drawn(10, 0.25f, 0.11f)}},
        {"monster_hit", {Sparks(kFire, 36, 0.3f), Shockwave(kFire, 1.6f)}, Blow(130)},
        {"player_hit", {Sparks(kFire, 28, 0.24f), Shockwave(kEnergy, 1.2f)}, Blow(220)},
        {"throw", {Shockwave(kEnergy, 0.9f * kThrowScale)}, whoosh.Wav()},
        {"monolith_appears",
         {{.texture = texture::kStar,
           .colour = kFire,
           .count = 50,
           .duration = 14,
           .radius = 1.2f,
           .speed = 0.01f,
           .life = 18,
           .size = 0.14f,
           .growth = 0.2f,
           .pull = -0.003f},
          Shockwave(kFire, 1.6f)},
         Chime()},
        {"monolith_breaks", {Sparks(kFire, 50, 0.2f), Shockwave(Shaded(kWhiteHot, 0.5f), 1.5f)}, Crash()},
        {"hand_glow", {{.colour = WithAlpha(kEnergy, 0.4f), .count = 4, .duration = 14, .size = 0.4f, .growth = 0.5f}}},
        {"heavy_dust", {Dust(7, 0.18f)}, Thump(80).Wav(0.8f)},
        {"light_dust", {Dust(5, 0.35f)}, Thump(140).Wav(0.5f)},
        {"unused", {}},
    };
}

}  // namespace

Bytes MakeEffects() {
    ZwsWriter file;
    for (const Effect& effect : Effects()) {
        ZwsEffect item{.name = effect.name,
                       .mesh = file.Add(ZwsMesh{.name = effect.name, .model = EffectModel(effect)})};
        if (!effect.sound.empty()) item.sound = file.Add(ZwsSound{.bank = WriteGsdBank({effect.sound})});
        file.Add(item);
    }
    return file.Finish();
}

ZwsIndex AddThump(ZwsWriter& file, float pitch) {
    const ZwsIndex sound = file.Add(ZwsSound{.bank = WriteGsdBank({Thump(pitch).Wav()})});
    return file.Add(ZwsEffect{.name = "thump", .sound = sound, .level = 2.0f});
}

}  // namespace content
