#include "game/npc/pel_multi_action_mng.h"

#include "core/util/pel_file_mng.h"

namespace {

constexpr std::array<const char*, CPelMultiActionMng::kScriptCount> kScriptFiles{
    "../data/media/autodemo.npc",
    "../data/media/action01.npc",
    "../data/media/action02.npc",
};

}  // namespace

std::span<const NpcRecord> CPelMultiActionMng::Load(int script) {
    if (script < 0 || script >= kScriptCount) return {};
    std::vector<NpcRecord>& records = scripts_[script];
    if (records.empty()) {
        if (const auto bytes = PelLoadFile(kScriptFiles[script])) records = ReadNpcRecords(*bytes);
    }
    return records;
}
