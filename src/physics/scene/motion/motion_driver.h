#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "physics/scene/elements/simplex_element.h"
#include "physics/scene/motion/motion_link.h"

class ObjectElement;

/// A simplex of an object, by its place among the object's simplexes, and a node of the root's model.
struct BoneBindingPair {
    int simplexIndex = -1;
    std::uint32_t boneIndex = 0;
};

/// One bone tied to one body. The matrices are in the render frame: bone = offset x body.
struct BoneBinding {
    ItemRef<SimplexElement> simplex;
    std::uint32_t boneIndex = 0;
    Mat4 offset;
    Mat4 inverseOffset;
    /// The bone within its parent as it was bound. What its animation does not give is taken from here.
    Mat4 boundLocal;
    /// Exists exactly in motion mode, for a simplex with a physics object.
    WorldHandle<PoseController> controller;
};

/// Couples the skinned model of an object's root simplex with the bodies of its limbs.
///
/// In motion mode, controllers pull the bodies towards the bones of the playing animation, so the character moves as
/// animated and still collides. Out of it the bodies are a rag doll. In both, the drawn bones follow the bodies.
class MotionDriver {
public:
    explicit MotionDriver(ObjectElement& object) : object_(object) {}
    /// Leaves the root's model playing its motion by itself.
    ~MotionDriver();
    MotionDriver(const MotionDriver&) = delete;
    MotionDriver& operator=(const MotionDriver&) = delete;

    /// Call before `BindBones`. Null removes the link.
    void SetLink(SimplexElement* simplex);
    SimplexElement* GetLinkSimplex() const { return link_ ? link_->GetSimplex() : nullptr; }

    /// Ties bones and bodies together as they stand now. A pair that names no simplex or no bone is skipped.
    void BindBones(std::span<const BoneBindingPair> pairs);
    std::span<const BoneBinding> Bindings() const { return bindings_; }
    /// Gives the bones back to the animation, and removes the link.
    void Clear();

    void EnableMotionMode();
    void DisableMotionMode();
    bool IsMotionMode() const { return motionMode_; }
    /// Of every binding's controller.
    void SetGains(const PoseGains& gains);

    /// While holding in motion mode, the link body neither follows the limbs nor carries the animation.
    void SetHold(bool hold) { hold_ = hold; }
    bool IsHolding() const { return hold_; }

    /// Frees, or constrains again, the axes of the object's universal joints.
    void SetUniversalBallMode(bool ballMode);

    /// The last part of the object's step, after its simplexes have been updated.
    void Update(float dt);

private:
    /// Null if the root or its model is gone.
    AgNode* BoneOf(const BoneBinding& binding) const;
    /// Whether the bone comes back for the animation of one step, or leaves the driver.
    enum class BoneReturn { ForThisStep, Released };
    /// Hangs the bone under its own parent again, posed by the animation.
    void ReturnToSkeleton(const BoneBinding& binding, BoneReturn how);
    void SeparateLinkFromLimbs();
    void DriveBodies(const Mat4& base);
    void MoveBonesToBodies();

    ObjectElement& object_;
    ItemRef<SimplexElement> root_;
    std::vector<BoneBinding> bindings_;
    std::optional<MotionLink> link_;
    bool hold_ = true;
    bool motionMode_ = true;
};
