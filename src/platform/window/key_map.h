#pragma once

#include "platform/window/keys.h"

class QKeyEvent;

namespace platform {

/// The virtual-key code of the event's key, or `key::kNone`.
KeyCode KeyCodeOf(const QKeyEvent& event);

}  // namespace platform
