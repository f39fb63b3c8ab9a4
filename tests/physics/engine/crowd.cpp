#include "physics/engine/crowd.h"

#include <array>
#include <bit>
#include <cmath>

#include "physics/engine/bodies/zyn_group.h"
#include "physics/engine/controllers/pose_controller.h"
#include "physics/engine/joints/ball_joint.h"
#include "physics/engine/joints/hinge_joint.h"
#include "physics/engine/joints/universal_joint.h"

namespace {

struct Limb {
    Vec3 center;
    Vec3 halfSides;
    int parent;
    JointType joint;
};

constexpr Vec3 kTrunk{0.2f, 0.14f, 0.12f};
constexpr Vec3 kLeg{0.07f, 0.19f, 0.07f};
constexpr Vec3 kFoot{0.07f, 0.05f, 0.14f};
constexpr Vec3 kArm{0.14f, 0.06f, 0.06f};
constexpr Vec3 kHand{0.07f, 0.06f, 0.06f};

constexpr Limb kLimbs[] = {
    {{0, -1.05f, 0}, kTrunk, -1, JointType::Ball},
    {{0, -1.35f, 0}, kTrunk, 0, JointType::Universal},
    {{0, -1.65f, 0}, {0.12f, 0.12f, 0.12f}, 1, JointType::Universal},
    {{-0.13f, -0.7f, 0}, kLeg, 0, JointType::Universal},
    {{-0.13f, -0.3f, 0}, kLeg, 3, JointType::Hinge},
    {{-0.13f, -0.05f, 0}, kFoot, 4, JointType::Hinge},
    {{0.13f, -0.7f, 0}, kLeg, 0, JointType::Universal},
    {{0.13f, -0.3f, 0}, kLeg, 6, JointType::Hinge},
    {{0.13f, -0.05f, 0}, kFoot, 7, JointType::Hinge},
    {{-0.36f, -1.4f, 0}, kArm, 1, JointType::Ball},
    {{-0.66f, -1.4f, 0}, kArm, 9, JointType::Universal},
    {{-0.89f, -1.4f, 0}, kHand, 10, JointType::Ball},
    {{0.36f, -1.4f, 0}, kArm, 1, JointType::Ball},
    {{0.66f, -1.4f, 0}, kArm, 12, JointType::Universal},
    {{0.89f, -1.4f, 0}, kHand, 13, JointType::Ball},
};

void Limit(LimitMotor& limitMotor) {
    limitMotor.lowStop = -0.8f;
    limitMotor.highStop = 0.8f;
}

void Join(ZynEnvironment& env, JointType type, ZynBody& child, ZynBody& parent) {
    const auto attached = [&](auto* joint) {
        joint->Attach(&child, &parent);
        joint->SetAnchor((child.Pose().position + parent.Pose().position) * 0.5f);
        return joint;
    };
    if (type == JointType::Hinge) {
        HingeJoint* hinge = attached(env.CreateHinge());
        hinge->SetAxis({1, 0, 0});
        Limit(hinge->limitMotor);
    } else if (type == JointType::Universal) {
        UniversalJoint* universal = attached(env.CreateUniversal());
        universal->SetAxis(0, {1, 0, 0});
        universal->SetAxis(1, {0, 0, 1});
        for (LimitMotor& limitMotor : universal->limitMotors) Limit(limitMotor);
    } else {
        attached(env.CreateBall());
    }
}

}  // namespace

Crowd::Crowd(TestWorld& world, int figureCount, Figures figures, int pieceCount, float spacing) : world_(world) {
    const int count = figureCount + pieceCount;
    const int perRow = static_cast<int>(std::sqrt(count)) + 1;
    world.AddFloor(spacing * static_cast<float>(perRow) + 20.0f);
    for (int i = 0; i < count; ++i) {
        const Vec3 place =
            Vec3{static_cast<float>(i % perRow - perRow / 2), 0, static_cast<float>(i / perRow - perRow / 2)} * spacing;
        i < figureCount ? AddFigure(place, figures) : AddPiece(place);
    }
}

void Crowd::AddFigure(const Vec3& feet, Figures figures) {
    const std::size_t first = bodies_.size();
    for (const Limb& limb : kLimbs) {
        PhysObject& object = world_.AddConvex(feet + limb.center, BoxSurface(limb.halfSides));
        object.SetInertiaScale({8, 8, 8});
        ZynBody& body = *bodies_.emplace_back(object.Body());
        body.SetLinearVel(random_.InCube(0.5f));
        if (limb.parent >= 0) Join(world_.env, limb.joint, body, *bodies_[first + limb.parent]);
        if (figures == Figures::Posed) {
            PoseController* controller = world_.env.CreateController3();
            controller->Attach(&body);
            controller->SetTargetPosition(feet + limb.center);
        }
    }
}

void Crowd::AddPiece(const Vec3& ground) {
    const Vec3 halfSides = Vec3{0.3f, 0.3f, 0.3f} + random_.InCube(0.1f);
    const Vec3 shift{halfSides.x, 0, 0};
    const bool twoParts = random_.Below(4) == 0;
    PhysObject& piece = world_.AddConvex(ground + Vec3{0, -1, 0},
                                         twoParts ? BoxSurface(halfSides, {shift, -shift}) : BoxSurface(halfSides));
    piece.Body()->SetQuaternion(random_.Orientation());
    bodies_.push_back(piece.Body());
}

void Crowd::Stir() {
    for (int i = 0; i < 4; ++i) {
        ZynBody& body = *bodies_[random_.Below(static_cast<int>(bodies_.size()))];
        body.AddImpulse(Normalized(body.Pose().position) * -4.0f + Vec3{0, -4, 0});
    }
}

void Crowd::Shift() {
    for (int i = 0; i < 4; ++i) {
        ZynBody& body = *bodies_[random_.Below(static_cast<int>(bodies_.size()))];
        const Vec3 aside = random_.InCube(0.05f);
        body.SetPosition(body.Pose().position + Vec3{aside.x, 0, aside.z});
    }
}

void Crowd::KeepAwake() {
    for (ZynGroup* group : world_.env.World().Groups()) group->Wake();
}

std::uint64_t Crowd::StateHash() const {
    struct State {
        BodyPose pose;
        Vec3 linearVel;
        Vec3 angularVel;
    };
    std::uint64_t hash = 0;
    for (const ZynBody* body : bodies_) {
        const State state{body->NextPose(), body->LinearVel(), body->AngularVel()};
        for (const std::uint32_t word : std::bit_cast<std::array<std::uint32_t, sizeof(State) / 4>>(state)) {
            hash = (hash ^ word) * 0x100000001B3u;
        }
    }
    return hash;
}
