#include "physics/scene/elements/element_container.h"

#include <type_traits>
#include <utility>

#include "core/util/format.h"
#include "physics/scene/elements/element_lists.h"
#include "physics/scene/loading/object_cloner.h"

void ElementContainer::WithListOf(SceneElement& element, const auto& visit) {
    ForEachList(lists_, [&]<class Element>(List<Element>& list) {
        if (Element* const typed = element.As<Element>()) visit(list, *typed);
    });
}

template <class Element>
Element& ElementContainer::AddNew(const char* kindName, std::unique_ptr<Element> element) {
    std::string name = Format("%s%03zu", kindName, std::get<List<Element>>(lists_).size());
    SceneElement& added = AttachElement(std::move(element));
    added.SetName(std::move(name));
    return static_cast<Element&>(added);
}

ObjectElement& ElementContainer::AddObject() {
    return AddNew("object", std::make_unique<ObjectElement>());
}

SimplexElement& ElementContainer::AddSimplex() {
    return AddNew("simplex", std::make_unique<SimplexElement>());
}

SimplexElement& ElementContainer::AddSimplexFromShape(const SimplexShape& shape) {
    SimplexElement& simplex = AddSimplex();
    simplex.BuildFromShape(shape, world_);
    return simplex;
}

ConstraintElement& ElementContainer::AddConstraint(JointType type) {
    return AddNew("constraint", std::make_unique<ConstraintElement>(type, world_));
}

ControllerElement& ElementContainer::AddController(ControllerKind kind) {
    return AddNew("controller", std::make_unique<ControllerElement>(kind, world_));
}

CameraElement& ElementContainer::AddCamera(const CameraProjection& projection) {
    return AddNew("camera", std::make_unique<CameraElement>(projection));
}

LightElement& ElementContainer::AddLight(const LightValues& values) {
    return AddNew("light", std::make_unique<LightElement>(values));
}

ObjectElement& ElementContainer::CloneObject(const ObjectElement& source) {
    return CloneObjectInto(*this, source);
}

/// Cuts the links that would outlive the element.
template <class Element>
void ElementContainer::Unlink(Element& element) {
    if constexpr (std::is_same_v<Element, ObjectElement>) {
        element.ReleaseMembers();
    } else if (ObjectElement* const owner = element.GetOwner()) {
        owner->DetachMember(element);
    }
    for (const auto& camera : Cameras()) {
        if (camera->GetTarget() == static_cast<SceneElement*>(&element)) camera->SetTarget(nullptr);
    }
}

void ElementContainer::RemoveElement(SceneElement& element) {
    WithListOf(element, [this](auto&, auto& typed) { Unlink(typed); });
    DetachElement(element).reset();
}

void ElementContainer::Clear() {
    ForEachList(lists_, [this](auto& list) {
        while (!list.empty()) RemoveElement(*list.front());
    });
}

SceneElement& ElementContainer::AttachElement(std::unique_ptr<SceneElement> element) {
    SceneElement& attached = *element.release();
    WithListOf(attached, [](auto& list, auto& typed) { list.emplace_back(&typed); });
    attached.container_ = this;
    attached.SetNameScope(&names_);
    return attached;
}

std::unique_ptr<SceneElement> ElementContainer::DetachElement(SceneElement& element) {
    std::unique_ptr<SceneElement> detached;
    WithListOf(element, [&](auto& list, auto& typed) { detached = TakeFrom(list, &typed); });
    if (detached) {
        detached->container_ = nullptr;
        detached->SetNameScope(nullptr);
    }
    return detached;
}

void ElementContainer::TakeAllFrom(ElementContainer& source) {
    ForEachList(source.lists_, [this](auto& list) {
        for (auto& element : std::exchange(list, {})) {
            SceneElement& attached = AttachElement(std::move(element));
            attached.SetName(attached.GetName());
        }
    });
}

SceneElement* ElementContainer::FindByName(const std::string& name) const {
    if (names_.CountOf(name) == 0) return nullptr;
    SceneElement* first = nullptr;
    ForEachList(lists_, [&](const auto& list) {
        if (first) return;
        const auto found = std::ranges::find(list, name, &SceneItem::GetName);
        if (found != list.end()) first = found->get();
    });
    return first;
}

int ElementContainer::GetElementCount() const {
    return CountElements(lists_);
}

SceneElement* ElementContainer::GetElementByIndex(int index) const {
    return ElementAt<SceneElement>(lists_, index);
}

SimplexElement* ElementContainer::FindSimplexByBody(const ZynBody* body) const {
    SimplexElement* const simplex = SimplexElement::Of(body);
    return simplex && simplex->GetContainer() == this ? simplex : nullptr;
}

int ElementContainer::FindSimplexIndexByBody(const ZynBody* body) const {
    return LastIndexOf(Simplexes(), SimplexElement::Of(body));
}

void ElementContainer::UpdateObjects(float dt) {
    ForEachLastFirst(Objects(), [dt](ObjectElement& object) { object.Update(dt); });
}
