#pragma once

#include "physics/scene/elements/simplex_element.h"

/// Ties a character's animation to one extra body, the link body, which the game can steer.
/// Its matrices are in the render frame.
class MotionLink {
public:
    MotionLink(SimplexElement& link, ZynEnvironment& world);

    SimplexElement* GetSimplex() const { return link_.Get(); }

    /// Notes how the link body, the root and the first bound body stand to each other now.
    void Bind(SimplexElement& root, SimplexElement* first);
    /// False before `Bind` and after one of the three has been deleted. The functions below need it to be true.
    bool IsBound() const { return link_ && root_ && first_; }

    /// While `active`, turns the link body to the root's orientation and leaves its position alone.
    void TurnWithRoot(bool active);
    /// While `active`, keeps the link body at its place beside the first bound body.
    void FollowFirstBody(bool active);
    /// Carries the animated bones along with the link body. The identity while that keeps its place beside the root.
    Mat4 AnimationBase() const;
    /// Where the root belongs if it keeps its distance from the first bound body.
    Vec3 RootPosition() const;

private:
    ItemRef<SimplexElement> link_;
    ItemRef<SimplexElement> root_;
    ItemRef<SimplexElement> first_;
    WorldHandle<PoseController> turnController_;
    WorldHandle<PoseController> followController_;
    Mat4 rootInLink_ = Mat4::Identity();
    Mat4 rootInFirst_ = Mat4::Identity();
    Mat4 linkInFirst_ = Mat4::Identity();
};
