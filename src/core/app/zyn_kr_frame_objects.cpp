// Bringing objects into play and taking them out.

#include "core/app/catch_upkeep.h"
#include "core/app/object_setup.h"
#include "core/app/zyn_kr_frame.h"
#include "core/util/debug.h"
#include "game/tags/net_tag_mng.h"
#include "physics/game/catching.h"
#include "physics/game/game_listener.h"
#include "physics/game/object_records.h"
#include "physics/scene/scene.h"
#include "ui2d/draw/ags_sprite.h"

namespace {

constexpr int kGaugeLayer = 1;

/// Deletes the tag of a stage object that was in play before. False when it has none.
bool DropNetTag(ObjectElement& object) {
    for (const auto& behaviour : object.BindingLists()) {
        if (behaviour->GetType() == BindingListType::NetControl) return object.RemoveBindingList(*behaviour) != nullptr;
    }
    return false;
}

}  // namespace

void jorDeleteScene_Object() {
    if (zframe::ZynKrFrame* frame = GetZynKrFrame()) frame->DeleteMarkedObjects();
}

namespace zframe {

CNetTag* ZynKrFrame::CreateObject(bool fromObjectCache, const NET_TAG& record, const char* fileName) {
    ObjectElement* object = ObtainObstacle(fromObjectCache, record.key.id, fileName);
    if (!object) return nullptr;

    NET_TAG marked = record;
    ApplyNameMarkers(*object, marked);
    const bool wasInPlay = DropNetTag(*object);
    if (wasInPlay) FreeRecords(*object);
    AttachRecords(*object, marked);
    if (!wasInPlay) BindCollisions(*main_.scene, *object, marked);

    CNetTag* tag = AddNetTag(*object, marked);
    const DynamicParams& params = record.pendingParams;
    if (effects_) SpawnCreationEffect(*effects_, GetPostEffect(), record.modelKind, params.scale, params.posA);
    return tag;
}

CNetTag* ZynKrFrame::CreateSensorObject(const NET_TAG& record, const char* fileName) {
    ObjectElement* object = CloneTemplate(fileName);
    if (!object) {
        FatalStop("オブジェクト取得失敗");
        return nullptr;
    }
    AttachRecords(*object, record);
    BindCollisions(*main_.scene, *object, record);
    AddSensors(*main_.scene, *object, record);
    object->Move(record.pendingParams.posA);

    sensors_.push_back({object, yatMakeAgsSprite("../data/image/ags/Gage.AGS", 1, kGaugeLayer)});
    return AddNetTag(*object, record);
}

ObjectElement* ZynKrFrame::ObtainObstacle(bool fromObjectCache, int id, const char* fileName) {
    if (GetZwsCacheCount(fromObjectCache) == 0) {
        FatalStop("キャッシュがないと、無理");
        return nullptr;
    }
    if (fromObjectCache) {
        if (ObjectElement* clone = CloneTemplate(fileName)) return clone;
        FatalStop("作成失敗（zws ファイルがないのかも）［キャンセル」でファイル名を表示");
        if (fileName) FatalStop("%s", fileName);
        return nullptr;
    }
    if (ObjectElement* object = fileName ? main_.objects.Find(fileName, id - kFirstStageObjectId) : nullptr) {
        return object;
    }
    FatalStop("取得失敗（非キャッシュ領域には存在しなかった。ステージ以外を非キャッシュで読み込もうとした可能性）");
    return nullptr;
}

ObjectElement* ZynKrFrame::CloneTemplate(const char* fileName) {
    if (!fileName || !main_.scene) return nullptr;
    if (cache_.objects.Count(fileName) == 0) LoadZwsCache(true, fileName);
    const ObjectElement* source = cache_.objects.Find(fileName, 0);
    return source ? &main_.scene->Container().CloneObject(*source) : nullptr;
}

CNetTag* ZynKrFrame::AddNetTag(ObjectElement& object, const NET_TAG& record) {
    auto owned = std::make_unique<CNetTag>(&main_.scene->Input(), record);
    CNetTag* tag = owned.get();
    object.AddBindingList(std::move(owned));
    return tag;
}

ObjectElement* ZynKrFrame::FindObject(ObjectKey key) const {
    return main_.scene ? FindObjectByKey(main_.scene->Container(), key) : nullptr;
}

void ZynKrFrame::DeleteMarkedObjects() {
    if (!main_.scene) return;
    ElementContainer& container = main_.scene->Container();
    for (std::size_t index = container.Objects().size(); index-- > 0;) {
        ObjectElement& object = *container.Objects()[index];
        if (!object.record || !object.record->IsMarkedForDeletion()) continue;
        ReleaseCatchesOf(container, object);
        DestroyObject(container, object);
    }
}

void ZynKrFrame::DestroyObject(ElementContainer& container, ObjectElement& object) {
    DropNetTag(object);
    ReleaseElementObjects(object);
    FreeRecords(object);
    std::erase_if(sensors_, [&](const SensorEntry& sensor) { return sensor.object == &object; });
    main_.objects.Forget(object);
    cache_.objects.Forget(object);
    container.RemoveObject(object);
}

}  // namespace zframe
