#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/util/format.h"
#include "physics/scene/items/name_index.h"

/// Owns scene items of one kind, in the order of their creation and under names that are unique among them.
template <class Item>
class ItemList {
public:
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    /// Null outside 0 .. count - 1.
    Item* At(int index) const { return index >= 0 && index < Count() ? items_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Item>>& Items() const { return items_; }

    void Clear() { items_.clear(); }

    /// Appends every item of `source`, renaming those whose name is taken here.
    void TakeAllFrom(ItemList& source) {
        for (std::unique_ptr<Item>& item : std::exchange(source.items_, {})) {
            std::string name = item->GetName();
            Append(std::move(item), std::move(name));
        }
    }

protected:
    ItemList() = default;
    ~ItemList() = default;

    /// Appends a new item and names it after `kind` and the count so far, as in "mesh000".
    Item& AppendNew(std::unique_ptr<Item> item, const char* kind) {
        return Append(std::move(item), Format("%s%03d", kind, Count()));
    }

private:
    Item& Append(std::unique_ptr<Item> item, std::string name) {
        item->SetNameScope(&names_);
        item->SetName(std::move(name));
        return *items_.emplace_back(std::move(item));
    }

    NameIndex names_;
    std::vector<std::unique_ptr<Item>> items_;
};
