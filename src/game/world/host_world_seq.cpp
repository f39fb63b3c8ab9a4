#include "game/world/host_world_seq.h"

#include <algorithm>

#include "core/util/random.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/step_time.h"
#include "game/world/world_mng_host.h"
#include "ui2d/screens/screen.h"

namespace {

constexpr int kSinglePlayerRounds = 12;
constexpr int kMaxMonolithsInRound = 6;
constexpr float kFirstSize = 2.0f;
constexpr float kLastSize = 6.0f;
constexpr int kMaxRandomSize = 3;
constexpr float kMaxDropHeight = 5.0f;
constexpr std::int32_t kMonolithLook = 2;
constexpr float kBreakingImpact = 1.5f;

// Seconds.
constexpr float kRoundPause = 5.0f;
constexpr float kFragmentLife = 1.5f;
constexpr float kFallenStay = 5.0f;

/// A rectangle on the ground, from its corner of greatest x and z.
struct DropZone {
    float x, z, width, depth;
};
constexpr DropZone kCentre{5.0f, 5.0f, 10.0f, 10.0f};
constexpr DropZone kWholeArena{18.0f, 15.0f, 36.0f, 40.0f};

std::unique_ptr<CHostWorldSeq> gHostWorldSeq;

/// 1 to `count`.
int OneTo(int count, int draw) {
    return 1 + draw * count / (kRandMax + 1);
}

float RandomBelow(float limit) {
    return static_cast<float>(Rand()) * limit / (kRandMax + 1);
}

Vec3 RandomDropPoint(float size) {
    const DropZone& zone = Rand() % 2 != 0 ? kCentre : kWholeArena;
    return {zone.x - RandomBelow(zone.width), -(RandomBelow(kMaxDropHeight) + size), zone.z - RandomBelow(zone.depth)};
}

/// While something has just been thrown, a contact that began earlier counts as well.
bool IsStruck(const NET_TAG& monolith, bool somethingThrown) {
    return std::ranges::any_of(monolith.hits, [&](const HIT_INFO& hit) {
        return (hit.age == 0.0f || somethingThrown) && hit.key.kind == ID_KEY_OBSTACLE &&
               Length(hit.impact) >= kBreakingImpact;
    });
}

bool HasJustThrown(const CNetTag* doll) {
    return doll->GetReleasedKey().id != 0;
}

bool IsFallenPlayer(const CNetTag* doll) {
    return doll->record.snapshotValid && !doll->record.npcFlag && doll->record.currentParams.life <= 0;
}

}  // namespace

CHostWorldSeq::CHostWorldSeq(bool singlePlayer)
    : singlePlayer_(singlePlayer), roundLimit_(singlePlayer ? kSinglePlayerRounds : kNoRoundLimit) {}

void CHostWorldSeq::Reset() {
    // The fallen character is forgotten with the rest: the next game numbers its characters from the start again,
    // and a key kept from this one would have the character of that id removed when the timer ran out.
    *this = CHostWorldSeq(singlePlayer_);
}

bool CHostWorldSeq::Step(double stamp, float step) {
    if (gAutoDemoRunning) return false;
    const double now = StepTimeNow();
    if (singlePlayer_) lastStepTime_ = std::min(lastStepTime_, now);
    if (now <= lastStepTime_) return false;
    const auto dt = static_cast<float>(now - std::exchange(lastStepTime_, now));

    const CNetFrame* net = FindNetFrame();
    NetTagMng* tags = FindNetTagMng();
    if (net == nullptr || !net->HasHostWorld() || tags == nullptr) return false;

    const Run run{*net->HostWorld(), *tags, stamp};
    const bool sent = RunRules(run, dt);
    if (!singlePlayer_) CheckFallenDoll(run, step);
    return sent;
}

bool CHostWorldSeq::RunRules(const Run& run, float dt) {
    ListMonoliths(run);
    if (!run.tags.monolithRecords.empty()) return BreakStruckMonoliths(run);
    if (IsRoundPending(run) || (roundLimit_ != kNoRoundLimit && round_ >= roundLimit_)) return false;
    if (roundTimer_ > 0.0f) {
        roundTimer_ -= dt;
        return false;
    }
    SpawnRound(run);
    return !run.tags.monolithRecords.empty();
}

// A broken monolith has lost its image, but stays in the world until the simulation reaches its replacement's stamp.
void CHostWorldSeq::ListMonoliths(const Run& run) {
    run.tags.monolithRecords.clear();
    for (const CNetTag* tag : run.tags.Tags(ID_KEY_OBSTACLE)) {
        if (tag->record.modelKind != model_kind::kMonolith) continue;
        monolithSeen_ = true;
        if (run.host.HasObstacleImage(tag->Key().id)) run.tags.monolithRecords.push_back(tag->record);
    }
}

// A round that was still on its way when everybody rejoined has lost its images, and will never appear.
bool CHostWorldSeq::IsRoundPending(const Run& run) const {
    return !monolithSeen_ && run.host.HasObstacleImage(lastSpawned_.id);
}

void CHostWorldSeq::SpawnRound(const Run& run) {
    roundCount_ = 0;
    if (roundLimit_ != kNoRoundLimit && round_ >= roundLimit_ - 1) {
        SpawnMonolith(run, kLastSize);
    } else if (round_ == 0) {
        SpawnMonolith(run, kFirstSize);
    } else {
        for (int left = OneTo(kMaxMonolithsInRound, DrawOfThisStep()); left > 0; --left) {
            SpawnMonolith(run, static_cast<float>(OneTo(kMaxRandomSize, Rand())));
        }
    }
    monolithSeen_ = false;
    ++round_;
    roundTimer_ = kRoundPause;
}

void CHostWorldSeq::SpawnMonolith(const Run& run, float size) {
    const ObstacleLook look{.scale = size, .mass = size + 1.0f, .recordWord = kMonolithLook};
    const auto monolith =
        run.host.SpawnObstacleEuler(run.stamp, model_kind::kMonolith, RandomDropPoint(size), {}, look);
    if (!monolith) return;
    run.tags.monolithRecords.push_back(BuildNetTagRecord(monolith->key, &monolith->params, false, monolith->modelKind));
    lastSpawned_ = monolith->key;
    ++roundCount_;
}

bool CHostWorldSeq::BreakStruckMonoliths(const Run& run) {
    const bool somethingThrown = std::ranges::any_of(run.tags.Tags(ID_KEY_DOLL), HasJustThrown);
    std::vector<NET_TAG>& monoliths = run.tags.monolithRecords;
    const std::size_t before = monoliths.size();
    for (auto i = std::ssize(monoliths) - 1; i >= 0; --i) {
        if (IsStruck(monoliths[i], somethingThrown) &&
            run.host.ReplaceObstacle(run.stamp, monoliths[i].key, model_kind::kMonolithFragments, kFragmentLife)) {
            monoliths.erase(monoliths.begin() + i);
        }
    }
    return monoliths.size() != before;
}

void CHostWorldSeq::CheckFallenDoll(const Run& run, float dt) {
    if (fallenKey_.id == 0) {
        const auto dolls = run.tags.Tags(ID_KEY_DOLL);
        if (const auto fallen = std::ranges::find_if(dolls, IsFallenPlayer); fallen != dolls.end()) {
            fallenKey_ = (*fallen)->Key();
            fallenTimer_ = kFallenStay;
        }
        return;
    }

    const bool stillThere = run.tags.FindByKey(fallenKey_) != nullptr;
    if (fallenTimer_ > 0.0f) {
        fallenTimer_ -= dt;
        if (fallenTimer_ <= 0.0f && stillThere) run.host.SendExitDoll(run.stamp, fallenKey_.id);
    } else if (!stillThere) {
        fallenKey_ = {};
    }
}

void CreateHostWorldSeq(bool singlePlayer) {
    gHostWorldSeq = std::make_unique<CHostWorldSeq>(singlePlayer);
}

void DestroyHostWorldSeq() {
    gHostWorldSeq.reset();
}

CHostWorldSeq* GetHostWorldSeq() {
    return gHostWorldSeq.get();
}
