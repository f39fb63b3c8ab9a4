#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/util/math.h"

inline constexpr float kVectorTolerance = 0.0005f;

/// True when some component differs by the tolerance or more.
bool agVectorsDiffer(const Vec3& a, const Vec3& b, float tolerance = kVectorTolerance);

/// A mesh's vectors, to which only those are added that no earlier one can stand in for.
class AgVectorPool {
public:
    explicit AgVectorPool(std::vector<Vec3> vectors, float tolerance = kVectorTolerance);

    /// The index of the first vector that does not differ from `v`; without one, `v` is appended.
    std::uint32_t agFindOrAppendVector(const Vec3& v);

    const std::vector<Vec3>& Vectors() const { return vectors_; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    int Cell(double coordinate) const;
    std::uint32_t FirstMatchInCell(std::uint64_t cell, const Vec3& v) const;
    void File(std::uint32_t index);

    std::vector<Vec3> vectors_;
    float tolerance_;
    /// A grid over the vectors: the indices in each cell, rising.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};
