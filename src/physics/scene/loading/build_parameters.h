#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/byte_reader.h"
#include "physics/scene/elements/object_element.h"
#include "physics/scene/items/mesh_element.h"
#include "physics/scene/motion/motion_driver.h"

class SeElement;

/// What it takes to build one item, read from a scene file or taken from an element that is being cloned.
///
/// The initial values are what a file gets by leaving a field out. An empty name keeps the item's default name.
/// Places and directions are in the physics frame.
namespace zframe {

struct ElementBuildParameters_Mesh {
    std::string name;
    ByteSpan modelImage;
    ByteSpan surfaceImage;
    ModelKind modelKind = ModelKind::Full;
    Vec3 offset;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct ElementBuildParameters_Motion {
    std::string name;
    ByteSpan image;
    float loopStart = 0.0f;
    float loopEnd = 0.0f;
    bool loop = true;
};

struct ElementBuildParameters_Simplex {
    /// Without a mesh in it the simplex has neither model nor physics. Whether it is dynamic follows from `mass`.
    SimplexShape shape;
    std::string name;
    MeshElement* displayMesh = nullptr;
    float mass = 0.0f;
    float friction = 1.0f;
    float bounce = 0.0f;
    bool inSpace = true;
    bool frozen = false;
    Vec3 position;
    Mat3 rotation = Mat3::Identity();
    MotionSet* motionSet = nullptr;
    int motionIndex = SimplexElement::kNoMotion;
    bool motionController = false;
    PoseGains gains;
    bool enabled = true;
    std::optional<Vec3> scale;
    std::optional<Vec3> inertia;
    const SfxElement* hitEffect = nullptr;
};

struct ElementBuildParameters_Constraint {
    struct Axis {
        Vec3 direction{0.0f, 0.0f, 1.0f};
        std::optional<float> lowStop;
        std::optional<float> highStop;
    };

    std::string name;
    /// An end without a simplex, or with a static one, is fixed in the world.
    SimplexElement* firstBody = nullptr;
    SimplexElement* secondBody = nullptr;
    JointType type{};
    Vec3 anchor;
    std::array<Axis, ConstraintElement::kMaxAxes> axes;
};

struct ElementBuildParameters_Controller {
    std::string name;
    SimplexElement* driven = nullptr;
    Vec3 axis{0.0f, 0.0f, 1.0f};
    float targetSpin = 0.0f;
};

struct ElementBuildParameters_Camera {
    CameraProjection projection;
    std::string name;
    Vec3 position;
    Mat3 rotation = Mat3::Identity();
    SimplexElement* target = nullptr;
};

struct ElementBuildParameters_Light {
    LightValues light;
    std::string name;
    Vec3 position;
    Mat3 rotation = Mat3::Identity();
};

struct ElementBuildParameters_Object {
    std::string name;
    std::vector<SimplexElement*> simplexes;
    std::vector<ConstraintElement*> constraints;
    std::vector<ControllerElement*> controllers;
    std::vector<CameraElement*> cameras;
    std::vector<LightElement*> lights;
    std::vector<std::unique_ptr<InputBindingList>> bindingLists;

    /// With a root the object gets a motion driver, which the remaining fields describe.
    SimplexElement* root = nullptr;
    SimplexElement* link = nullptr;
    std::vector<BoneBindingPair> bones;
    bool motionMode = false;
    PoseGains gains{0.0f, 0.0f, 0.0f, 0.0f};
};

struct ElementBuildParameters_Se {
    std::string name;
    ByteSpan bankImage;
    std::uint32_t bankSize = 0;
};

struct ElementBuildParameters_Sfx {
    std::string name;
    MeshElement* mesh = nullptr;
    SeElement* se = nullptr;
    std::uint32_t soundNumber = 0;
    float level = 1.0f;
};

}  // namespace zframe
