#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "physics/scene/elements/object_element.h"
#include "physics/scene/items/name_index.h"

class Scene;

/// Owns the elements of a scene, each kind in the order of creation, under names that are unique among them all.
class ElementContainer {
public:
    template <class Element>
    using List = std::vector<std::unique_ptr<Element>>;

    /// Without a world, its elements get no physics.
    ElementContainer(ZynEnvironment* world, Scene* scene) : world_(world), scene_(scene) {}
    ~ElementContainer() { Clear(); }
    ElementContainer(const ElementContainer&) = delete;
    ElementContainer& operator=(const ElementContainer&) = delete;

    ZynEnvironment* GetWorld() const { return world_; }
    Scene* GetScene() const { return scene_; }

    const List<ObjectElement>& Objects() const { return std::get<0>(lists_); }
    const List<SimplexElement>& Simplexes() const { return std::get<1>(lists_); }
    const List<ConstraintElement>& Constraints() const { return std::get<2>(lists_); }
    const List<ControllerElement>& Controllers() const { return std::get<3>(lists_); }
    const List<CameraElement>& Cameras() const { return std::get<4>(lists_); }
    const List<LightElement>& Lights() const { return std::get<5>(lists_); }

    // A new element is named after its kind and the length of its list: "object000", "simplex012".

    ObjectElement& AddObject();
    /// With neither model nor physics.
    SimplexElement& AddSimplex();
    SimplexElement& AddSimplexFromShape(const SimplexShape& shape);
    ConstraintElement& AddConstraint(JointType type);
    ControllerElement& AddController(ControllerKind kind);
    CameraElement& AddCamera(const CameraProjection& projection);
    LightElement& AddLight(const LightValues& values);

    /// Repeats an object, usually one of another scene, whose meshes, motions and effects the clone goes on using.
    /// Cameras, lights and binding lists are not cloned; velocities are not either.
    ObjectElement& CloneObject(const ObjectElement& source);

    /// Deletes an element; an object takes its members with it.
    void RemoveElement(SceneElement& element);
    void RemoveObject(ObjectElement& object) { RemoveElement(object); }
    void RemoveSimplex(SimplexElement& simplex) { RemoveElement(simplex); }
    void RemoveConstraint(ConstraintElement& constraint) { RemoveElement(constraint); }
    void RemoveController(ControllerElement& controller) { RemoveElement(controller); }
    void RemoveCamera(CameraElement& camera) { RemoveElement(camera); }
    void RemoveLight(LightElement& light) { RemoveElement(light); }
    void Clear();

    /// These move an element between containers of one world as it is, name and owner included.
    SceneElement& AttachElement(std::unique_ptr<SceneElement> element);
    std::unique_ptr<SceneElement> DetachElement(SceneElement& element);
    /// Moves all of them, and renames those whose name is taken here.
    void TakeAllFrom(ElementContainer& source);

    // Look-ups go through the six lists above in their order, and give null or -1 when they find nothing.

    SceneElement* FindByName(const std::string& name) const;
    int GetElementCount() const;
    SceneElement* GetElementByIndex(int index) const;
    SimplexElement* FindSimplexByBody(const ZynBody* body) const;
    int FindSimplexIndexByBody(const ZynBody* body) const;

    /// Steps the objects from last to first.
    void UpdateObjects(float dt);

private:
    template <class Element>
    Element& AddNew(const char* kindName, std::unique_ptr<Element> element);
    template <class Element>
    void Unlink(Element& element);
    /// Calls `visit` with the list of the element's kind and with the element under its own class.
    void WithListOf(SceneElement& element, const auto& visit);

    ZynEnvironment* world_;
    Scene* scene_;
    NameIndex names_;
    std::tuple<List<ObjectElement>, List<SimplexElement>, List<ConstraintElement>, List<ControllerElement>,
               List<CameraElement>, List<LightElement>>
        lists_;
};
