#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "physics/engine/space/hash_geom_record.h"
#include "physics/engine/space/zyn_space.h"

/// The broad phase: grids of every power-of-two size, with the cells that are in use kept in a hash table.
///
/// A geom is filed at the level whose cells are just wider than its box, so in eight cells at most. The search starts
/// only from geoms that have moved: down through the children of their cells, and up through the coarser levels.
/// Geoms too large for the top level stay outside and are tested against everything in every pass.
class HashSpace final : public ZynSpace {
public:
    /// Of the latest `CollideAll`.
    struct Statistics {
        int movedCount = 0;
        int testCount = 0;      ///< Meetings of two records in the grid, repeats included.
        int callbackCount = 0;  ///< Those that went on to `TestGeomPair`.
    };

    static constexpr int kMinLevel = -3;
    static constexpr int kMaxLevel = 10;

    HashSpace();
    ~HashSpace() override;

    void Add(ZynGeom& geom) override;
    void Remove(ZynGeom& geom) override;
    void CollideAll(GeomPairCallback& callback) override;
    void CollideGeom(GeomPairCallback& callback, ZynGeom& geom) override;

    /// Makes the table about eight times that many buckets, or more.
    void SetTableSize(std::uint32_t requestedSize);
    std::size_t TableSize() const { return table_.size(); }

    const Statistics& LastPass() const { return statistics_; }
    void SetProfiler(PhysProfiler* profiler) { profiler_ = profiler; }

private:
    using Table = std::vector<Chain<HashCell>, PoolAllocator<Chain<HashCell>, PoolTag::World>>;

    std::unique_ptr<SpaceGeomData> CreateGeomData(ZynGeom& geom) override;

    Chain<HashCell>& Bucket(const CellAddress& address);
    HashCell* FindCell(const CellAddress& address);
    HashCell& FindOrCreateCell(const CellAddress& address);
    void InsertRecord(HashGeomRecord& record);

    void Update();
    void UpdateGeom(HashGeomRecord& record);
    void Renumber();

    void SearchGrid(GeomPairCallback& callback);
    void SearchFrom(GeomPairCallback& callback, HashGeomRecord& record);
    void TestCell(GeomPairCallback& callback, HashGeomRecord& record, const HashCell& cell);
    void TestChildren(GeomPairCallback& callback, HashGeomRecord& record, const HashCell& cell);
    void TestPair(GeomPairCallback& callback, HashGeomRecord& moved, HashGeomRecord& other);
    void TestLargeGeoms(GeomPairCallback& callback);

    Table table_;
    Chain<HashGeomRecord> normal_;
    Chain<HashGeomRecord> large_;
    int normalCount_ = 0;
    bool renumber_ = true;
    int maxUsedLevel_ = kMinLevel;  ///< No record was ever filed higher.

    // Of the pass that is running. They are members to keep their storage.
    ArrayBase<HashGeomRecord*> moved_;
    ArrayBase<std::uint8_t> testedBits_;

    Statistics statistics_;
    PhysProfiler* profiler_ = nullptr;
};
