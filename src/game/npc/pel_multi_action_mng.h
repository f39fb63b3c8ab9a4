#pragma once

#include <array>

#include "game/npc/record/npc_record.h"

/// Loads the scripts that NPCs start by themselves, and keeps them.
class CPelMultiActionMng {
public:
    static constexpr int kScriptCount = 3;

    /// The records stay in place until `Release`. None for a number out of range or a missing file.
    std::span<const NpcRecord> Load(int script);
    void Release() { scripts_ = {}; }

private:
    std::array<std::vector<NpcRecord>, kScriptCount> scripts_;
};

inline CPelMultiActionMng gPelMultiActionMng;
