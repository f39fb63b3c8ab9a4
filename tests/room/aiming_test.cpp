#include "game/camera/pel_camera_mng.h"
#include "game/camera/wq_camera.h"
#include "physics/game/object_operations.h"
#include "physics/scene/elements/object_element.h"
#include "room/room.h"
#include "support/game/arrow_keys.h"

namespace test {
namespace {

using Aiming = Room;

float HeadingOf(const Vec3& v) {
    return std::atan2(v.x, v.z);
}

/// In degrees, within -180..180.
float Between(float from, float to) {
    return std::remainder(to - from, 2 * kPi) * 180 / kPi;
}

DynamicParams PutAt(const Vec3& place) {
    return {.fieldMask = param_bit::kPosition | param_bit::kLinVel, .posA = place, .posB = place};
}

// In a room the throw has its power only when it leaves at its release point, so this is the way it is played there.
TEST_F(Aiming, InARoomTheBallFliesWhereTheCameraLooksFromStandingAndFromWalking) {
    ASSERT_TRUE(Play(2));
    const CNetTag& doll = *RoomPlayer::OwnDoll();
    const auto ahead = [&](float distance, float height) {
        const Vec3 place = doll.GetPosition() - distance * GetRotationByMode(doll.record.currentParams).Column(2);
        return Vec3{place.x, -height, place.z};
    };
    const auto press = [&](platform::KeyCode key) {
        own->Game().Press(key);
        EXPECT_TRUE(own->RunSteps(5));
        own->Game().Release(key);
    };
    const auto isBall = [](const CNetTag* tag) { return tag->GetObject()->GetName().starts_with("ball"); };
    const std::vector<CNetTag*> stage = Obstacles(model_kind::kStageObject);
    const ObjectKey ball = (*std::ranges::find_if(stage, isBall))->Key();

    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        Change(ball, PutAt(ahead(2.5f, 0.6f)));
        ASSERT_TRUE(own->RunSteps(30));
        press(kGrabKey);
        ASSERT_TRUE(own->RunUntil([&] { return doll.record.IsHolding(); }));
        ASSERT_TRUE(own->RunSteps(20));
        press(kGrabKey);
        ASSERT_TRUE(own->RunUntil([&] { return doll.record.motionState == motion_state::kIdleHolding; }));
        press(platform::key::kEnd);
        ASSERT_TRUE(own->RunSteps(20));
        const float aim = GetPelCameraMng()->GetWqCamera()->GetOperator().yaw;

        const ObjectKey monolith = [&] {
            const auto hold = GetNetFrame()->HoldHostLock();
            CWorldMngHost& host = *GetNetFrame()->HostWorld();
            const Vec3 place = ahead(walking ? 12 : 10, 2);
            return host
                .SpawnObstacleEuler(host.StampClock(), model_kind::kMonolith, place, {}, {.scale = 2, .mass = 3})
                ->key;
        }();
        if (walking) own->Game().Press(platform::key::kUp);
        ASSERT_TRUE(own->RunSteps(40));
        ASSERT_TRUE(GetNetTagMng()->FindByKey(monolith));

        press(kGrabKey);
        const CNetTag& thrown = *GetNetTagMng()->FindByKey(ball);
        Vec3 flight;
        ASSERT_TRUE(own->RunUntil([&] {
            flight = thrown.record.currentParams.linVel;
            return Length(flight) > 10;
        }));
        own->Game().Release(platform::key::kUp);
        EXPECT_LT(std::abs(Between(aim, HeadingOf(flight))), 10);
        EXPECT_NEAR(Length(flight), 18, 2);
        EXPECT_TRUE(own->RunUntil([&] { return !GetNetTagMng()->FindByKey(monolith); }, std::chrono::seconds(10)));
        ASSERT_TRUE(own->RunUntil([&] { return Obstacles(model_kind::kMonolithFragments).empty(); }));
    }
    EXPECT_TRUE(AllAgree(own->Steps()));
}

}  // namespace
}  // namespace test
