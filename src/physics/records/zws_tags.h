#pragma once

#include <cstdint>

/// The record tags of scene files, by the list in which they stand. One number may mean different things in
/// different lists.
///
/// Values: a flag is a u32; an index is a u32 that counts the items of one kind which the same file has defined
/// before; a rotation is nine floats, row by row; a text ends in NUL; a blob is {u32 unused, u32 count, bytes}.
/// Positions, rotations and axes are in the physics frame.
namespace zws_tag {

using Tag = std::uint16_t;

/// The item's name, in every item record.
inline constexpr Tag kName = 0x0005;

namespace file {
inline constexpr Tag kMesh = 0x0010, kMotionSet = 0x0020, kSimplex = 0x0100, kConstraint = 0x0120,
                     kControllers = 0x0140, kCamera = 0x0160, kLight = 0x0180, kObject = 0x0200, kSe = 0x0300,
                     kSfx = 0x0400, kTriggers = 0x2000, kActions = 0x3000, kSchedule = 0x4000;
}

namespace mesh {
inline constexpr Tag kOffset = 0x0011, kScale = 0x0012, kModel = 0x0013, kSurface = 0x0014, kModelKind = 0x0015;
}

namespace motion {
/// The parent of one motion, in a motion set.
inline constexpr Tag kRecord = 0x0030;
inline constexpr Tag kImage = 0x0013, kLoopStart = 0x0031, kLoopEnd = 0x0032, kLoop = 0x0033;
}  // namespace motion

namespace simplex {
inline constexpr Tag kShape = 0x0101, kMass = 0x0102, kCollisionMesh = 0x0103, kDisplayMesh = 0x0104,
                     kPosition = 0x0105, kRotation = 0x0106, kRadius = 0x0107, kMotionSet = 0x0110,
                     kMotionIndex = 0x0111, kFriction = 0x0112, kBounce = 0x0113, kEnabled = 0x0114, kScale = 0x0115,
                     kInertia = 0x0116, kMotionController = 0x0209, kGains = 0x0210, kFrozen = 0x0211,
                     kInSpace = 0x0212, kHitEffect = 0x0404;
}

namespace constraint {
inline constexpr Tag kType = 0x0101, kAnchor = 0x0105, kFirstBody = 0x0121, kSecondBody = 0x0122, kFirstAxis = 0x0123,
                     kSecondAxis = 0x0124, kFirstLow = 0x0125, kFirstHigh = 0x0126, kSecondLow = 0x0127,
                     kSecondHigh = 0x0128;
}

namespace controller {
/// The parent of one controller, in a list of controllers.
inline constexpr Tag kRecord = 0x0500;
inline constexpr Tag kSimplex = 0x0201, kAxis = 0x0123, kTargetSpin = 0x0501;
}  // namespace controller

namespace camera {
/// `kProjection` holds view width, view height, near and far.
inline constexpr Tag kPosition = 0x0105, kRotation = 0x0106, kProjection = 0x0161, kTarget = 0x0201;
}  // namespace camera

namespace light {
inline constexpr Tag kType = 0x0101, kPosition = 0x0105, kRotation = 0x0106, kColour = 0x0181, kParameter = 0x0182;
}

namespace object {
/// `kBoneBinding` holds a simplex index and a bone index.
inline constexpr Tag kSimplex = 0x0201, kConstraint = 0x0202, kController = 0x0203, kCamera = 0x0204, kLight = 0x0205,
                     kRoot = 0x0206, kLink = 0x0207, kBoneBinding = 0x0208, kMotionMode = 0x0209, kGains = 0x0210,
                     kKeyBindings = 0x1000;
}  // namespace object

namespace key_bindings {
/// The children of either list are `kEntry` parents.
inline constexpr Tag kControllerList = 0x1100, kJointList = 0x1110, kEntry = 0x1001;
}  // namespace key_bindings

namespace controller_binding {
/// `kController` counts within the object's own controllers.
inline constexpr Tag kController = 0x0203, kForwardSpin = 0x1002, kBackwardSpin = 0x1003, kForwardKeys = 0x1004,
                     kBackwardKeys = 0x1005, kReset = 0x1010;
}  // namespace controller_binding

namespace joint_binding {
/// `kConstraint` counts within the object's own constraints.
inline constexpr Tag kConstraint = 0x0202, kLow = 0x0125, kHigh = 0x0126, kStart = 0x1002, kIncreaseKeys = 0x1004,
                     kDecreaseKeys = 0x1005, kRate = 0x1014;
}  // namespace joint_binding

namespace se {
inline constexpr Tag kBank = 0x0301, kBankSize = 0x0302;
}

namespace sfx {
inline constexpr Tag kMesh = 0x0103, kSe = 0x0401, kSoundNumber = 0x0402, kLevel = 0x0403;
}

namespace input_trigger {
inline constexpr Tag kRecord = 0x2010, kKeys = 0x1004, kMode = 0x1010;
}

namespace collision_trigger {
/// The first `kSimplex` is the watched one, the rest are the others.
inline constexpr Tag kRecord = 0x2100, kSimplex = 0x0201, kMode = 0x1004;
}  // namespace collision_trigger

namespace impulse_action {
inline constexpr Tag kRecord = 0x3010, kSimplex = 0x0201, kMode = 0x1004, kForce = 0x1016;
}

namespace motion_action {
inline constexpr Tag kRecord = 0x3100, kSimplex = 0x0201, kMotionIndex = 0x1010;
}

namespace schedule {
/// `kGroup` is a parent of `kTrigger` indices.
inline constexpr Tag kGroup = 0x4010, kTrigger = 0x4020, kAction = 0x4030, kObject = 0x0213;
}  // namespace schedule

}  // namespace zws_tag
