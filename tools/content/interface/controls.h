#pragma once

#include <string_view>
#include <vector>

namespace content {

/// A row of keys and what they do.
struct Control {
    std::vector<std::string_view> keys;
    std::string_view action;
};

/// What a player needs to know first.
inline const std::vector<Control> kBasicControls{
    {{"←", "↑", "↓", "→"}, "移動"}, {{"Z"}, "つかむ・投げる"}, {{"X"}, "ジャンプ"}, {{"C"}, "キック"}, {{"V"}, "前転"},
};

}  // namespace content
