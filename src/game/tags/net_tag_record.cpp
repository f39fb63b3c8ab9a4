#include "game/tags/net_tag_record.h"

#include <algorithm>

#include "core/util/debug.h"

namespace {

constexpr float kHitLifetime = 1.5f;
/// Not 0, so that the rules do not take the hit for a new one.
constexpr float kRefreshedAge = 0.000001f;

bool Matches(const HIT_INFO& hit, ObjectKey key) {
    return hit.key.kind == key.kind && (key.id == kAnyId || hit.key.id == key.id);
}

}  // namespace

NET_TAG BuildNetTagRecord(ObjectKey key, const DynamicParams* params, bool npcFlag, std::int32_t modelKind,
                          std::u16string_view name) {
    NET_TAG tag;
    tag.key = key;
    tag.npcFlag = npcFlag;
    tag.modelKind = modelKind;
    tag.name = name.substr(0, std::min(name.find(u'\0'), NET_TAG::kMaxNameLength));

    if (params) tag.pendingParams = *params;
    if (tag.pendingParams.fieldMask != 0) {
        tag.state = TagState::NetworkInput;
        tag.paramsGiven = true;
    }
    if (key.kind == ID_KEY_OBSTACLE) {
        tag.motionState = motion_state::kUndefined;
        tag.action = action_id::kObstacle;
    } else if (key.kind != ID_KEY_DOLL) {
        FatalStop("未定義キー");
    }
    return tag;
}

const HIT_INFO* FindHitInfo(const NET_TAG& tag, ObjectKey key) {
    const auto found = std::ranges::find_if(tag.hits, [&](const HIT_INFO& hit) { return Matches(hit, key); });
    return found == tag.hits.end() ? nullptr : &*found;
}

bool HasHitInfo(const NET_TAG& tag, ObjectKey key, bool needFlag) {
    return std::ranges::any_of(tag.hits,
                               [&](const HIT_INFO& hit) { return Matches(hit, key) && (hit.flag || !needFlag); });
}

void AddHitInfo(NET_TAG& tag, ObjectKey key, const Vec3& impact, bool flag) {
    if (tag.hits.size() >= HIT_INFO_MAXNUM) return FatalStop("HIT_INFO_MAXNUM　オーバー");

    const auto listed = std::ranges::find(tag.hits, key, &HIT_INFO::key);
    if (listed == tag.hits.end()) {
        tag.hits.push_back({key, 0.0f, impact, flag});
    } else if (listed->age != 0.0f) {
        *listed = {key, kRefreshedAge, impact, flag};
    }
}

void AgeHitInfo(float dt, NET_TAG& tag) {
    std::erase_if(tag.hits, [](const HIT_INFO& hit) { return !(hit.age < kHitLifetime); });
    for (HIT_INFO& hit : tag.hits) hit.age += dt;
}
