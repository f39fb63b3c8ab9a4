#include "physics/engine/space/hash_space.h"

#include <algorithm>

#include "physics/engine/support/ordering.h"
#include "physics/engine/support/phys_profiler.h"

namespace {

constexpr std::uint32_t kDefaultRequestedSize = 10000;

HashGeomRecord& RecordOf(const ZynGeom& geom) {
    return static_cast<HashGeomRecord&>(*geom.SpaceData());
}

bool IsPrime(std::size_t n) {
    for (std::size_t divisor = 2; divisor * divisor <= n; ++divisor) {
        if (n % divisor == 0) return false;
    }
    return true;
}

/// The first that is enough of 1, 2 and the largest primes below the powers of two up to 2^30.
std::size_t BucketCountFor(std::size_t wanted) {
    std::size_t count = 1;
    for (int bits = 1; bits <= 30 && count < wanted; ++bits) {
        count = std::size_t{1} << bits;
        while (!IsPrime(count)) --count;
    }
    return count;
}

/// Returns whether the bit was clear.
bool SetBit(std::uint8_t* row, int index) {
    const auto mask = static_cast<std::uint8_t>(1u << (index % 8));
    const bool wasClear = (row[index / 8] & mask) == 0;
    row[index / 8] |= mask;
    return wasClear;
}

}  // namespace

HashSpace::HashSpace() {
    SetTableSize(kDefaultRequestedSize);
}

HashSpace::~HashSpace() {
    DestroyGeoms();
}

void HashSpace::SetTableSize(std::uint32_t requestedSize) {
    for (HashGeomRecord& record : normal_) record.RemoveFromCells();
    Table(BucketCountFor(std::size_t{8} * requestedSize)).swap(table_);
    for (HashGeomRecord& record : normal_) {
        if (!PlacementChanged(record.geom)) InsertRecord(record);
    }
}

std::unique_ptr<SpaceGeomData> HashSpace::CreateGeomData(ZynGeom& geom) {
    return std::make_unique<HashGeomRecord>(geom);
}

void HashSpace::Add(ZynGeom& geom) {
    ZynSpace::Add(geom);
    RecordOf(geom).large = false;
    normal_.PushFront(RecordOf(geom));
    renumber_ = true;
}

void HashSpace::Remove(ZynGeom& geom) {
    RecordOf(geom).RemoveFromCells();
    RecordOf(geom).LeaveChain();
    ZynSpace::Remove(geom);
    renumber_ = true;
}

Chain<HashCell>& HashSpace::Bucket(const CellAddress& address) {
    const auto wrapped = [](int value) { return static_cast<std::uint32_t>(value); };
    const auto& [x, y, z] = address.index;
    const std::uint32_t hash = wrapped(address.level) * 1000 + wrapped(x) * 100 + wrapped(y) * 10 + wrapped(z);
    return table_[hash % static_cast<std::uint32_t>(table_.size())];
}

HashCell* HashSpace::FindCell(const CellAddress& address) {
    for (HashCell& cell : Bucket(address)) {
        if (cell.address == address) return &cell;
    }
    return nullptr;
}

HashCell& HashSpace::FindOrCreateCell(const CellAddress& address) {
    if (HashCell* found = FindCell(address)) return *found;

    auto* cell = new HashCell(address);
    Bucket(address).PushFront(*cell);
    if (address.level < kMaxLevel) {
        cell->parent = &FindOrCreateCell(address.Parent());
        cell->parent->children.PushBack(cell);
    }
    return *cell;
}

void HashSpace::InsertRecord(HashGeomRecord& record) {
    record.RemoveFromCells();
    record.range.ForEach([&](const CellAddress& address) {
        HashCell& cell = FindOrCreateCell(address);
        cell.records.PushBack(&record);
        record.cells.PushBack(&cell);
    });
    maxUsedLevel_ = std::max(maxUsedLevel_, record.range.Level());
}

void HashSpace::Update() {
    moved_.Clear();
    for (ZynGeom& geom : Geoms()) {
        if (!PlacementChanged(geom)) break;
        UpdateGeom(*moved_.PushBack(&RecordOf(geom)));
    }
    if (renumber_) Renumber();
    statistics_ = {.movedCount = moved_.Size()};
}

void HashSpace::UpdateGeom(HashGeomRecord& record) {
    record.geom.UpdateBounds();
    const bool changed = record.UpdateCells() || record.cells.Empty();

    const bool large = record.range.Level() > kMaxLevel;
    if (large != record.large) {
        record.large = large;
        (large ? large_ : normal_).PushFront(record);
        renumber_ = true;
    }

    if (large) {
        record.RemoveFromCells();
    } else if (changed) {
        InsertRecord(record);
    }
}

void HashSpace::Renumber() {
    normalCount_ = 0;
    for (HashGeomRecord& record : normal_) record.index = normalCount_++;
    renumber_ = false;
}

void HashSpace::CollideAll(GeomPairCallback& callback) {
    if (GeomCount() < 2) return;

    ProfileScope phase(profiler_, PhysTimer::SpaceUpdate);
    Update();

    phase.Next(PhysTimer::PairSearch);
    SearchGrid(callback);
    TestLargeGeoms(callback);

    phase.Next(PhysTimer::SpaceFinish);
    for (HashGeomRecord* record : moved_) Settle(record->geom);
}

// Asks every geom rather than the grid. Searching the grid would first file every geom that has moved, and a geom that
// moves again before the next pass would then be filed behind the others instead of among them: the order of the next
// pass's pairs, and so of the contacts, would depend on whether a query came between. The cameras query between the
// steps, each player's for its own view, and the players' worlds would drift apart.
void HashSpace::CollideGeom(GeomPairCallback& callback, ZynGeom& geom) {
    geom.UpdateBounds();
    for (ZynGeom& other : Geoms()) {
        if (&other == &geom) continue;
        other.UpdateBounds();
        TestGeomPair(callback, geom, other);
    }
}

void HashSpace::SearchGrid(GeomPairCallback& callback) {
    const int rowBytes = (normalCount_ + 7) / 8;
    testedBits_.Clear();
    testedBits_.SetSize(moved_.Size() * rowBytes);
    for (int i = 0; i < moved_.Size(); ++i) moved_[i]->testedRow = testedBits_.begin() + i * rowBytes;

    for (HashGeomRecord* record : moved_) {
        if (!record->large) SearchFrom(callback, *record);
    }
    for (HashGeomRecord* record : moved_) record->testedRow = nullptr;
}

void HashSpace::SearchFrom(GeomPairCallback& callback, HashGeomRecord& record) {
    for (const HashCell* cell : LastToFirst(record.cells)) TestChildren(callback, record, *cell);

    for (CellRange range = record.range; range.Level() <= maxUsedLevel_; range = range.Parent()) {
        range.ForEach([&](const CellAddress& address) {
            if (const HashCell* cell = FindCell(address)) TestCell(callback, record, *cell);
        });
    }
}

void HashSpace::TestCell(GeomPairCallback& callback, HashGeomRecord& record, const HashCell& cell) {
    for (HashGeomRecord* other : LastToFirst(cell.records)) TestPair(callback, record, *other);
}

void HashSpace::TestChildren(GeomPairCallback& callback, HashGeomRecord& record, const HashCell& cell) {
    for (const HashCell* child : LastToFirst(cell.children)) {
        TestCell(callback, record, *child);
        TestChildren(callback, record, *child);
    }
}

void HashSpace::TestPair(GeomPairCallback& callback, HashGeomRecord& moved, HashGeomRecord& other) {
    if (&moved == &other) return;
    ++statistics_.testCount;
    if (!SetBit(moved.testedRow, other.index)) return;
    if (other.testedRow) SetBit(other.testedRow, moved.index);

    TestGeomPair(callback, moved.geom, other.geom);
    ++statistics_.callbackCount;
}

void HashSpace::TestLargeGeoms(GeomPairCallback& callback) {
    if (!large_.Front()) return;
    for (HashGeomRecord& normal : normal_) {
        for (HashGeomRecord& large : large_) TestGeomPair(callback, normal.geom, large.geom);
    }
    for (HashGeomRecord& large : large_) {
        for (HashGeomRecord* later = large.NextInChain(); later; later = later->NextInChain()) {
            TestGeomPair(callback, large.geom, later->geom);
        }
    }
}
