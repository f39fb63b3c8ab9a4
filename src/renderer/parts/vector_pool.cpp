#include "renderer/parts/vector_pool.h"

#include <algorithm>

namespace {

/// In tolerances. Large enough that a search seldom reaches into a neighbouring cell.
constexpr double kCellEdge = 16;
/// In tolerances, with a margin for the rounding of the float difference.
constexpr double kReach = 1.01;

constexpr int kBitsPerAxis = 21;
/// The outermost cells take in everything beyond them.
constexpr double kLastCell = (1 << kBitsPerAxis) - 1;

std::uint64_t CellKey(std::uint64_t x, std::uint64_t y, std::uint64_t z) {
    return x << (2 * kBitsPerAxis) | y << kBitsPerAxis | z;
}

}  // namespace

bool agVectorsDiffer(const Vec3& a, const Vec3& b, float tolerance) {
    return std::abs(a.x - b.x) >= tolerance || std::abs(a.y - b.y) >= tolerance || std::abs(a.z - b.z) >= tolerance;
}

AgVectorPool::AgVectorPool(std::vector<Vec3> vectors, float tolerance)
    : vectors_(std::move(vectors)), tolerance_(tolerance) {
    for (std::uint32_t index = 0; index < vectors_.size(); ++index) File(index);
}

std::uint32_t AgVectorPool::agFindOrAppendVector(const Vec3& v) {
    const double reach = kReach * tolerance_;
    std::uint32_t first = kNone;
    for (int x = Cell(v.x - reach), lastX = Cell(v.x + reach); x <= lastX; ++x) {
        for (int y = Cell(v.y - reach), lastY = Cell(v.y + reach); y <= lastY; ++y) {
            for (int z = Cell(v.z - reach), lastZ = Cell(v.z + reach); z <= lastZ; ++z) {
                first = std::min(first, FirstMatchInCell(CellKey(x, y, z), v));
            }
        }
    }
    if (first != kNone) return first;

    const auto index = static_cast<std::uint32_t>(vectors_.size());
    vectors_.push_back(v);
    File(index);
    return index;
}

/// Zero, the commonest coordinate, lies in the middle of a cell.
int AgVectorPool::Cell(double coordinate) const {
    const double cell = coordinate / (kCellEdge * tolerance_) + kLastCell / 2;
    return cell > 0 ? static_cast<int>(std::min(cell, kLastCell)) : 0;
}

std::uint32_t AgVectorPool::FirstMatchInCell(std::uint64_t cell, const Vec3& v) const {
    const auto found = cells_.find(cell);
    if (found == cells_.end()) return kNone;
    for (const std::uint32_t index : found->second) {
        if (!agVectorsDiffer(vectors_[index], v, tolerance_)) return index;
    }
    return kNone;
}

void AgVectorPool::File(std::uint32_t index) {
    const Vec3& v = vectors_[index];
    cells_[CellKey(Cell(v.x), Cell(v.y), Cell(v.z))].push_back(index);
}
