#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/util/byte_reader.h"
#include "core/util/math.h"

// What a scene file can say, one struct for each kind of item. An empty field is left out of the file, so the
// reader's default holds. Names are code page 932. Places and directions are in the physics frame (+y is down).

namespace content {

/// The position of an item among the file's earlier items of its kind, as `ZwsWriter::Add` returns it.
using ZwsIndex = std::uint32_t;
/// Position gain, velocity damping, rotation gain, spin damping.
using ZwsGains = std::array<float, 4>;

struct ZwsMesh {
    std::string name;
    /// A model file.
    Bytes model;
    /// A surface cache; a convex simplex needs it in its collision mesh.
    Bytes surface;
    /// 1: a full-form model (the default), 2: a prebuilt one.
    std::optional<std::uint32_t> modelKind;
    /// The point of the model that lies at the body's origin: the surface's centre.
    std::optional<Vec3> offset;
    /// Scales the drawn model only.
    std::optional<Vec3> scale;
};

struct ZwsMotion {
    std::string name;
    Bytes image;
    /// In frames.
    std::optional<float> loopStart;
    std::optional<float> loopEnd;
    std::optional<bool> loop;
};

struct ZwsMotionSet {
    std::string name;
    std::vector<ZwsMotion> motions;
};

enum class ZwsShape : std::uint32_t { None = 0, Sphere = 1, Box = 2, Convex = 5 };

struct ZwsSimplex {
    std::string name;
    std::optional<ZwsShape> shape;
    /// Above 0 makes a moving body.
    std::optional<float> mass;
    /// Every shape needs one, a sphere too.
    std::optional<ZwsIndex> collisionMesh;
    std::optional<ZwsIndex> displayMesh;
    std::optional<Vec3> position;
    std::optional<Mat3> rotation;
    std::optional<float> radius;
    std::optional<ZwsIndex> motionSet;
    std::optional<std::int32_t> motionIndex;
    std::optional<float> friction;
    std::optional<float> bounce;
    std::optional<bool> enabled;
    std::optional<Vec3> scale;
    /// Per unit mass.
    std::optional<Vec3> inertia;
    std::optional<bool> motionController;
    std::optional<ZwsGains> gains;
    std::optional<bool> frozen;
    std::optional<bool> inSpace;
    std::optional<ZwsIndex> hitEffect;
};

enum class ZwsJoint : std::uint32_t { Ball = 1, Hinge = 2, Universal = 3, Slider = 4, Fixed = 5, AngularMotor = 6 };

struct ZwsConstraint {
    std::string name;
    std::optional<ZwsJoint> type;
    std::optional<ZwsIndex> firstBody;
    std::optional<ZwsIndex> secondBody;
    std::optional<Vec3> anchor;
    std::optional<Vec3> firstAxis;
    std::optional<Vec3> secondAxis;
    std::optional<float> firstLow;
    std::optional<float> firstHigh;
    std::optional<float> secondLow;
    std::optional<float> secondHigh;
};

struct ZwsController {
    std::string name;
    std::optional<ZwsIndex> simplex;
    std::optional<Vec3> axis;
    /// Radians per second.
    std::optional<float> targetSpin;
};

struct ZwsCamera {
    std::string name;
    std::optional<Vec3> position;
    std::optional<Mat3> rotation;
    /// View width, view height, near, far.
    std::optional<std::array<float, 4>> projection;
    std::optional<ZwsIndex> target;
};

enum class ZwsLightType : std::uint32_t { Directional = 1, Point = 2, Spot = 3 };

struct ZwsLight {
    std::string name;
    std::optional<ZwsLightType> type;
    std::optional<Vec3> position;
    /// A directional light shines along its own +z.
    std::optional<Mat3> rotation;
    std::optional<Vec3> colour;
    /// The range of a point light.
    std::optional<float> parameter;
};

struct ZwsBoneBinding {
    ZwsIndex simplex = 0;
    /// The node's index in the root's model.
    std::uint32_t bone = 0;
};

struct ZwsControllerBinding {
    /// Counts within the object's own controllers.
    std::optional<ZwsIndex> controller;
    std::optional<float> forwardSpin;
    std::optional<float> backwardSpin;
    std::optional<std::uint32_t> forwardKeys;
    std::optional<std::uint32_t> backwardKeys;
    std::optional<bool> reset;
};

struct ZwsJointBinding {
    /// Counts within the object's own constraints.
    std::optional<ZwsIndex> constraint;
    std::optional<float> low;
    std::optional<float> high;
    std::optional<float> start;
    std::optional<std::uint32_t> increaseKeys;
    std::optional<std::uint32_t> decreaseKeys;
    std::optional<float> rate;
};

struct ZwsObject {
    std::string name;
    std::vector<ZwsIndex> simplexes;
    std::vector<ZwsIndex> constraints;
    std::vector<ZwsIndex> controllers;
    std::vector<ZwsIndex> cameras;
    std::vector<ZwsIndex> lights;
    std::optional<ZwsIndex> root;
    std::optional<ZwsIndex> link;
    std::vector<ZwsBoneBinding> bones;
    std::optional<bool> motionMode;
    std::optional<ZwsGains> gains;
    /// Key bindings read the local keyboard: a scene that has any cannot be played in lockstep.
    std::vector<ZwsControllerBinding> controllerBindings;
    std::vector<ZwsJointBinding> jointBindings;
};

struct ZwsSound {
    std::string name;
    Bytes bank;
    /// Without it, the length of `bank` is written.
    std::optional<std::uint32_t> bankSize;
};

struct ZwsEffect {
    std::string name;
    std::optional<ZwsIndex> mesh;
    std::optional<ZwsIndex> sound;
    std::optional<std::uint32_t> soundNumber;
    std::optional<float> level;
};

struct ZwsInputTrigger {
    std::optional<std::uint32_t> keys;
    /// 0: while held, other: when pressed.
    std::optional<std::uint32_t> mode;
};

struct ZwsCollisionTrigger {
    /// The watched simplex, then the others.
    std::vector<ZwsIndex> simplexes;
    /// 0: touches one of the others, 1: touches something but none of them, 2: touches anything.
    std::optional<std::uint32_t> mode;
};

struct ZwsImpulseAction {
    std::optional<ZwsIndex> simplex;
    /// 0: world axes, 2: camera axes.
    std::optional<std::uint32_t> mode;
    std::optional<Vec3> force;
};

struct ZwsMotionAction {
    std::optional<ZwsIndex> simplex;
    std::optional<std::int32_t> motionIndex;
};

struct ZwsSchedule {
    /// The actions run while all triggers of any one group hold.
    std::vector<std::vector<ZwsIndex>> groups;
    std::vector<ZwsIndex> actions;
    std::optional<ZwsIndex> object;
};

}  // namespace content
