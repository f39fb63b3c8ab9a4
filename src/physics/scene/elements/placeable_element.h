#pragma once

#include <optional>

#include "physics/scene/elements/scene_element.h"
#include "physics/scene/frames.h"

struct AgNode;
class PhysObject;

/// An element with a pose and a render node.
///
/// With a physics object, that holds the pose and the node follows at the next update. Without one the element holds
/// it and the node follows at once.
class PlaceableElement : public MemberElement {
public:
    ~PlaceableElement() override;

    AgNode* GetNode() const { return node_; }
    virtual PhysObject* GetPhysObject() const { return nullptr; }

    // In the physics frame.
    void SetPositionPhys(const Vec3& position);
    void SetRotationPhys(const Mat3& rotation);
    Vec3 GetPositionPhys() const;
    Mat3 GetRotationPhys() const;
    /// The pose to draw at: a body's is interpolated to the world's present time.
    PhysTransform GetDrawPose() const;
    Vec3 GetDrawPosition() const { return GetDrawPose().position; }
    Mat3 GetDrawRotation() const { return GetDrawPose().rotation; }

    // In the render frame.
    void SetPosition(const Vec3& position) { SetPositionPhys(RenderToPhysPosition(position)); }
    void SetRotation(const Mat4& rotation) { SetRotationPhys(RenderMatrixToPhysRotation(rotation)); }
    /// Sets the rotation to one about y, but not that of the pose copy.
    virtual void SetYaw(float radians);

    /// The pose copy remembers what was last set, wherever the body has moved since. It starts as the identity.
    void SetPoseCopy(bool keep);
    const std::optional<PhysTransform>& GetPoseCopy() const { return poseCopy_; }

    /// The element's own pose; with a physics object, the draw pose as of the last update.
    const PhysTransform& GetPose() const { return pose_; }

protected:
    PlaceableElement();

    void TakeDrawPose() { pose_ = GetDrawPose(); }

private:
    void Rotate(const Mat3& rotation);

    PhysTransform pose_;
    AgNode* node_;
    std::optional<PhysTransform> poseCopy_;
};
