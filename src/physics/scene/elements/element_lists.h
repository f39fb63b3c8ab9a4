#pragma once

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

// A container and an object each keep one list for each kind of element, in a tuple. These walk such a tuple.

/// Calls `visit` for every list, in the tuple's order.
void ForEachList(auto& lists, const auto& visit) {
    std::apply([&](auto&... list) { (visit(list), ...); }, lists);
}

int CountElements(const auto& lists) {
    return std::apply([](const auto&... list) { return static_cast<int>((list.size() + ...)); }, lists);
}

/// Counts through the lists one after the other. Null outside them.
template <class Base>
Base* ElementAt(const auto& lists, std::ptrdiff_t index) {
    Base* element = nullptr;
    ForEachList(lists, [&](const auto& list) {
        if (index >= 0 && index < std::ssize(list)) element = std::to_address(list[index]);
        index -= std::ssize(list);
    });
    return element;
}

/// The last place at which `element` stands in a list of pointers, or -1.
int LastIndexOf(const auto& list, const auto* element) {
    int index = static_cast<int>(list.size()) - 1;
    while (index >= 0 && std::to_address(list[index]) != element) --index;
    return index;
}

/// Takes `element` out of a list that owns it. Null if it is not there.
template <class T>
std::unique_ptr<T> TakeFrom(std::vector<std::unique_ptr<T>>& list, const auto* element) {
    const int index = LastIndexOf(list, element);
    if (index < 0) return nullptr;
    std::unique_ptr<T> taken = std::move(list[index]);
    list.erase(list.begin() + index);
    return taken;
}

/// `visit` may change the list, as a behaviour does that creates an object. What it appends is not visited.
void ForEachLastFirst(const auto& list, const auto& visit) {
    for (std::size_t end = list.size(); end > 0; end = std::min(end - 1, list.size())) visit(*list[end - 1]);
}
