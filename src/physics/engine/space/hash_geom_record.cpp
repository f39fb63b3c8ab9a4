#include "physics/engine/space/hash_geom_record.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kMaxCellIndex = 1 << 30;

CellRange CoveredCells(const GeomBounds& bounds) {
    constexpr CellRange kUnbounded{{HashGeomRecord::kUnboundedLevel}, {HashGeomRecord::kUnboundedLevel}};
    const int level = HashGeomRecord::ComputeLevel(bounds);
    if (level == HashGeomRecord::kUnboundedLevel) return kUnbounded;

    const double cellsPerUnit = std::ldexp(1.0, -level);
    CellRange range{{level}, {level}};
    for (int axis = 0; axis < 3; ++axis) {
        const double low = std::floor(bounds.min[axis] * cellsPerUnit);
        const double high = std::floor(bounds.max[axis] * cellsPerUnit);
        if (std::max(std::abs(low), std::abs(high)) > kMaxCellIndex) return kUnbounded;
        range.low.index[axis] = static_cast<int>(low);
        range.high.index[axis] = static_cast<int>(high);
    }
    return range;
}

void DestroyIfUnused(HashCell* cell) {
    while (cell && cell->records.Empty() && cell->children.Empty()) {
        HashCell* parent = cell->parent;
        if (parent) parent->children.Remove(cell);
        delete std::exchange(cell, parent);
    }
}

}  // namespace

int HashGeomRecord::ComputeLevel(const GeomBounds& bounds) {
    const Vec3 size = bounds.max - bounds.min;
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) return kUnboundedLevel;
    int level = 0;
    std::frexp(std::max({size.x, size.y, size.z}), &level);
    return level;
}

bool HashGeomRecord::UpdateCells() {
    const CellRange covered = CoveredCells(geom.Bounds());
    return std::exchange(range, covered) != covered;
}

void HashGeomRecord::RemoveFromCells() {
    for (; !cells.Empty(); cells.PopBack()) {
        cells.Back()->records.Remove(this);
        DestroyIfUnused(cells.Back());
    }
}
