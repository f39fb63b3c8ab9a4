#pragma once

#include <optional>

#include "platform/window/events.h"

// All lengths of the window kit are pixels of the back buffer; x runs to the right and y down.

struct JorPoint {
    int x = 0, y = 0;

    friend JorPoint operator+(JorPoint a, JorPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend JorPoint operator-(JorPoint a, JorPoint b) { return {a.x - b.x, a.y - b.y}; }
    bool operator==(const JorPoint&) const = default;
};

struct JorSize {
    int width = 0, height = 0;

    bool operator==(const JorSize&) const = default;
};

struct JorRect {
    int x = 0, y = 0;
    int z = 0;  ///< Kept for the owner; it has no effect.
    int width = 0, height = 0;

    JorPoint Origin() const { return {x, y}; }
    JorPoint Centre() const { return {x + width / 2, y + height / 2}; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Contains(JorPoint point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }
    JorRect MovedBy(JorPoint offset) const { return {x + offset.x, y + offset.y, z, width, height}; }
    bool operator==(const JorRect&) const = default;
};

template <typename T>
struct JorSides {
    T top{}, bottom{}, left{}, right{};
};

/// The points of the screen at which the mouse touches things. A drag goes on touching the place where it began, so
/// that a control keeps the mouse however far the cursor strays.
struct JorPointer {
    JorPoint cursor;
    std::optional<JorPoint> leftDragStart, rightDragStart;

    /// As polled for this frame; nothing without an input object.
    static std::optional<JorPointer> Read();

    bool Touches(const JorRect& screenRect) const;
};
