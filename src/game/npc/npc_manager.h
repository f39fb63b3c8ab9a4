#pragma once

#include <vector>

#include "game/npc/pel_ai_obj.h"

namespace PerceptionAI {

/// The NPCs that this process steers, in the order of their adding.
class NpcManager {
public:
    static constexpr int kMaxNpcs = 10;
    static constexpr int kNoNpc = -1;

    /// The new NPC's index, or `kNoNpc`. The character need not exist yet. The NPC will pursue only the characters and
    /// objects that are registered now.
    int AddNpc(ObjectKey character);

    /// Null for an index out of range. Removing an NPC moves the later ones down.
    CPelAIObj* GetAt(int index);
    int Count() const { return static_cast<int>(npcs_.size()); }

    /// Once a frame; removes the NPCs that finish. The command manager's NPC flag is set for as long as this runs.
    void ThinkAll(float dt, bool due);
    void Clear() { npcs_.clear(); }

private:
    std::vector<CPelAIObj> npcs_;
};

}  // namespace PerceptionAI
