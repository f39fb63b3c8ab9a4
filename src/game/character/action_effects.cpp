#include "game/character/action_effects.h"

#include <algorithm>
#include <cmath>

#include "physics/game/catching.h"
#include "physics/game/data_mng.h"
#include "physics/game/members.h"
#include "physics/game/object_records.h"
#include "physics/game/stage_access.h"
#include "physics/scene/scene.h"
#include "renderer/objects/model_instance.h"
#include "renderer/particles/emitter.h"
#include "renderer/post/post_effect.h"

namespace {

constexpr float kTrailInterval = 0.5f;

/// Null for null, and for an effect without particles.
Emitter* FirstEmitter(const EffectInstance* effect) {
    const AgModel* const model = effect && effect->GetSimplex() ? effect->GetSimplex()->GetModel() : nullptr;
    return model && !model->emitters.empty() ? model->emitters.front() : nullptr;
}

/// `offset` leads from the effect to where its particles are drawn.
void DrawParticlesTo(Emitter& emitter, const Vec3& offset) {
    agSetEmitterFlag(emitter, EmitterFlag::ForceVector, false);
    emitter.forceVector = PhysToRenderPosition(offset);
}

/// The stream starts a little way in from the pulled object.
Vec3 StreamStart(const Vec3& hands, const Vec3& object) {
    return object + 0.4f * (hands - object);
}

}  // namespace

void ActionEffects::Trail(const ObjectElement& doll, const Vec3& from, const Vec3& to, float dt) {
    constexpr Vec3 kFlashColour{2.0f, 2.0f, 4.0f};
    constexpr float kFlashRange = 40.0f;
    constexpr float kFlashSeconds = 1.0f;

    timer_ += dt;
    if (timer_ < kTrailInterval) return;
    timer_ = std::fmod(timer_, kTrailInterval);

    if (SpawnStream(from, to)) {
        const Vec3 hands = PhysToRenderPosition(from);
        const Vec3 axis = PhysToRenderPosition(StreamStart(from, to) - from);
        FindStageEffects()->StartFlash(hands, kFlashColour, kFlashRange, kFlashSeconds, FlashMode::FullFirstFrame);
        Spawn(EffectKind::HandGlow, from);
        if (PostEffect* const post = FindPostEffect()) post->AddQuadLayer(PhysToRenderPosition(to), axis, hands, axis);
    }
    SpawnSparks(doll, Normalized(to - from));
}

void ActionEffects::Update(const ObjectElement& doll, bool pulling) {
    Scene* const scene = FindStageScene();
    std::erase_if(running_, [&](EffectId id) { return !scene || !scene->Effects().Find(id); });
    if (pulling) return;

    for (const EffectId id : running_) {
        const EffectInstance* const effect = scene->Effects().Find(id);
        if (Emitter* const emitter = FirstEmitter(effect)) {
            emitter->forceVector =
                PhysToRenderPosition(ComputeCatchCenter(doll, /*single=*/true) - effect->GetPosition());
        }
    }
}

EffectInstance* ActionEffects::Spawn(EffectKind kind, const Vec3& position) {
    wqEffect* const effects = FindStageEffects();
    EffectInstance* const effect = effects ? effects->Spawn(kind, position, 1.0f, /*shaded=*/false) : nullptr;
    if (effect) running_.push_back(effect->GetId());
    return effect;
}

bool ActionEffects::SpawnStream(const Vec3& from, const Vec3& to) {
    constexpr float kRadius = 0.75f;
    constexpr Vec3 kEverywhere{1000.0f, 1000.0f, 1000.0f};

    const Vec3 start = StreamStart(from, to);
    const EffectInstance* const stream = Spawn(EffectKind::PullStream, start);
    if (Emitter* const emitter = FirstEmitter(stream)) {
        DrawParticlesTo(*emitter, from - start);
        agSetEmitterFlag(*emitter, EmitterFlag::ForceStrength, false);
        emitter->values.forceStrength = std::min(0.2f * Length(start - from), 1.0f) * 0.02f + 0.01f;

        emitter->shapeFromDefinition = false;
        emitter->shapeVectors[AgEmitterRecord::kShapeSecond].x = kRadius;
        emitter->shapeVectors[AgEmitterRecord::kShapeSecond].y = kRadius;
        emitter->SetBounds({-kEverywhere, kEverywhere});
    }
    return stream != nullptr;
}

void ActionEffects::SpawnSparks(const ObjectElement& doll, const Vec3& direction) {
    if (!doll.record) return;
    const Vec3 ahead = 0.5f * direction;
    for (const DataRow& row : GetDataMng().Rows(doll.record->modelKind, TableKind::Attachers)) {
        const PhysObject* const hand = FindElementRecord(doll, row.elementKey);
        Emitter* const emitter =
            hand ? FirstEmitter(Spawn(EffectKind::HandSparks, hand->GetPosition() + ahead)) : nullptr;
        if (emitter) DrawParticlesTo(*emitter, -ahead);
    }
}
