#include "physics/scene/elements/object_element.h"

#include "physics/scene/elements/element_container.h"
#include "physics/scene/elements/element_lists.h"
#include "physics/scene/motion/motion_driver.h"

ObjectElement::ObjectElement() = default;

ObjectElement::~ObjectElement() {
    ReleaseMembers();
}

MemberElement* ObjectElement::GetMember(int index) const {
    return ElementAt<MemberElement>(members_, index);
}

int ObjectElement::GetMemberCount() const {
    return CountElements(members_);
}

int ObjectElement::FindSimplexIndexByBody(const ZynBody* body) const {
    return static_cast<int>(std::ranges::find(Simplexes(), SimplexElement::Of(body)) - Simplexes().begin());
}

SimplexElement& ObjectElement::AddConvexSimplex(MeshElement* mesh, float mass) {
    return AddSimplex({.mesh = mesh, .kind = ShapeKind::Convex}, mass);
}

SimplexElement& ObjectElement::AddSphereSimplex(MeshElement* mesh, float radius, float mass) {
    return AddSimplex({.mesh = mesh, .kind = ShapeKind::Sphere, .radius = radius}, mass);
}

SimplexElement& ObjectElement::AddSimplex(SimplexShape shape, float mass) {
    shape.dynamic = mass > 0.0f;
    SimplexElement& simplex = GetContainer()->AddSimplexFromShape(shape);
    AttachMember(simplex);
    if (PhysObject* const object = simplex.GetPhysObject()) {
        object->SetMass(mass);
        object->SetPosition({});
    }
    return simplex;
}

void ObjectElement::ReleaseMembers() {
    bindingLists_.clear();
    motionDriver_.reset();

    const auto release = [this](auto& member) {
        DetachMember(member);
        if (ElementContainer* const container = member.GetContainer()) container->RemoveElement(member);
    };
    if (root_) release(*root_.Get());
    ForEachList(members_, [&](auto& list) {
        while (!list.empty()) release(*list.front());
    });
}

void ObjectElement::AddBindingList(std::unique_ptr<InputBindingList> list) {
    bindingLists_.emplace_back(std::move(list))->SetObject(this);
}

std::unique_ptr<InputBindingList> ObjectElement::RemoveBindingList(const InputBindingList& list) {
    std::unique_ptr<InputBindingList> removed = TakeFrom(bindingLists_, &list);
    if (removed) removed->SetObject(nullptr);
    return removed;
}

MotionDriver& ObjectElement::GetMotionDriver() {
    if (!motionDriver_) motionDriver_ = std::make_unique<MotionDriver>(*this);
    return *motionDriver_;
}

void ObjectElement::Update(float dt) {
    ForEachLastFirst(bindingLists_, [dt](InputBindingList& list) { list.Apply(dt); });
    ForEachLastFirst(Cameras(), [dt](CameraElement& camera) { camera.Update(dt); });
    ForEachLastFirst(Simplexes(), [dt](SimplexElement& simplex) { simplex.Update(dt); });
    if (motionDriver_) motionDriver_->Update(dt);
}

void ObjectElement::Move(const Vec3& offset) {
    ForEachLastFirst(Simplexes(),
                     [&](SimplexElement& simplex) { simplex.SetPositionPhys(simplex.GetPositionPhys() + offset); });
}

std::optional<SimplexHit> ObjectElement::PickNearest(const Vec3& start, const Vec3& end) const {
    std::optional<SimplexHit> nearest;
    ForEachLastFirst(Simplexes(), [&](SimplexElement& simplex) {
        const std::optional<RayHit> hit = simplex.RayTest(start, end);
        if (hit && (!nearest || hit->fraction < nearest->fraction)) nearest = SimplexHit{*hit, &simplex};
    });
    return nearest;
}
