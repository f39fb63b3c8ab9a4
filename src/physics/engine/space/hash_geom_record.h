#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "physics/engine/geoms/zyn_geom.h"

struct HashGeomRecord;

/// One cube of the grid: the cell of side 2^level whose low corner lies at `index` sides from the origin.
struct CellAddress {
    int level = 0;
    std::array<int, 3> index{};

    /// The cell of the next level that holds this one.
    CellAddress Parent() const { return {level + 1, {index[0] >> 1, index[1] >> 1, index[2] >> 1}}; }
    bool operator==(const CellAddress&) const = default;
};

/// The cells of one level from `low` to `high`, both included.
struct CellRange {
    CellAddress low;
    CellAddress high;

    int Level() const { return low.level; }
    CellRange Parent() const { return {low.Parent(), high.Parent()}; }
    bool operator==(const CellRange&) const = default;

    /// Visits the cells with x changing slowest and z fastest.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (int x = low.index[0]; x <= high.index[0]; ++x) {
            for (int y = low.index[1]; y <= high.index[1]; ++y) {
                for (int z = low.index[2]; z <= high.index[2]; ++z) visit(CellAddress{Level(), {x, y, z}});
            }
        }
    }
};

/// A cell that is in use, chained into its bucket of the hash table. It exists while it has records or children.
struct HashCell final : PoolObject<PoolTag::HashCell>, ChainLink<HashCell> {
    explicit HashCell(const CellAddress& cellAddress) : address(cellAddress) {}

    CellAddress address;
    HashCell* parent = nullptr;
    ArrayBase<HashCell*> children;
    ArrayBase<HashGeomRecord*> records;
};

/// Where a geom is filed in a `HashSpace`.
struct HashGeomRecord final : SpaceGeomData, PoolObject<PoolTag::HashRecord>, ChainLink<HashGeomRecord> {
    /// The level of a box that no grid can hold: infinite, not a number, or too far out for its size.
    static constexpr int kUnboundedLevel = std::numeric_limits<int>::max();

    explicit HashGeomRecord(ZynGeom& owner) : geom(owner) {}
    ~HashGeomRecord() override { RemoveFromCells(); }

    /// The lowest level whose cells are wider than the box's longest side.
    static int ComputeLevel(const GeomBounds& bounds);

    /// Takes level and range from the geom's box. Returns whether they have changed.
    bool UpdateCells();
    /// Destroys the cells that this leaves unused.
    void RemoveFromCells();

    ZynGeom& geom;
    CellRange range;
    ArrayBase<HashCell*> cells;
    bool large = false;  ///< Whether it is in the space's list of geoms outside the grid.
    int index = 0;       ///< Its number among the records of the grid.
    /// During a pass, if the geom has moved: one bit for each record of the grid, set once the two have been tested.
    std::uint8_t* testedRow = nullptr;
};
