#include "content/world/figures/figure.h"

#include "content/world/arena/effects.h"
#include "content/world/modelling/solids.h"
#include "core/util/geometry.h"

namespace content {
namespace {

/// The game sorts bodies and joints into groups by the words in their names. '?' stands for the side.
constexpr const char* kBodyNames[] = {"body_01", "body_02",  "head",     "?_arm_01", "?_arm_02",
                                      "?_hand",  "?_leg_01", "?_leg_02", "?_foot"};

/// How far a limp bone turns in its parent, in radians from the laid-out pose.
struct Freedom {
    float backwards;
    float forwards;
    /// 0 makes a hinge.
    float sideways;
};

constexpr Freedom kFreedoms[] = {{},
                                 {0.7f, 0.4f, 0.4f},
                                 {0.6f, 0.5f, 0.4f},
                                 {1.4f, 1.4f, 1.2f},
                                 {0.6f, 1.4f, 0},
                                 {0.5f, 0.5f, 0.4f},
                                 {0.8f, 1.1f, 0.6f},
                                 {1.2f, 0.8f, 0},
                                 {0.8f, 0.3f, 0.3f}};

constexpr Mat3 kTurnedRound{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};

std::string BodyName(int node) {
    std::string name = kBodyNames[Skeleton::BoneOf(node)];
    std::ranges::replace(name, '?', Skeleton::SideOf(node) == Side::Left ? 'l' : 'r');
    return name;
}

Sculptor::Skinning SkinningOf(const Figure& figure, int node, SkinPiece::Fit fit) {
    if (fit != SkinPiece::Supple) return [node](const Vec3&) { return std::vector<Influence>{{node}}; };

    const float joint = figure.skeleton.JointOf(node).y - figure.skeleton.JointOf(kPelvis).y;
    const float zone = 0.1f * figure.skeleton.LegLength() * (node < kUpperArm ? 1.0f : -1.0f);
    return [=](const Vec3& position) {
        const float share = SmoothStep(joint - zone, joint + zone, position.y);
        return std::vector<Influence>{{node, share}, {Skeleton::ParentOf(node), 1 - share}};
    };
}

Bytes SkinModel(const Figure& figure) {
    ModelBuilder model = figure.skeleton.NewModel();
    Sculptor sculptor(model, model.AddMesh("skin", kPelvis).SetBoundsMargin(2 * figure.skeleton.LegLength()));
    for (const SkinPiece& piece : figure.skin) {
        Blob blob = piece.blob;
        blob.centre -= figure.skeleton.JointOf(kPelvis);
        sculptor.Add(piece.swatch, blob, SkinningOf(figure, NodeOf(piece.bone, Side::Left), piece.fit));
        if (piece.bone >= kUpperArm || piece.fit == SkinPiece::Paired)
            sculptor.Add(piece.swatch, blob.Mirrored(), SkinningOf(figure, piece.bone, piece.fit));
    }
    return model.Write();
}

ZwsMotion Baked(const Skeleton& skeleton, const Clip& clip) {
    const auto frames = static_cast<float>(clip.frames);
    std::array<std::vector<PoseKey>, kBoneCount> tracks;
    for (int frame = 0; frame <= clip.frames; ++frame) {
        const auto time = static_cast<float>(frame);
        const Skeleton::Poses poses = skeleton.Posed(clip.stanceAt(time / frames));
        for (int node = 0; node < kBoneCount; ++node) tracks[node].push_back({time, poses[node]});
    }
    ModelBuilder motion = skeleton.NewModel();
    for (int node = 0; node < kBoneCount; ++node) motion.Animate(node, std::move(tracks[node]));
    return {.name = clip.name, .image = motion.Write(), .loopEnd = frames, .loop = clip.loops};
}

/// Writes the bodies and joints. All bodies are unturned in the laid-out pose, as the joints' angles require.
class RagDollWriter {
public:
    RagDollWriter(ZwsWriter& file, const Figure& figure, const Stance& layout)
        : file_(file),
          figure_(figure),
          places_(figure.skeleton.Placed(layout)),
          footMesh_(file.Add(BoxMesh(figure.footHalfSize))),
          footstep_(AddThump(file, figure.stepPitch)) {}

    void AddTo(ZwsObject& object) {
        for (int node = 0; node < kBoneCount; ++node) {
            object.simplexes.push_back(file_.Add(Body(node)));
            object.bones.push_back({object.simplexes.back(), static_cast<std::uint32_t>(node)});
        }
        for (int node = kChest; node < kBoneCount; ++node)
            object.constraints.push_back(file_.Add(Joint(node, object.simplexes)));
    }

private:
    Vec3 Place(int node, const Vec3& point) const { return ToPhysics(TransformPoint(point, places_[node])); }

    ZwsSimplex Body(int node) const {
        const Bone bone = Skeleton::BoneOf(node);
        const Limb& limb = figure_.limbs[bone];
        ZwsSimplex body{.name = bone == kHand ? figure_.handNames[node != kHand] : "col_" + BodyName(node),
                        .shape = ZwsShape::Sphere,
                        .mass = figure_.mass,
                        .collisionMesh = footMesh_,
                        .position = Place(node, Skeleton::OnSideOf(node, limb.centre)),
                        .radius = limb.radius,
                        .friction = 8.0f,
                        .inertia = EvenInertia(limb.inertia)};
        if (bone == kFoot) {
            body.shape = ZwsShape::Convex;
            body.hitEffect = footstep_;
        }
        return body;
    }

    ZwsConstraint Joint(int node, const std::vector<ZwsIndex>& bodies) const {
        const Freedom& freedom = kFreedoms[Skeleton::BoneOf(node)];
        ZwsConstraint joint{.name = "joint_" + BodyName(node),
                            .type = ZwsJoint::Hinge,
                            .firstBody = bodies[Skeleton::ParentOf(node)],
                            .secondBody = bodies[node],
                            .anchor = Place(node, figure_.skeleton.JointOf(node)),
                            .firstAxis = Vec3{1, 0, 0},
                            .firstLow = -freedom.backwards,
                            .firstHigh = freedom.forwards};
        if (freedom.sideways > 0) {
            joint.type = ZwsJoint::Universal;
            joint.secondAxis = ToPhysics(TransformDirection({0, 0, 1}, places_[node]));
            joint.secondLow = -freedom.sideways;
            joint.secondHigh = freedom.sideways;
        }
        return joint;
    }

    ZwsWriter& file_;
    const Figure& figure_;
    std::array<Mat4, kBoneCount> places_;
    ZwsIndex footMesh_;
    ZwsIndex footstep_;
};

}  // namespace

Bytes WriteFigure(const Figure& figure) {
    constexpr auto kLayout = static_cast<std::int32_t>(MotionSlot::Layout);
    std::vector<Clip> clips = Choreograph(figure.skeleton, figure.bearing);
    const Stance layout = clips[kLayout].stanceAt(0);

    // A new character turns to where its skin faces, and the camera begins looking along +z. So the skin is turned
    // round, and the motion by which it is bound turns the bones back to the bodies.
    Stance turnedBack = layout;
    turnedBack.heading = kPi;
    clips[kLayout].stanceAt = [=](float) { return turnedBack; };

    ZwsWriter file;
    ZwsObject object{.name = figure.name, .motionMode = true, .gains = ZwsGains{0, 0, 1, 1}};
    RagDollWriter(file, figure, layout).AddTo(object);

    ZwsMotionSet motions{.name = figure.name};
    for (const Clip& clip : clips) motions.motions.push_back(Baked(figure.skeleton, clip));
    const ZwsIndex skin = file.Add(ZwsMesh{.name = figure.name, .model = SkinModel(figure)});

    // The skin comes last: the camera and the life gauge go by the first member.
    object.root = file.Add(ZwsSimplex{.name = "skin",
                                      .shape = ZwsShape::None,
                                      .collisionMesh = skin,
                                      .displayMesh = skin,
                                      .rotation = kTurnedRound,
                                      .motionSet = file.Add(motions),
                                      .motionIndex = kLayout});
    object.simplexes.push_back(*object.root);
    file.Add(object);
    return file.Finish();
}

}  // namespace content
