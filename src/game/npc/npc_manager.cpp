#include "game/npc/npc_manager.h"

#include "core/util/debug.h"
#include "game/command/command_manager.h"
#include "game/tags/net_tag_mng.h"
#include "ui2d/screens/wseq_impl.h"

namespace {

void SetNpcFlag(bool on) {
    if (CWSeqImpl* sequence = GetWSeq()) sequence->GetCommandManager().npcFlag = on;
}

}  // namespace

namespace PerceptionAI {

int NpcManager::AddNpc(ObjectKey character) {
    const NetTagMng* tags = FindNetTagMng();
    if (tags == nullptr) {
        FatalStop("この段階では、無理");
        return kNoNpc;
    }
    if (Count() >= kMaxNpcs) return kNoNpc;
    npcs_.emplace_back(character, MeetAcquaintances(*tags, character));
    return Count() - 1;
}

CPelAIObj* NpcManager::GetAt(int index) {
    return index >= 0 && index < Count() ? &npcs_[index] : nullptr;
}

void NpcManager::ThinkAll(float dt, bool due) {
    SetNpcFlag(true);
    for (CPelAIObj& npc : npcs_) npc.Think(due, dt);
    // Cleared again behind them: left set, the player's requests would count as the NPCs', the player's transaction
    // mark would stand still, and a command would be decided in every frame rather than every step, so that a double
    // tap no longer runs and grabs, throws and getting up go astray.
    SetNpcFlag(false);
    std::erase_if(npcs_, [](const CPelAIObj& npc) { return npc.Mode() == ThinkMode::Finished; });
}

}  // namespace PerceptionAI
