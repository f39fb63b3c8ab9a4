#pragma once

#include <optional>

#include "core/tools/grab/grab_tool.h"
#include "game/messages/object_key.h"
#include "platform/window/events.h"

namespace zframe {
class ZynKrFrame;
}

/// What the mouse does on a stage: a right drag turns the camera and the wheel moves it in and out.
///
/// In a single-player run the left button also drags an obstacle, and the right one throws it. In a networked run that
/// would change this player's world alone.
class StageMouse {
public:
    explicit StageMouse(const zframe::ZynKrFrame& frame) : frame_(frame) {}

    void HandleEvent(const platform::WindowEvent& event);
    /// In each simulation step, before the physics.
    void Step(float dt);

private:
    void OnButton(const platform::ButtonChanged& change);
    void Pick(platform::Point position);
    void Throw();
    void OnMove(platform::Point position);
    void LetGo();
    GrabCursor CursorAt(platform::Point position) const;

    const zframe::ZynKrFrame& frame_;
    GrabTool tool_;
    ObjectKey grabbed_;
    std::optional<platform::Point> rightDragAt_;
};
