#pragma once

#include <memory>
#include <string>

class NameIndex;

/// Anything in a scene that has a name. Names are code page 932.
class SceneItem {
public:
    virtual ~SceneItem();
    SceneItem(const SceneItem&) = delete;
    SceneItem& operator=(const SceneItem&) = delete;

    const std::string& GetName() const { return name_; }
    /// Where another item of the same list or container has the name, it becomes "name_001", "name_002", ...
    virtual void SetName(std::string name);

    /// For lists and containers: from now on the name counts in `names` (null: nowhere). It is not changed.
    void SetNameScope(NameIndex* names);

protected:
    SceneItem() = default;

private:
    template <class Item>
    friend class ItemRef;

    std::string name_;
    NameIndex* names_ = nullptr;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

/// A pointer to a scene item that becomes null when the item is deleted.
template <class Item>
class ItemRef {
public:
    ItemRef() = default;
    ItemRef(Item* item) : item_(item), lifetime_(item ? item->lifetime_ : nullptr) {}

    Item* Get() const { return lifetime_.expired() ? nullptr : item_; }
    Item* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Item* item_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};
