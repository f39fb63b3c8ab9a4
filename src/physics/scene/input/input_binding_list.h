#pragma once

#include <list>

#include "physics/scene/input/scene_input_state.h"

class ObjectElement;

enum class BindingListType : int { Joint = 1, Controller = 5, NetControl = 8 };

/// A behaviour of an object: something that the object owns and runs first in each of its steps.
/// Scene files make key bindings of this kind, and the game derives its character control from it.
class InputBindingList {
public:
    explicit InputBindingList(const SceneInputState* input) : input_(input) {}
    virtual ~InputBindingList() = default;
    InputBindingList(const InputBindingList&) = delete;
    InputBindingList& operator=(const InputBindingList&) = delete;

    /// Called when an object takes the list, and with null when it gives it up.
    virtual void SetObject(ObjectElement* object) { object_ = object; }
    ObjectElement* GetObject() const { return object_; }

    virtual void Apply(float dt) = 0;
    virtual BindingListType GetType() const = 0;

protected:
    /// False without an input state.
    bool IsAnyHeld(SceneKeys keys) const { return input_ && input_->IsAnyHeld(keys); }
    bool HasInput() const { return input_ != nullptr; }

private:
    const SceneInputState* input_;
    ObjectElement* object_ = nullptr;
};

/// A list of entries, each of which lets keys steer one `Target` element.
template <class Entry, class Target>
class KeyBindingList : public InputBindingList {
public:
    using InputBindingList::InputBindingList;

    Entry& AddEntry(Target* target) { return entries_.emplace_back(Entry{.target = target}); }
    void RemoveEntry(const Entry& entry) {
        entries_.remove_if([&](const Entry& candidate) { return &candidate == &entry; });
    }
    std::list<Entry>& Entries() { return entries_; }

protected:
    /// An entry with modifier keys answers only while one of them is held.
    bool IsActive(const Entry& entry) const { return entry.modifierKeys == 0 || IsAnyHeld(entry.modifierKeys); }

private:
    std::list<Entry> entries_;
};
