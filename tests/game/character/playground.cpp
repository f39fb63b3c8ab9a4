#include "game/character/playground.h"

#include "content/formats/model/model_builder.h"
#include "core/app/catch_upkeep.h"
#include "core/app/object_setup.h"
#include "physics/game/game_listener.h"

using namespace content;

namespace {

constexpr int kMotionCount = 18;

struct Limb {
    const char* name;
    const char* joint;
    Vec3 position;
    float radius;
};

ZwsWriter DollFile(bool monster) {
    const Limb limbs[Playground::kDollBodies] = {
        {"col_body_01", "", {}, 0.3f},
        {monster ? "col_R_hand" : "col_r_hand", "j_arm_r", {-0.5f, 0, -1}, 0.15f},
        {monster ? "col_L_hand" : "col_l_hand", "j_arm_l", {0.5f, 0, -1}, 0.15f},
        {"col_r_foot", "j_leg_r", {-0.3f, 0.8f, 0}, 0.2f},
        {"col_l_foot", "j_leg_l", {0.3f, 0.8f, 0}, 0.2f},
    };
    ModelBuilder skeleton;
    for (const Limb& limb : limbs)
        skeleton.AddNode(limb.name, kNoIndex, {.position = PhysToRenderPosition(limb.position)});

    ZwsWriter file;
    const ZwsIndex mesh = file.Add(ZwsMesh{.model = skeleton.Write()});
    const ZwsIndex motions = file.Add(
        ZwsMotionSet{.motions = std::vector(kMotionCount, ZwsMotion{.image = skeleton.Write(), .loopEnd = 30})});

    ZwsObject doll{.name = "doll", .motionMode = true};
    for (const Limb& limb : limbs) {
        const ZwsIndex body = file.Add(ZwsSimplex{.name = limb.name,
                                                  .shape = ZwsShape::Sphere,
                                                  .mass = 0.5f,
                                                  .collisionMesh = mesh,
                                                  .position = limb.position,
                                                  .radius = limb.radius,
                                                  .inertia = Vec3{0.2f, 0.2f, 0.2f}});
        doll.simplexes.push_back(body);
        doll.bones.push_back({body, body});
        if (body == 0) continue;
        doll.constraints.push_back(file.Add(ZwsConstraint{.name = limb.joint,
                                                          .type = ZwsJoint::Hinge,
                                                          .firstBody = 0,
                                                          .secondBody = body,
                                                          .anchor = limb.position,
                                                          .firstAxis = Vec3{1, 0, 0},
                                                          .firstLow = -0.5f,
                                                          .firstHigh = 0.25f}));
    }
    doll.root = file.Add(ZwsSimplex{.name = "skin",
                                    .shape = ZwsShape::None,
                                    .collisionMesh = mesh,
                                    .displayMesh = mesh,
                                    .motionSet = motions,
                                    .motionIndex = 0});
    doll.simplexes.push_back(*doll.root);
    file.Add(doll);
    return file;
}

}  // namespace

Playground::~Playground() {
    ReleaseAllObjects(container);
    for (const auto& object : container.Objects()) {
        ReleaseElementObjects(*object);
        FreeRecords(*object);
    }
    DestroyNetTagMng();
}

CNetTag& Playground::AddDoll(std::int32_t id, const Vec3& position, std::int32_t modelKind) {
    using namespace param_bit;
    const DynamicParams start{.fieldMask = kPosition | kMotionState | kAction | kLife,
                              .posB = position,
                              .motionState = motion_state::kIdle,
                              .action = action_id::kStand,
                              .life = 100};
    CNetTag& doll = Add(DollFile(modelKind == model_kind::kMonster),
                        BuildNetTagRecord({ID_KEY_DOLL, id}, &start, false, modelKind));
    dolls_.push_back({doll.GetObject(), nullptr});
    return doll;
}

CNetTag& Playground::AddBall(std::int32_t id, const Vec3& position, float mass) {
    ZwsWriter file;
    const ZwsIndex mesh = file.Add(BoxItem({1, 1, 1}));
    const ZwsSimplex ball{.shape = ZwsShape::Sphere,
                          .mass = mass,
                          .collisionMesh = mesh,
                          .displayMesh = mesh,
                          .position = position,
                          .radius = 0.4f,
                          .inertia = Vec3{0.064f, 0.064f, 0.064f}};
    file.Add(ZwsObject{.simplexes = {file.Add(ball)}});
    CNetTag& tag = Add(file, BuildNetTagRecord({ID_KEY_OBSTACLE, id}, nullptr, false, model_kind::kStageObject));
    tag.record.catchable = true;
    return tag;
}

CNetTag& Playground::AddBlock(std::int32_t id, const Vec3& position, const Vec3& size, float mass,
                              std::int32_t modelKind) {
    ZwsWriter file;
    const ZwsSimplex block{
        .name = "monolith", .mass = mass, .collisionMesh = file.Add(BoxItem(size)), .position = position};
    file.Add(ZwsObject{.simplexes = {file.Add(block)}});
    return Add(file, BuildNetTagRecord({ID_KEY_OBSTACLE, id}, nullptr, false, modelKind));
}

CNetTag& Playground::Add(const ZwsWriter& file, const NET_TAG& record) {
    EXPECT_TRUE(Load(file));
    ObjectElement& object = *container.Objects().back();
    AttachRecords(object, record);
    BindCollisions(scene, object, record);

    auto tag = std::make_unique<CNetTag>(&scene.Input(), record);
    CNetTag& added = *Tags().Add(record.key.kind, tag.get());
    object.AddBindingList(std::move(tag));
    return added;
}

void Playground::Play(int steps) {
    for (int i = 0; i < steps; ++i) {
        scene.FrameMove(kStep);
        Tags().ResetStates();
        UpdateCatches(container, dolls_);
        Tags().ClearHitInfo(kStep);
        world.Advance(kStep);
    }
}

void Order(const CNetTag& doll, std::int32_t state, std::int32_t action, std::uint32_t mask, CommandValues values) {
    values.motionState = state;
    values.action = action;
    Playground::Tags().ReceiveCommand({doll.Key(), mask | command_bit::kMotionState | command_bit::kAction, values});
}
