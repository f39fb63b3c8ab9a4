#include <algorithm>
#include <cmath>
#include <span>

#include "physics/engine/support/rotation.h"
#include "physics/records/zws_tags.h"
#include "physics/scene/elements/element_lists.h"
#include "physics/scene/loading/element_builders.h"
#include "physics/scene/loading/zws_reader.h"
#include "physics/scene/scene.h"

using zws_tag::kName;

namespace {

bool IsFinite(const Vec3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

/// Finite, and long enough for the joints to bring it to unit length. About no axis, or about one that is not a
/// number, a joint makes its bodies' poses NaN within a few steps.
bool IsDirection(const Vec3& axis) {
    Vec3 unit = axis;
    return IsFinite(axis) && Vec3NormalizeChecked(unit);
}

/// What a joint of the type takes of its record, as `ConstraintElement` hands it on.
struct JointInputs {
    bool anchor = false;
    int axes = 0;
};

JointInputs InputsOf(JointType type) {
    switch (type) {
        case JointType::Ball: return {.anchor = true};
        case JointType::Hinge: return {.anchor = true, .axes = 1};
        case JointType::Universal: return {.anchor = true, .axes = 2};
        case JointType::Slider: return {.axes = 1};
        default: return {};
    }
}

/// Whether the anchor and the axes that the joint takes would make a sound joint. What its type passes over may hold
/// anything, such as a hinge's second axis of (0, 0, 0).
bool HasSoundInputs(const zframe::ElementBuildParameters_Constraint& record) {
    const JointInputs inputs = InputsOf(record.type);
    const auto axes = std::span(record.axes).first(inputs.axes);
    return (!inputs.anchor || IsFinite(record.anchor)) &&
           std::all_of(axes.begin(), axes.end(), [](const auto& axis) { return IsDirection(axis.direction); });
}

}  // namespace

void ZwsReader::ReadSimplex(Records fields) {
    using namespace zws_tag::simplex;
    zframe::ElementBuildParameters_Simplex record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kShape: record.shape.kind = Value<ShapeKind>(field); break;
            case kMass: record.mass = Value<float>(field); break;
            case kCollisionMesh: record.shape.mesh = Item(field, scene_.Meshes().Items()); break;
            case kDisplayMesh: record.displayMesh = Item(field, scene_.Meshes().Items()); break;
            case kPosition: record.position = Value<Vec3>(field); break;
            case kRotation: record.rotation = Value<Mat3>(field); break;
            case kRadius: record.shape.radius = Value<float>(field); break;
            case kMotionSet: record.motionSet = Item(field, scene_.MotionSets().Items()); break;
            case kMotionIndex: record.motionIndex = Value<std::int32_t>(field); break;
            case kFriction: record.friction = Value<float>(field); break;
            case kBounce: record.bounce = Value<float>(field); break;
            case kEnabled: record.enabled = Flag(field); break;
            case kScale: record.scale = Value<Vec3>(field); break;
            case kInertia: record.inertia = Value<Vec3>(field); break;
            case kMotionController: record.motionController = Flag(field); break;
            case kGains: record.gains = Value<PoseGains>(field); break;
            case kFrozen: record.frozen = Flag(field); break;
            case kInSpace: record.inSpace = Flag(field); break;
            case kHitEffect: record.hitEffect = Item(field, scene_.EffectTemplates().Items()); break;
        }
    }
    if (ok_) BuildSimplexFromRecord(record, scene_.Container());
}

void ZwsReader::ReadConstraint(Records fields) {
    using namespace zws_tag::constraint;
    zframe::ElementBuildParameters_Constraint record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kType: record.type = Value<JointType>(field); break;
            case kAnchor: record.anchor = Value<Vec3>(field); break;
            case kFirstBody: record.firstBody = Simplex(field); break;
            case kSecondBody: record.secondBody = Simplex(field); break;
            case kFirstAxis: record.axes[0].direction = Value<Vec3>(field); break;
            case kSecondAxis: record.axes[1].direction = Value<Vec3>(field); break;
            case kFirstLow: record.axes[0].lowStop = Value<float>(field); break;
            case kFirstHigh: record.axes[0].highStop = Value<float>(field); break;
            case kSecondLow: record.axes[1].lowStop = Value<float>(field); break;
            case kSecondHigh: record.axes[1].highStop = Value<float>(field); break;
        }
    }
    Require(HasSoundInputs(record));
    if (ok_) BuildConstraintFromRecord(record, scene_.Container());
}

void ZwsReader::ReadControllers(Records controllers) {
    for (const Record& controller : controllers) {
        if (controller.tag == zws_tag::controller::kRecord) ReadController(Children(controller));
    }
}

void ZwsReader::ReadController(Records fields) {
    using namespace zws_tag::controller;
    zframe::ElementBuildParameters_Controller record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kSimplex: record.driven = Simplex(field); break;
            case kAxis: record.axis = Value<Vec3>(field); break;
            case kTargetSpin: record.targetSpin = Value<float>(field); break;
        }
    }
    if (ok_) BuildControllerFromRecord(record, scene_.Container());
}

void ZwsReader::ReadCamera(Records fields) {
    using namespace zws_tag::camera;
    zframe::ElementBuildParameters_Camera record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kPosition: record.position = Value<Vec3>(field); break;
            case kRotation: record.rotation = Value<Mat3>(field); break;
            case kTarget: record.target = Simplex(field); break;
            case kProjection: {
                const auto [width, height, nearZ, farZ] = Value<std::array<float, 4>>(field);
                record.projection = {.nearZ = nearZ, .farZ = farZ, .width = width, .height = height};
                break;
            }
        }
    }
    if (ok_) BuildCameraFromRecord(record, scene_.Container());
}

void ZwsReader::ReadLight(Records fields) {
    using namespace zws_tag::light;
    zframe::ElementBuildParameters_Light record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kType: record.light.type = Value<LightType>(field); break;
            case kPosition: record.position = Value<Vec3>(field); break;
            case kRotation: record.rotation = Value<Mat3>(field); break;
            case kColour: record.light.colour = Value<Vec3>(field); break;
            case kParameter: record.light.range = Value<float>(field); break;
        }
    }
    if (ok_) BuildLightFromRecord(record, scene_.Container());
}

void ZwsReader::ReadObject(Records fields) {
    using namespace zws_tag::object;
    ElementContainer& container = scene_.Container();
    ObjectParameters record;
    for (const Record& field : fields) {
        switch (field.tag) {
            case kName: record.name = Text(field); break;
            case kSimplex: record.simplexes.push_back(Simplex(field)); break;
            case kConstraint: record.constraints.push_back(Item(field, container.Constraints())); break;
            case kController: record.controllers.push_back(Item(field, container.Controllers())); break;
            case kCamera: record.cameras.push_back(Item(field, container.Cameras())); break;
            case kLight: record.lights.push_back(Item(field, container.Lights())); break;
            case kRoot: record.root = Simplex(field); break;
            case kLink: record.link = Simplex(field); break;
            case kBoneBinding: record.bones.push_back(ReadBoneBinding(field, record)); break;
            case kMotionMode: record.motionMode = Flag(field); break;
            case kGains: record.gains = Value<PoseGains>(field); break;
            case kKeyBindings: ReadKeyBindings(Children(field), record); break;
        }
    }
    if (ok_) BuildObjectFromRecord(std::move(record), container);
}

BoneBindingPair ZwsReader::ReadBoneBinding(const Record& field, const ObjectParameters& object) {
    const std::uint32_t bone = Value<std::array<std::uint32_t, 2>>(field)[1];
    return {.simplexIndex = LastIndexOf(object.simplexes, Simplex(field)), .boneIndex = bone};
}
