#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "physics/records/record.h"
#include "physics/scene/loading/build_parameters.h"

class ControllerBindingList;
class JointBindingList;
class Scene;
class SceneInputState;

/// Builds the records of one scene file into an empty scene. Unknown tags are passed over.
///
/// Like `ByteReader` it fails for good at the first value that is cut short or names nothing; from then on no
/// item is built.
class ZwsReader {
public:
    /// Key bindings are made for `input`, that of the scene in which the items will end up.
    ZwsReader(Scene& scene, const SceneInputState& input) : scene_(scene), input_(input) {}

    bool Read(std::span<const Record> records);

private:
    using Records = std::span<const Record>;
    using ObjectParameters = zframe::ElementBuildParameters_Object;

    void ReadItem(const Record& item);

    // Resources (zws_reader_resources.cpp)
    void ReadMesh(Records fields);
    void ReadMotionSet(Records fields);
    void ReadMotion(Records fields, MotionSet& set);
    void ReadSe(Records fields);
    void ReadSfx(Records fields);

    // Elements (zws_reader_elements.cpp)
    void ReadSimplex(Records fields);
    void ReadConstraint(Records fields);
    void ReadControllers(Records controllers);
    void ReadController(Records fields);
    void ReadCamera(Records fields);
    void ReadLight(Records fields);
    void ReadObject(Records fields);
    BoneBindingPair ReadBoneBinding(const Record& field, const ObjectParameters& object);

    // Rules (zws_reader_rules.cpp)
    void ReadKeyBindings(Records lists, ObjectParameters& object);
    template <class List>
    void ReadBindingList(Records entries, ObjectParameters& object);
    void ReadBindingEntry(Records fields, const ObjectParameters& object, ControllerBindingList& list);
    void ReadBindingEntry(Records fields, const ObjectParameters& object, JointBindingList& list);
    void ReadTriggers(Records triggers);
    void ReadInputTrigger(Records fields);
    void ReadCollisionTrigger(Records fields);
    void ReadActions(Records actions);
    void ReadImpulseAction(Records fields);
    void ReadMotionChangeAction(Records fields);
    void ReadSchedule(Records fields);

    // Values
    void Require(bool condition) { ok_ = ok_ && condition; }
    Records Children(const Record& parent);
    std::string Text(const Record& field);
    ByteSpan Blob(const Record& field);
    bool Flag(const Record& field) { return Value<std::uint32_t>(field) != 0; }
    SimplexElement* Simplex(const Record& field);

    template <class T>
    T Value(const Record& field) {
        ByteReader in(field.value);
        const T value = in.Read<T>();
        Require(in.Ok());
        return value;
    }

    /// The item of `list` that the field's index names.
    template <class Pointer>
    auto* Item(const Record& field, const std::vector<Pointer>& list) {
        const auto index = Value<std::uint32_t>(field);
        Require(index < list.size());
        return ok_ ? std::to_address(list[index]) : nullptr;
    }

    Scene& scene_;
    const SceneInputState& input_;
    bool ok_ = true;
};
