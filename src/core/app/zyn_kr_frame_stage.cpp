// Building the stage's worlds and scenes, and taking them down.

#include <array>
#include <memory>
#include <new>

#include "core/app/frame_textures.h"
#include "core/app/sensor_entry.h"
#include "core/app/stage_mouse.h"
#include "core/app/zyn_kr_frame.h"
#include "core/util/debug.h"
#include "game/camera/pel_camera_mng.h"
#include "game/camera/wq_effect.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_time_manager.h"
#include "physics/engine/zyn_environment.h"
#include "physics/game/game_listener.h"
#include "physics/game/object_records.h"
#include "physics/scene/scene.h"

namespace {

constexpr Vec3 kGravity{0.0f, 9.81f, 0.0f};
constexpr ViewParams kStageView{0.2f, 0.15f, 0.135f, 100.0f};
constexpr std::array kTemplateFileNames{"monolith.zws", "monolith_hahen.zws", "box.zws", "char_001.zws",
                                        "monster_001.zws"};

/// Null when memory runs out, so that the stage build can say what it could not make and fail, rather than the
/// program ending on the exception.
template <typename T, typename... Arguments>
std::unique_ptr<T> MakeOrNull(Arguments&... arguments) {
    try {
        return std::make_unique<T>(arguments...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool StopBuild(const char* message) {
    FatalStop("%s", message);
    return false;
}

void AppendMeshSets(Scene* scene, std::vector<AgMeshSet*>& sets) {
    if (!scene) return;
    for (const auto& mesh : scene->Meshes().Items()) sets.push_back(mesh->GetMeshSet());
}

}  // namespace

namespace zframe {

AppResult ZynKrFrame::SceneCreate(bool reload) {
    const AppResult result = LoadStage(reload);
    if (!Failed(result)) OnLoaded(reload);
    return result;
}

AppResult ZynKrFrame::LoadStage(bool reload) {
    bool ok = LoadStep([&] { return !Failed(KrFrame::SceneCreate(reload)); }) &&
              LoadStep([&] { return CreateWorlds(reload); }) && LoadStep([&] { return LoadStageFile(kStageFileName); });
    for (const char* fileName : kTemplateFileNames) {
        ok = ok && (reload || LoadStep([&] { return LoadRequiredFile(true, fileName); }));
    }
    std::vector<AgMeshSet*> meshSets;
    ok = ok && LoadStep([&] {
             effects_ = std::make_unique<wqEffect>();
             effects_->Load(*main_.scene);
             meshSets = MeshSets();
             return true;
         });
    return ok && LoadTextures(meshSets) ? AppResult::Ok : AppResult::Failed;
}

bool ZynKrFrame::CreateWorlds(bool reload) {
    if (!(main_.world = MakeOrNull<ZynEnvironment>())) return StopBuild("ZynEnvironment メモリ確保失敗");
    main_.world->World().SetGravity(kGravity);
    if (!reload && !(cache_.world = MakeOrNull<ZynEnvironment>())) {
        return StopBuild("ZynEnvironment Cacheメモリ確保失敗");
    }
    if (!(main_.scene = MakeOrNull<Scene>(*main_.world))) return StopBuild("Environment メモリ確保失敗");
    if (!reload && !(cache_.scene = MakeOrNull<Scene>(*cache_.world)))
        return StopBuild("Environment Cacheメモリ確保失敗");
    return true;
}

bool ZynKrFrame::LoadStageFile(std::string_view fileName) {
    if (!LoadRequiredFile(false, fileName)) return false;
    stageObjectCount_ = CountZwsCacheEntries(false, fileName);
    return true;
}

bool ZynKrFrame::LoadRequiredFile(bool objectCache, std::string_view fileName) {
    if (LoadZwsCache(objectCache, fileName)) return true;
    FatalStop("シーンファイル（../data/media/%s）を読み込めません", std::string(fileName).c_str());
    return false;
}

std::vector<AgMeshSet*> ZynKrFrame::MeshSets() const {
    std::vector<AgMeshSet*> sets;
    AppendMeshSets(cache_.scene.get(), sets);
    AppendMeshSets(main_.scene.get(), sets);
    return sets;
}

bool ZynKrFrame::LoadTextures(std::span<AgMeshSet* const> meshSets) {
    for (int done = 0; AgMeshSet * set : meshSets) {
        const auto load = [&] {
            LoadTextureSet(set);
            SetLoadProgress(++done * kLoadComplete / static_cast<int>(meshSets.size()));
            return true;
        };
        if (!LoadStep(load)) return false;
    }
    SetLoadProgress(kLoadComplete);
    return true;
}

void ZynKrFrame::OnLoaded(bool reload) {
    gameView_ = kStageView;
    if (!reload) {
        mouse_ = std::make_unique<StageMouse>(*this);
        LoadLightModel();
    }
    if (PelCameraMng* camera = GetPelCameraMng()) camera->SetMode(CameraMode::Orbit);
}

// The caches

bool ZynKrFrame::LoadZwsCache(bool objectCache, std::string_view fileName) {
    World& target = objectCache ? cache_ : main_;
    return target.scene && target.objects.Load(*target.scene, fileName);
}

ObjectElement* ZynKrFrame::FindZwsCacheEntry(bool objectCache, std::string_view fileName, int index) const {
    ObjectElement* object = GetZwsCache(objectCache).Find(fileName, index);
    if (!object) FatalStop("キャッシュオブジェクトが見つからなかった iOfs %d", index);
    return object;
}

int ZynKrFrame::CountZwsCacheEntries(bool objectCache, std::string_view fileName) const {
    return GetZwsCache(objectCache).Count(fileName);
}

// Taking down. Any part may be missing, after a load that failed or was cancelled.

void ZynKrFrame::DeleteScene(bool reload) {
    const auto hostLock = KeepHostOut();
    CNetFrame* network = FindNetFrame();
    if (!reload) {
        if (network) network->StopHostThread();
        stepTime_ = 0.0;
        GetWorldTimeManager()->Reset();
        std::ranges::for_each(MeshSets(), ReleaseTextureSet);
    }
    if (NetTagMng* tags = FindNetTagMng()) tags->Clear();
    if (PelCameraMng* camera = GetPelCameraMng()) camera->ReleaseScene();
    effects_.reset();

    DeleteWorld(main_);
    if (!reload) {
        DeleteWorld(cache_);
        mouse_.reset();
        if (network) network->StopHost();
    }
    KrFrame::DeleteScene(reload);
}

void ZynKrFrame::DeleteWorld(World& world) {
    if (!world.scene) return;
    world.objects.Clear();

    // No behaviour and no listener may hear of its neighbours' going.
    ElementContainer& container = world.scene->Container();
    ReleaseAllObjects(container);
    for (const auto& object : container.Objects()) ReleaseElementObjects(*object);
    while (!container.Objects().empty()) DestroyObject(container, *container.Objects().back());

    world.scene.reset();
    world.world.reset();
}

}  // namespace zframe
