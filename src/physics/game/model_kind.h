#pragma once

#include <cstdint>

/// What a tagged object is. The number selects its record set in `DataMng`; a received one may be any number.
namespace model_kind {
inline constexpr std::int32_t kStageObject = 0;
inline constexpr std::int32_t kPlayer = 2;
inline constexpr std::int32_t kMonster = 3;
inline constexpr std::int32_t kMonolith = 4;
inline constexpr std::int32_t kMonolithFragments = 5;
inline constexpr std::int32_t kCount = 6;
}  // namespace model_kind
