#pragma once

#include "core/util/byte_reader.h"

namespace content {

/// "autodemo.npc": a tour of the arena that shows every move and ends on the demo's result screen.
Bytes MakeDemoScript();
/// "action01.npc": what a computer-driven athlete does when it has nothing else to do.
Bytes MakeIdlingScript();

}  // namespace content
