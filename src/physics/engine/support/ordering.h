#pragma once

#include <algorithm>
#include <iterator>

#include "core/util/array_base.h"

// The order in which bodies, joints and contacts are met decides how sums round, and with that whether two players'
// worlds stay equal. Library sorts are free to order ties as they like, so the engine brings its own.

/// For each place in turn, exchanges into it every later item that goes `before` the one there.
template <class Range, class Before>
void ExchangeSort(Range&& items, Before before) {
    const auto end = std::end(items);
    for (auto place = std::begin(items); place != end; ++place) {
        for (auto later = std::next(place); later != end; ++later) {
            if (before(*later, *place)) std::iter_swap(place, later);
        }
    }
}

/// Sorts pointers to bodies, joints or controllers so that the one created last comes first.
template <class Range>
void SortNewestFirst(Range& items) {
    ExchangeSort(items, [](const auto* a, const auto* b) { return a->Serial() > b->Serial(); });
}

/// `for (auto& item : LastToFirst(items))`
template <class Range>
auto LastToFirst(Range& items) {
    using Iterator = std::reverse_iterator<decltype(std::begin(items))>;
    struct View {
        Iterator first, last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };
    return View{Iterator(std::end(items)), Iterator(std::begin(items))};
}

/// Takes the items that `leaves` picks out of the array and gives them to `receive`, the last one first.
template <class T, class Leaves, class Receive>
void HandOverLastToFirst(ArrayBase<T*>& items, Leaves leaves, Receive receive) {
    for (auto* item : LastToFirst(items)) {
        if (leaves(item)) receive(item);
    }
    items.RemoveIf(leaves);
}
