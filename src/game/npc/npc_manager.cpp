#include "game/npc/npc_manager.h"

#include "core/util/debug.h"
#include "game/tags/net_tag_mng.h"

namespace PerceptionAI {

int NpcManager::AddNpc(ObjectKey character) {
    if (FindNetTagMng() == nullptr) {
        FatalStop("この段階では、無理");
        return kNoNpc;
    }
    if (Count() >= kMaxNpcs) return kNoNpc;
    npcs_.emplace_back(character);
    return Count() - 1;
}

CPelAIObj* NpcManager::GetAt(int index) {
    return index >= 0 && index < Count() ? &npcs_[index] : nullptr;
}

void NpcManager::ThinkAll(float dt, bool due) {
    for (CPelAIObj& npc : npcs_) npc.Think(due, dt);
    std::erase_if(npcs_, [](const CPelAIObj& npc) { return npc.Mode() == ThinkMode::Finished; });
}

}  // namespace PerceptionAI
