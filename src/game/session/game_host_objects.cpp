// The host's images of the world's objects: their ids, and how they are announced.

#include "core/util/debug.h"
#include "game/messages/game_messages.h"
#include "game/session/game_host.h"

namespace {

constexpr std::uint16_t kDollIdLimit = 9999;
constexpr std::uint16_t kObstacleNumberLimit = 9999;

bool Names(ObjectKey key, eIdKey kind) {
    return key.kind == kind && key.id != 0;
}

}  // namespace

std::uint16_t game_host::AllocateDollId() {
    return nextDollId_ < kDollIdLimit ? nextDollId_++ : 0;
}

std::uint16_t game_host::AllocateObstacleId() {
    if (nextObstacleNumber_ >= kObstacleNumberLimit) return 0;
    const std::optional<StageIdWindow> stage = surroundings_.StageIds();
    if (!stage) {
        FatalStop("非キャッシュID領域が、現段階では判断できない");
        return 0;
    }
    const std::int32_t id = stage->base + stage->size + nextObstacleNumber_;
    if (id > ObjectKey::kMaxId) return 0;
    ++nextObstacleNumber_;
    return static_cast<std::uint16_t>(id);
}

void game_host::RegisterDollImage(const ObjectAnnouncement& image, MemberBit owner) {
    dollImages_[image.key.id] = {owner, image};
}

void game_host::RegisterObstacleImage(const ObjectAnnouncement& image) {
    obstacleImages_[image.key.id] = image;
}

void game_host::RegisterUntrackedObstacles() {
    for (const ObjectAnnouncement& object : surroundings_.CurrentObjects()) {
        if (object.key.kind == ID_KEY_OBSTACLE) obstacleImages_.try_emplace(object.key.id, object);
    }
}

void game_host::EraseImage(ObjectKey key) {
    if (key.kind == ID_KEY_DOLL) dollImages_.erase(key.id);
    if (key.kind == ID_KEY_OBSTACLE) obstacleImages_.erase(key.id);
}

void game_host::RefreshImages() {
    const std::vector<ObjectAnnouncement> current = surroundings_.CurrentObjects();
    const auto isGone = [&](ObjectKey key) {
        return std::ranges::none_of(current, [&](const ObjectAnnouncement& object) { return object.key == key; });
    };
    for (const auto& [id, doll] : dollImages_) {
        if (isGone({ID_KEY_DOLL, id})) {
            DebugTrace("ＺＹＮ環境コピー元のNetTag が見つからない(ホストクライアントからの環境に失敗した可能性)\n");
        }
    }
    for (const auto& [id, obstacle] : obstacleImages_) {
        if (isGone({ID_KEY_OBSTACLE, id})) {
            DebugTrace("ＺＹＮ環境コピー元のNetTag が見つからない(自動破棄オブジェクトの可能性があるので許可)\n");
        }
    }

    const auto formerDolls = std::exchange(dollImages_, {});
    for (const ObjectAnnouncement& object : current) {
        const auto former = formerDolls.find(object.key.id);
        if (object.key.kind == ID_KEY_DOLL && former != formerDolls.end()) {
            RegisterDollImage(object, former->second.owner);
        }
    }
    obstacleImages_.clear();
    RegisterUntrackedObstacles();
}

std::optional<MemberBit> game_host::OwnerOfDoll(std::int32_t id) const {
    const auto found = dollImages_.find(id);
    if (found == dollImages_.end()) return std::nullopt;
    return found->second.owner;
}

void game_host::SendCameDoll(double stamp, const ObjectAnnouncement& image) {
    if (Names(image.key, ID_KEY_DOLL)) Send(JoinedMask(), stamp, parser_came_zyn_object::kId, image);
}

void game_host::SendCameObstacle(double stamp, const ObjectAnnouncement& image) {
    if (Names(image.key, ID_KEY_OBSTACLE)) Send(JoinedMask(), stamp, parser_came_zyn_object::kId, image);
}

void game_host::SendChangeObstacle(double stamp, const ObjectAnnouncement& oldImage, ObjectKey newKey,
                                   std::int32_t modelKind, float deleteTimer) {
    if (!Names(oldImage.key, ID_KEY_OBSTACLE)) return;
    Send(JoinedMask(), stamp, parser_change_zyn_object::kId,
         ObjectReplacement{.oldKey = oldImage.key,
                           .newKey = newKey,
                           .deleteTimer = deleteTimer,
                           .npcFlag = oldImage.npcFlag,
                           .modelKind = modelKind});
}

void game_host::SendAllDolls(double stamp, MemberBit receivers) {
    for (const auto& [id, doll] : dollImages_) Send(receivers, stamp, parser_came_zyn_object::kId, doll.image);
}

void game_host::SendAllObstacles(double stamp, MemberBit receivers, bool rejoin) {
    if (rejoin) {
        for (const auto& [id, image] : obstacleImages_) Send(receivers, stamp, parser_came_zyn_object::kId, image);
        return;
    }
    const StageIdWindow stage = surroundings_.StageIds().value_or(StageIdWindow{});
    for (std::int32_t id = stage.base; stage.Contains(id); ++id) {
        Send(receivers, stamp, parser_came_zyn_object::kId, ObjectAnnouncement{.key = {ID_KEY_OBSTACLE, id}});
    }
}

void game_host::SendExitAllDolls(double stamp, MemberBit receivers) {
    for (const auto& [id, doll] : dollImages_) {
        Send(receivers, stamp, parser_EXIT_ZYN_OBJECT::kId, ObjectKey{ID_KEY_DOLL, id});
    }
}

void game_host::SendExitCreatedObstacles(double stamp, MemberBit receivers) {
    const StageIdWindow stage = surroundings_.StageIds().value_or(StageIdWindow{});
    for (const auto& [id, image] : obstacleImages_) {
        if (!stage.Contains(id)) Send(receivers, stamp, parser_EXIT_ZYN_OBJECT::kId, ObjectKey{ID_KEY_OBSTACLE, id});
    }
}
