#pragma once

#include "physics/scene/elements/element_container.h"

/// A place on the screen; both axes run from -1 to 1, y upwards.
struct GrabCursor {
    float x = 0.0f;
    float y = 0.0f;
};

/// Lets the mouse pull a piece of the scene around on a spring, and throw it. The pulled point stays as far along the
/// line of sight as it was when it was picked. Points are in the physics frame.
class GrabTool {
public:
    /// Takes the nearest piece under the cursor. A miss keeps what is held.
    void Pick(GrabCursor cursor, const ElementContainer& container);
    /// Lets go when the button is up.
    void Drag(bool leftButtonDown, GrabCursor cursor);
    void Release() { held_ = nullptr; }
    /// Sends the piece straight away from `from` at `speed` units a second, and lets go.
    void Throw(const Vec3& from, float speed);

    /// The pull of one simulation step of `dt` seconds.
    void GrabSpring(float dt);

    /// Null also once the piece has been deleted.
    SimplexElement* Held() const { return held_.Get(); }

private:
    ZynBody* HeldBody() const { return Held() ? Held()->GetBody() : nullptr; }

    ItemRef<SimplexElement> held_;
    Vec3 currentPoint_;
    Vec3 grabOffset_;  ///< From the current point to where the piece is pulled.
    float pickDistance_ = 0.0f;
};
