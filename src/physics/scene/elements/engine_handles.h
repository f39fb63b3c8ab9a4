#pragma once

#include <memory>

class PhysController;
class PoseController;
class ZynBody;
class ZynEnvironment;
class ZynJoint;
struct PhysTransform;

/// Gives a joint or a controller back to the world that made it.
struct WorldDeleter {
    ZynEnvironment* world = nullptr;

    void operator()(ZynJoint* joint) const;
    void operator()(PhysController* controller) const;
};

/// Owns a joint or a controller. The world outlives it.
template <class T>
using WorldHandle = std::unique_ptr<T, WorldDeleter>;

/// A pose controller with the default gains that drives `body`, if there is one.
WorldHandle<PoseController> CreatePoseController(ZynEnvironment& world, ZynBody* body);

void SetTargetPose(PoseController& controller, const PhysTransform& pose);
