#include "core/app/object_setup.h"

#include "core/util/debug.h"
#include "game/camera/wq_effect.h"
#include "physics/game/catching.h"
#include "physics/game/data_mng.h"
#include "physics/game/game_listener.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "physics/scene/loading/media_path.h"
#include "physics/scene/loading/surface_lookup.h"
#include "physics/scene/scene.h"
#include "renderer/objects/model_instance.h"
#include "renderer/particles/emitter.h"
#include "renderer/post/post_effect.h"
#include "ui2d/strings/jor_string_util.h"

namespace {

constexpr float kSensorModelScale = 0.25f;
constexpr float kSensorRadius = 0.125f;
constexpr float kSensorMass = 0.8f;

Emitter* FirstEmitter(const EffectInstance& effect) {
    const AgModel* model = effect.GetSimplex() ? effect.GetSimplex()->GetModel() : nullptr;
    return model && !model->emitters.empty() ? model->emitters.front() : nullptr;
}

void ShowMonolithAppearing(wqEffect& effects, PostEffect* screen, float scale, const Vec3& position) {
    const EffectInstance* effect = effects.Spawn(EffectKind::MonolithAppears, position, 1.0f, false);
    if (!effect) return;

    float reach = scale;
    if (Emitter* emitter = FirstEmitter(*effect)) {
        reach = 1.2f * scale;
        emitter->multipliers.size = {scale, scale};
        emitter->SetBounds({{-reach, -reach, -reach}, {reach, reach, reach}});
        emitter->shapeFromDefinition = false;
    }
    if (screen) screen->AddLayer(PhysToRenderPosition(position), 1.5f * reach);
}

void ShowMonolithBreaking(wqEffect& effects, PostEffect* screen, float scale, const Vec3& position) {
    if (!effects.Spawn(EffectKind::MonolithBreaks, position, scale, false)) return;
    effects.StartFlash(PhysToRenderPosition(position), {20.0f, 5.0f, 5.0f}, 40.0f, 0.5f, FlashMode::FadeAtOnce);
    if (screen) screen->Start(PhysToRenderPosition(position));
    effects.Spawn(EffectKind::HeavyDust, position, 2.0f * scale, true);
}

}  // namespace

void ApplyNameMarkers(const ObjectElement& object, NET_TAG& record) {
    using JSTR::CJorStringUtil;
    const std::string& name = object.GetName();
    const auto has = [&](std::string_view marker) { return CJorStringUtil::FindNth(name, marker); };

    const bool hasBody = !object.Simplexes().empty() && object.Simplexes().front()->GetBody();
    if (hasBody && !has("*fixed*") && !has("object000")) record.catchable = true;
    if (has("*hangwalk*")) record.climbable = true;

    if (std::array<float, 3> place{}; CJorStringUtil::ParseFloatList(name, "*monster(", place, ")*")) {
        record.npcFlag = true;
        record.hitCheckFlag = true;
        record.spawnModelKind = model_kind::kMonster;
        record.spawnPosition = {place[0], place[1], place[2]};
        record.spawnRotation = {0.0f, 1.0f, 2.0f};
    }
}

void AttachRecords(ObjectElement& object, const NET_TAG& record) {
    ResetElementNumbering(object);
    CreateObjectRecord(object, record.key, record.pendingParams.life, record.modelKind);
    AttachElementRecords(object, record.key);
    CreateElementBodies(object);
    SaveObjectConstraintLimits(object);
    StoreBodyMasses(object);
    NumberObjectMembers(object);
}

void FreeRecords(ObjectElement& object) {
    FreeElementBodyData(object);
    FreeAttachRecords(object);
    FreeElementRecords(object);
    FreeObjectRecord(object);
}

void BindCollisions(Scene& scene, ObjectElement& object, const NET_TAG& record) {
    if (record.modelKind != model_kind::kStageObject) {
        BindCollisionCallbacks(object, record.modelKind, record.key);
        BuildAttachConstraints(scene.Container(), object, record.modelKind);
    } else if (record.hitCheckFlag) {
        BindHitCallbacks(object, record.key);
    }
}

void AddSensors(Scene& scene, ObjectElement& object, const NET_TAG& record) {
    for (DataRow& row : GetDataMng().Rows(record.modelKind, TableKind::Actuators)) {
        PhysObject* member = FindSimplexMemberByName(object, row.name);
        const SimplexElement* sensor = member ? AddSensor(scene, object, record.key, "sphere.mds", false) : nullptr;
        if (!sensor) continue;
        row.elementKey = GetElementRecordKey(member);
        row.sensorKey = GetElementRecordKey(sensor->GetPhysObject());
        SetElementRecordVector(member, row.sensorOffset);
    }
}

SimplexElement* AddSensor(Scene& scene, ObjectElement& object, ObjectKey key, const char* modelName, bool enabled) {
    const std::int32_t elementKey = NextElementNumber(object);
    if (elementKey == 0) {
        FatalStop("iElementIdがゼロはおかしい（既に設定されていなければならない）");
        return nullptr;
    }
    MeshElement& mesh = scene.Meshes().CreateMesh(MediaPath().LoadFile(modelName).value_or(Bytes()));
    ApplyUniformScale(mesh, kSensorModelScale, true);

    SimplexElement& sensor = AddSensorSphere(object, &mesh, kSensorRadius, kSensorMass, enabled);
    if (!sensor.GetPhysObject()) {
        FatalStop("センサーオブジェクト作成失敗");
        return nullptr;
    }
    CreateRealObjectData(*sensor.GetPhysObject(), key, elementKey);
    return &sensor;
}

void SpawnCreationEffect(wqEffect& effects, PostEffect* screen, std::int32_t modelKind, float scale,
                         const Vec3& position) {
    if (modelKind == model_kind::kMonolith) ShowMonolithAppearing(effects, screen, scale, position);
    if (modelKind == model_kind::kMonolithFragments) ShowMonolithBreaking(effects, screen, scale, position);
}
