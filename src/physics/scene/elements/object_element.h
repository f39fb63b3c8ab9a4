#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "physics/scene/elements/camera_element.h"
#include "physics/scene/elements/constraint_element.h"
#include "physics/scene/elements/controller_element.h"
#include "physics/scene/elements/light_element.h"
#include "physics/scene/elements/simplex_element.h"
#include "physics/scene/input/input_binding_list.h"

class MotionDriver;
struct ObjectRecord;

struct SimplexHit : RayHit {
    SimplexElement* simplex = nullptr;
};

/// What the game treats as one thing, such as a character or an obstacle: a group of elements of its container.
/// Only the members of objects are updated in a step. They are deleted with their object.
class ObjectElement final : public SceneElement {
public:
    static constexpr ElementKind kKind = ElementKind::Object;

    ObjectElement();
    ~ObjectElement() override;

    ElementKind GetKind() const override { return kKind; }

    // Members

    const std::vector<SimplexElement*>& Simplexes() const { return std::get<0>(members_); }
    const std::vector<ConstraintElement*>& Constraints() const { return std::get<1>(members_); }
    const std::vector<ControllerElement*>& Controllers() const { return std::get<2>(members_); }
    const std::vector<CameraElement*>& Cameras() const { return std::get<3>(members_); }
    const std::vector<LightElement*>& Lights() const { return std::get<4>(members_); }

    /// Counts through the five lists above in their order. Null past the end.
    MemberElement* GetMember(int index) const;
    int GetMemberCount() const;
    /// The number of simplexes if none has that body.
    int FindSimplexIndexByBody(const ZynBody* body) const;

    /// Appends an element of the same container to the list of its kind. It leaves any other object.
    template <class Member>
    void AttachMember(Member& member) {
        if (member.owner_ && member.owner_ != this) member.owner_->DetachMember(member);
        std::get<std::vector<Member*>>(members_).push_back(&member);
        member.owner_ = this;
    }
    template <class Member>
    void DetachMember(Member& member) {
        if (std::erase(std::get<std::vector<Member*>>(members_), &member) > 0) member.owner_ = nullptr;
    }
    void AttachSimplex(SimplexElement& simplex) { AttachMember(simplex); }
    void AttachCamera(CameraElement& camera) { AttachMember(camera); }

    /// Each makes a member at the origin, static unless `mass` is above 0.
    SimplexElement& AddConvexSimplex(MeshElement* mesh, float mass);
    SimplexElement& AddSphereSimplex(MeshElement* mesh, float radius, float mass);

    /// Deletes the binding lists, the motion driver, the root simplex and every member.
    void ReleaseMembers();

    // Behaviours

    const std::vector<std::unique_ptr<InputBindingList>>& BindingLists() const { return bindingLists_; }
    /// Takes the list and tells it its object.
    void AddBindingList(std::unique_ptr<InputBindingList> list);
    /// Gives the list up and tells it so. Null if it is not this object's.
    std::unique_ptr<InputBindingList> RemoveBindingList(const InputBindingList& list);

    // Characters

    /// The simplex that carries the skinned model.
    SimplexElement* GetRootSimplex() const { return root_.Get(); }
    void SetRootSimplex(SimplexElement* root) { root_ = root; }
    /// Creates the driver if there is none.
    MotionDriver& GetMotionDriver();
    MotionDriver* FindMotionDriver() const { return motionDriver_.get(); }

    /// The step: binding lists, cameras, simplexes, each from last to first; then the motion driver.
    void Update(float dt);
    /// Shifts every simplex; physics frame.
    void Move(const Vec3& offset);
    /// The moving simplex that a segment, in the render frame, meets first.
    std::optional<SimplexHit> PickNearest(const Vec3& start, const Vec3& end) const;

    /// For the game. The scene neither reads nor frees it.
    ObjectRecord* record = nullptr;

private:
    SimplexElement& AddSimplex(SimplexShape shape, float mass);

    std::tuple<std::vector<SimplexElement*>, std::vector<ConstraintElement*>, std::vector<ControllerElement*>,
               std::vector<CameraElement*>, std::vector<LightElement*>>
        members_;
    std::vector<std::unique_ptr<InputBindingList>> bindingLists_;
    ItemRef<SimplexElement> root_;
    std::unique_ptr<MotionDriver> motionDriver_;
};
