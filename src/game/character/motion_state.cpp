#include "game/character/motion_state.h"

#include <algorithm>

std::string_view MotionStateName(std::int32_t state) {
    constexpr std::string_view kNames[motion_state::kUndefined + 1] = {
        "なし",
        "アイドリング",
        "アイドリングつかみ",
        "歩き",
        "歩きつかみ",
        "つかみ行動開始",
        "つかみ継続中",
        "投げ開始",
        "投げリリースポイント",
        "攻撃",
        "走り",
        "ジャンプ開始しゃがみ",
        "ジャンプ",
        "ダメージ被弾",
        "ダウン無敵（＆死亡時）",
        "何かに軽く接触した",
        "段差登り歩き",
        "段差登り歩き（つかみ中）",
        "蹴り",
        "前転",
        "前転ダウン起き上がり",
        "** 不定 **",
    };
    return kNames[state < 0 ? motion_state::kUndefined : std::min(state, motion_state::kUndefined)];
}

bool IsControlledState(std::int32_t state) {
    using namespace motion_state;
    return IsAnyOf(state,
                   {kIdleHolding, kWalkHolding, kGrabStart, kGrabbing, kThrowStart, kThrowRelease, kClimbHolding});
}
