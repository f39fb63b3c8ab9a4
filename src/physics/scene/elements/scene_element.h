#pragma once

#include "physics/scene/items/scene_item.h"

class ElementContainer;
class ObjectElement;

enum class ElementKind : int { Simplex = 1, Constraint = 2, Controller = 3, Camera = 4, Light = 5, Object = 6 };

/// An item of an `ElementContainer`, which makes, names and deletes it.
class SceneElement : public SceneItem {
public:
    virtual ElementKind GetKind() const = 0;
    void SetName(std::string name) override;

    ElementContainer* GetContainer() const { return container_; }

    /// This element if it is of that class, else null.
    template <class Element>
    Element* As() {
        return GetKind() == Element::kKind ? static_cast<Element*>(this) : nullptr;
    }

private:
    friend class ElementContainer;

    ElementContainer* container_ = nullptr;
};

/// An element that can belong to an object.
class MemberElement : public SceneElement {
public:
    ObjectElement* GetOwner() const { return owner_; }

private:
    friend class ObjectElement;

    ObjectElement* owner_ = nullptr;
};
