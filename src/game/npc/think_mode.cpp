#include "game/npc/think_mode.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "core/util/debug.h"
#include "core/util/random.h"

namespace {

struct WeightedMode {
    ThinkMode mode;
    float weight;  ///< 0 for a mode that is only ever reached from another.
};

using Row = std::span<const WeightedMode>;
using enum ThinkMode;

constexpr WeightedMode kPlayerModes[] = {
    {Choose, 0.0f},     {Rest, 0.1f},           {Wander, 0.2f},       {Chase, 0.2f},
    {FetchBall, 0.2f},  {CarryToPartner, 0.2f}, {StartScript1, 0.1f}, {Grab, 0.0f},
    {StartThrow, 0.0f}, {AwaitRelease, 0.0f},   {Lie, 0.0f},          {Stagger, 0.0f},
};

constexpr WeightedMode kMonsterModes[] = {
    {Choose, 0.0f},      {Rest, 0.1f},        {Approach, 0.6f}, {Wander, 0.2f},  {Chase, 0.0f},
    {StartAttack, 0.0f}, {AwaitAttack, 0.0f}, {Lie, 0.0f},      {Stagger, 0.0f},
};

/// By model kind.
constexpr std::array<Row, 6> gCharacter_AiActionModeTb{Row{}, Row{}, kPlayerModes, kMonsterModes, Row{}, Row{}};

std::optional<Row> RowOf(std::int32_t modelKind) {
    if (modelKind >= 0 && modelKind < std::ssize(gCharacter_AiActionModeTb))
        return gCharacter_AiActionModeTb[modelKind];
    FatalStop("モデル種別が、定義数をオーバーしている。gCharacter_AiActionModeTbへの追加が必要 iModelKind=%d",
              modelKind);
    return std::nullopt;
}

}  // namespace

// The one draw is held against each weight in turn, not against their running sum. An entry that is no heavier than
// an earlier one is therefore never picked, unless it is the last.
ThinkMode Select_AiActionMode(std::int32_t modelKind, int draw) {
    const std::optional<Row> row = RowOf(modelKind);
    if (!row) return Choose;

    float sum = 0.0f;
    for (const WeightedMode& entry : *row) sum += entry.weight;
    if (sum == 0.0f) FatalStop("有効確率が一つも存在しなかった gCharacter_AiActionModeTb バグ");

    const float drawn = static_cast<float>(draw) * sum / (kRandMax + 1);
    ThinkMode picked = Choose;
    for (const WeightedMode& entry : *row) {
        if (entry.weight == 0.0f) continue;
        picked = entry.mode;
        if (drawn < entry.weight) break;
    }
    return picked;
}

bool IsAiActionModeAllowed(ThinkMode mode, std::int32_t modelKind) {
    const std::optional<Row> row = RowOf(modelKind);
    return row && std::ranges::find(*row, mode, &WeightedMode::mode) != row->end();
}
