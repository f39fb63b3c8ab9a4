#include "support/room/room_player.h"

#include <cmath>

#include "core/util/config_file.h"
#include "core/util/format.h"
#include "game/tags/net_tag_mng.h"
#include "game/world/net_frame.h"
#include "game/world/world_mng_client.h"
#include "physics/game/members.h"
#include "physics/game/object_operations.h"
#include "physics/game/object_records.h"
#include "platform/os/file.h"
#include "platform/text/encoding.h"
#include "ui2d/screens/chat_window.h"
#include "ui2d/screens/pel_cmd_mng.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/window/jor_window_manager.h"

namespace test {
namespace {

constexpr int kFullLife = 100;

const std::filesystem::path& WithSettings(const std::filesystem::path& installation, const Habits& habits) {
    const ConfigFile settings(installation / "QX/config.ini", "ZYN DEMO");
    settings.Write("QUALITY", std::to_string(habits.quality));
    settings.Write("BACK_CAMERA", habits.camera == CameraWork::Behind ? "1" : "0");
    return installation;
}

/// FNV-1a over the bits of values that have no padding.
struct Hash {
    void Add(const auto&... values) {
        for (const std::span<const std::byte> bytes : {std::as_bytes(std::span(&values, 1))...}) {
            for (const std::byte byte : bytes) value = (value ^ static_cast<std::uint8_t>(byte)) * 0x100000001B3;
        }
    }
    std::uint64_t value = 0xCBF29CE484222325;
};

std::uint64_t HashOfWorld() {
    Hash hash;
    for (const eIdKey kind : {ID_KEY_DOLL, ID_KEY_OBSTACLE}) {
        for (const CNetTag* tag : GetNetTagMng()->Tags(kind)) {
            hash.Add(tag->Key().id, tag->record.currentParams.life, tag->record.motionState, tag->GetMotionProgress());
            ForEachBody(*tag->GetObject(), [&](const ZynBody& body) {
                hash.Add(body.NextPose().position, body.NextPose().quaternion, body.LinearVel(), body.AngularVel(),
                         body.State());
            });
        }
    }
    return hash.value;
}

int CountPlayers() {
    const auto isPlayer = [](const CNetTag* doll) { return !doll->record.npcFlag; };
    return static_cast<int>(std::ranges::count_if(GetNetTagMng()->Tags(ID_KEY_DOLL), isPlayer));
}

void Nudge(const CNetTag& tag) {
    ZynBody& body = *GetFirstBody(*tag.GetObject());
    Vec3 position = body.NextPose().position;
    position.x = std::nextafter(position.x, 0.0f);
    body.SetNextPosition(position);
}

std::u16string_view ChatLog() {
    CJorWindowManager* windows = GetWSeq()->GetWindowManager();
    CJorWindow* chat = windows ? windows->GetWindow(CWSeqImpl::kChatWindowId) : nullptr;
    return chat ? ChatWindow(*chat).Log() : u"";
}

}  // namespace

RoomPlayer::RoomPlayer(const std::filesystem::path& installation, const std::vector<std::string>& words,
                       const Habits& habits)
    : installation_(installation),
      habits_(habits),
      game_(WithSettings(installation, habits), {.words = words, .draw = false, .manualClock = false}),
      journal_(installation / kJournalName) {}

CNetTag* RoomPlayer::OwnDoll() {
    const CWorldMngClient* world = FindClientWorld();
    return world ? GetNetTagMng()->Find(ID_KEY_DOLL, world->DollNumber()) : nullptr;
}

bool RoomPlayer::RunFrame() {
    ++frames_;
    zframe::ZynKrFrame& frame = game_.Frame();
    frame.drawFrames = habits_.framesPerDraw != 0 && frames_ % habits_.framesPerDraw == 0;
    frame.stepped = false;
    if (!game_.RunFrame(1.0 / habits_.frameRate)) return false;

    const auto hold = GetNetFrame()->HoldHostLock();
    if (frame.stepped) AfterStep();
    if (habits_.camera == CameraWork::Circling) CircleCamera();
    Record(frame.stepped);
    return true;
}

bool RoomPlayer::RunUntil(const std::function<bool()>& condition, std::chrono::seconds deadline) {
    const auto holds = [&] {
        const auto hold = GetNetFrame()->HoldHostLock();
        return condition();
    };
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > end || !RunFrame()) return false;
    }
    return true;
}

bool RoomPlayer::RunSteps(int count) {
    return RunUntil([this, end = steps_ + count] { return steps_ >= end; });
}

void RoomPlayer::AfterStep() {
    ++steps_;
    if (habits_.heals) {
        for (const CNetTag* doll : GetNetTagMng()->Tags(ID_KEY_DOLL)) doll->GetObjectRecord()->life = kFullLife;
    }
    const CNetTag* own = OwnDoll();
    if (own && steps_ == habits_.nudgesAt) Nudge(*own);
    if (habits_.brawls) Hold(own ? brawler_.Think(*own) : Brawler::Keys{});
}

void RoomPlayer::Hold(const Brawler::Keys& keys) {
    for (const platform::KeyCode key : held_) {
        if (!keys.contains(key)) game_.Release(key);
    }
    for (const platform::KeyCode key : keys) {
        if (!held_.contains(key)) game_.Press(key);
    }
    held_ = keys;
}

// Drags the camera round, down to the floor and up again, zooms, and clicks on whatever is in the middle.
void RoomPlayer::CircleCamera() {
    constexpr int kStroke = 100;  // Frames.
    const int along = frames_ % kStroke;
    const int sense = frames_ / kStroke % 2 == 0 ? 1 : -1;

    const platform::Point pointer{400 + along / 2, 300 + sense * along};
    if (along == 0) game_.SetButton(platform::MouseButton::Right, false);
    game_.MoveMouse(pointer);
    if (along == 0) game_.SetButton(platform::MouseButton::Right, true);
    if (along % 10 == 0) game_.SetButton(platform::MouseButton::Left, along == 0);
    game_.Window().Post(platform::WheelTurned{sense * 20, pointer});
}

void RoomPlayer::Record(bool stepped) {
    const CNetFrame& net = *GetNetFrame();
    const Sighting now{
        .time = game_.Frame().GetStepTime(),
        .hash = stepped ? HashOfWorld() : 0,
        .screen = gpPelInterface->GetState(),
        .players = CountPlayers(),
        .relayPort = static_cast<std::uint16_t>(net.ClientStarted() ? LeadingInt(net.Params().rs_port) : 0)};
    const Sighting before = journal_.Latest();
    if (stepped || now.screen != before.screen || now.relayPort != before.relayPort) journal_.Add(now);

    if (ChatLog() == chatLog_) return;
    chatLog_ = ChatLog();
    platform::WriteFile(installation_ / kChatName, platform::Utf16ToUtf8(chatLog_));
}

}  // namespace test
