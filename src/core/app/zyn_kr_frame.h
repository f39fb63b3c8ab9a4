#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/app/kr_frame.h"
#include "core/app/screen_projection.h"
#include "core/app/zws_cache.h"
#include "game/messages/object_key.h"

class CNetTag;
class ElementContainer;
class SimplexElement;
class StageMouse;
class ZynEnvironment;
class wqEffect;
struct NET_TAG;
struct SensorEntry;

inline constexpr const char* kStageFileName = "stage.zws";

namespace zframe {

/// The game's frame. It owns the stage, steps it in fixed steps behind the world time, and draws it.
///
/// A stage is two worlds with a scene each: the main one is played, and the cache, which is never stepped, holds the
/// templates that objects are cloned from. Positions are in the physics frame, times in seconds.
class ZynKrFrame final : public KrFrame {
public:
    ZynKrFrame();
    ~ZynKrFrame() override;

    // The stage (zyn_kr_frame_stage.cpp)

    AppResult SceneCreate(bool reload) override;
    void DeleteScene(bool reload) override;

    /// These three are null without a stage. While `IsLoading`, what they give is not complete.
    ZynEnvironment* GetWorld() const { return main_.world.get(); }
    Scene* GetScene() const { return main_.scene.get(); }
    wqEffect* GetEffects() const { return effects_.get(); }

    /// `objectCache` chooses the templates over the stage's own objects. A missing or bad file gives false.
    bool LoadZwsCache(bool objectCache, std::string_view fileName);
    const ZwsCache& GetZwsCache(bool objectCache) const { return (objectCache ? cache_ : main_).objects; }
    /// A miss is a fatal stop.
    ObjectElement* FindZwsCacheEntry(bool objectCache, std::string_view fileName, int index) const;
    int CountZwsCacheEntries(bool objectCache, std::string_view fileName) const;
    int GetZwsCacheCount(bool objectCache) const { return GetZwsCache(objectCache).Size(); }

    /// The stage file's objects have the ids from `kFirstStageObjectId` on. Callable from any thread.
    static constexpr int kFirstStageObjectId = 1;
    int GetStageObjectCount() const { return stageObjectCount_; }
    bool IsOutsideIdRange(int id) const {
        return id < kFirstStageObjectId || id >= kFirstStageObjectId + GetStageObjectCount();
    }

    // Game objects (zyn_kr_frame_objects.cpp). A failed creation is a fatal stop and gives null.

    /// An obstacle: a clone of the file's first template, or else the stage's own object of the record's id.
    /// The object owns the tag.
    CNetTag* CreateObject(bool fromObjectCache, const NET_TAG& record, const char* fileName);
    /// A character, with its sensors and its gauge.
    CNetTag* CreateSensorObject(const NET_TAG& record, const char* fileName);
    /// Null when no object in play has that key.
    ObjectElement* FindObject(ObjectKey key) const;
    /// Destroys the objects that are marked for deletion, and takes their tags out of the registry.
    void DeleteMarkedObjects();
    /// With its records, its behaviours and its gauge.
    void DestroyObject(ElementContainer& container, ObjectElement& object);

    // Time

    /// The world time up to which the stage has been simulated. Callable from any thread.
    double GetStepTime() const { return stepTime_; }
    /// A time that the world time has not reached is a fatal stop, and is stored all the same.
    void SetStepTime(double time);
    /// Full draws a second, from the time between the last two.
    float GetDrawRate() const { return drawRate_; }

    /// The cameras' view volume: their own until a stage is built, then the stage's.
    bool GetViewParams(ViewParams& params) const override {
        params = gameView_;
        return true;
    }

    /// Off, each draw only brings the nodes and the view up to date: for runs that nobody watches.
    bool drawFrames = true;
    bool stepped = true;          ///< Set by every step.
    bool skipDraw = false;        ///< Nothing is drawn until the next step.
    bool rebuildPhysics = false;  ///< Set while the host's request to rebuild the world's groups is outstanding.
    bool reverseCamera = false;   ///< Inverts the turning of the camera by a right drag.

private:
    struct World {
        std::unique_ptr<ZynEnvironment> world;
        std::unique_ptr<Scene> scene;
        ZwsCache objects;
    };

    AppResult FrameMove() override;
    AppResult Render() override;
    void MsgProc(const platform::WindowEvent& event) override;
    AppResult LoadStage(bool reload) override;
    void OnLoaded(bool reload) override;

    /// False, having said which world or scene could not be made, when memory runs out.
    bool CreateWorlds(bool reload);
    bool LoadRequiredFile(bool objectCache, std::string_view fileName);
    bool LoadStageFile(std::string_view fileName);
    /// Of both scenes, the cache first; null for a mesh without a model.
    std::vector<AgMeshSet*> MeshSets() const;
    bool LoadTextures(std::span<AgMeshSet* const> meshSets);
    void DeleteWorld(World& world);

    ObjectElement* CloneTemplate(const char* fileName);
    ObjectElement* ObtainObstacle(bool fromObjectCache, int id, const char* fileName);
    CNetTag* AddNetTag(ObjectElement& object, const NET_TAG& record);

    void UpdateEffects(float elapsed);
    /// False when there is no game to follow yet, or no longer.
    bool UpdateSimulation(float elapsed);
    bool IsStepDue(bool singlePlayer);
    void Step(float dt);
    void SkipLostTime(float dt);

    void PrepareView();
    void DrawSensorGauges() const;
    void DrawPicture();

    World cache_;
    World main_;
    std::unique_ptr<wqEffect> effects_;
    std::unique_ptr<StageMouse> mouse_;
    std::vector<SensorEntry> sensors_;
    std::atomic<int> stageObjectCount_ = 0;

    std::atomic<double> stepTime_ = 0.0;
    float drawTime_ = 0.0f;
    float drawRate_ = 0.0f;
    ViewParams gameView_;
};

}  // namespace zframe

/// The same object as `GetKrFrame`.
zframe::ZynKrFrame* GetZynKrFrame();

/// The deletion pass of the program's frame, if there is one.
void jorDeleteScene_Object();
