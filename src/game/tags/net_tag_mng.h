#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "game/tags/net_tag.h"

enum class MatchResult : int {
    Running = 0,
    Won = 1,
    LostOthersPlayOn = 2,
    LostAndOver = 3,
};

/// The registry of all net tags, by key and in the order of their creation. It does not own them.
///
/// The main thread and the host's thread both use it, each only while it holds the network front's host lock.
class NetTagMng {
public:
    static constexpr std::size_t kMaxTagsOfKind = 1000;

    // What arrives from the network is checked; the functions after these stop the program over a bad key or kind.

    /// Whether `CreateTag`, or `ReplaceTag` for its new object, would accept these.
    static bool CanCreate(ObjectKey key, std::int32_t modelKind);
    /// Leaves a stamped command for the next control step of its object. Without such an object it is dropped.
    void ReceiveCommand(const ZYN_COMMAND& command);

    /// Has the frame create the object, or take it from the stage, and registers its tag. `params` may be null.
    CNetTag* CreateTag(ObjectKey key, const DynamicParams* params, bool npcFlag, std::int32_t modelKind,
                       std::u16string_view name = {});
    /// Puts an object that breaks up over `deleteTimer` seconds in the place of another. Null if that one is gone.
    CNetTag* ReplaceTag(ObjectKey oldKey, ObjectKey newKey, float deleteTimer, bool npcFlag, std::int32_t modelKind);
    /// Null if the kind is full.
    CNetTag* Add(eIdKey kind, CNetTag* tag);

    CNetTag* Find(eIdKey kind, std::int32_t id) const;
    CNetTag* FindByKey(ObjectKey key) const { return Find(key.kind, key.id); }
    /// Null past the end.
    CNetTag* GetAt(eIdKey kind, int index) const;
    int Count(eIdKey kind) const { return static_cast<int>(Tags(kind).size()); }
    std::span<CNetTag* const> Tags(eIdKey kind) const;

    /// Leaves the object as it is.
    void Remove(ObjectKey key);
    void Remove(const CNetTag& tag);
    /// Also marks the object for the frame's next deletion pass.
    void RemoveAndRelease(ObjectKey key);
    /// Forgets every tag, the monoliths and the synchronisation.
    void Clear();

    /// A second input for one step stops the program.
    void SetDynamicParams(ObjectKey key, const DynamicParams& params);
    /// Leaves a command that every player works out alike. Null if the object is gone or has one waiting.
    CNetTag* PostLocalCommand(const ZYN_COMMAND& command);

    /// After the scene's step.
    void ResetStates();
    /// Before the physics step: forgets the contacts and ages the hits.
    void ClearHitInfo(float dt);
    /// For each drawn frame: draws the names and eases the shown lives.
    void StepAll();

    /// `own` is null once the player's character is gone.
    MatchResult GetMatchResult(const CNetTag* own) const;
    /// The same by the tags alone, for a game that has begun. Who started it `alone` cannot win it.
    MatchResult JudgeMatch(const CNetTag* own, bool alone) const;
    /// For the host: an obstacle whose creation request a hit has set off. Each is given once.
    CNetTag* TakeHitObstacle();

    static void SetEffectTimer(CNetTag& tag, float seconds) { tag.GetActionEffects().SetTimer(seconds); }
    /// Shows the effects of `own`'s action on `target`.
    static void OnActionEffect(CNetTag& own, const CNetTag& target, float dt);
    static void ActionTrail(CNetTag& own, const Vec3& from, const Vec3& to, float dt);

    /// This process's client has received the whole world.
    bool perfectSync = false;
    /// Kept by the host's rules.
    std::vector<NET_TAG> monolithRecords;
    /// The monoliths still to be broken: the host's rules keep their list, and a guest, whose list stays empty,
    /// counts the monoliths that stand in its world.
    int CountStandingMonoliths(bool hostRules) const;

private:
    void ForEachTag(const auto& visit) const;

    std::array<std::vector<CNetTag*>, 2> tags_;
};

void CreateNetTagMng();
void DestroyNetTagMng();
/// Without a registry these two stop the program and give null.
NetTagMng* GetNetTagMngChecked();
inline NetTagMng* GetNetTagMng() {
    return GetNetTagMngChecked();
}
/// For code that may run without one.
NetTagMng* FindNetTagMng();
/// Null when the object, or the registry, is not there.
CNetTag* FindNetTag(ObjectKey key);
