#include "physics/game/data_mng.h"

#include "core/util/debug.h"

namespace {

constexpr std::int32_t kFirstPart = 1;
constexpr std::int32_t kFirstAction = 21;
constexpr std::int32_t kLastPart = 43;
constexpr std::int32_t kNoPart = -1;

constexpr std::uint32_t kKickWindow = 0x1;
constexpr std::uint32_t kRightHandWindow = 0x4;
constexpr std::uint32_t kLeftHandWindow = 0x8;

constexpr unsigned kLoops = 1;
constexpr unsigned kMotionDriven = 2;
constexpr unsigned kRagdoll = 4;
constexpr unsigned kOwnStops = 8;

struct Part {
    int motionIndex = 0;
    unsigned flags = 0;
    std::int32_t linked = kNoPart;
    float speed = 1.0f;
    float windowStart = -1.0f;
    float windowEnd = -1.0f;
    std::uint32_t windowBits = 0;
};

constexpr Part kActions[kLastPart - kFirstAction + 1] = {
    {0, kLoops | kRagdoll},                                                   // 21 stand
    {0, kLoops | kRagdoll},                                                   // 22
    {7, kLoops | kRagdoll},                                                   // 23 stand holding
    {1, kLoops | kRagdoll | kOwnStops},                                       // 24 walk
    {1, kLoops | kRagdoll},                                                   // 25
    {9, kLoops | kRagdoll},                                                   // 26 walk holding
    {4, kRagdoll},                                                            // 27
    {4, kRagdoll},                                                            // 28 grab start
    {5, kLoops | kRagdoll},                                                   // 29
    {5, kLoops | kRagdoll},                                                   // 30 grabbing
    {8, kRagdoll},                                                            // 31
    {8, kRagdoll},                                                            // 32 throw
    {3, kRagdoll | kOwnStops},                                                // 33 hit
    {2, kLoops | kRagdoll},                                                   // 34 run
    {10, kLoops | kRagdoll | kOwnStops, 1},                                   // 35 climb
    {15, kLoops | kRagdoll, 1},                                               // 36 climb holding
    {13, kRagdoll | kOwnStops, kNoPart, 1.0f, 0.1f, 0.7f, kRightHandWindow},  // 37 attack right
    {14, kRagdoll | kOwnStops, kNoPart, 1.0f, 0.3f, 1.0f, kLeftHandWindow},   // 38 attack left
    {11, kRagdoll},                                                           // 39 kick
    {12, kRagdoll},                                                           // 40 roll
    {16, kRagdoll | kOwnStops, kNoPart, 0.5f},                                // 41 crouch
    {17, kRagdoll | kOwnStops, kNoPart, 0.5f},                                // 42 jump
    {0, kLoops},                                                              // 43 obstacle
};

bool IsPart(std::int32_t id) {
    return id >= kFirstPart && id <= kLastPart;
}

/// The parts below the actions simply play the motions in their order.
Part PartOf(std::int32_t id) {
    if (!IsPart(id)) return {};
    return id < kFirstAction ? Part{id - kFirstPart, kLoops | kRagdoll | kOwnStops} : kActions[id - kFirstAction];
}

bool IsTableKind(TableKind kind) {
    return static_cast<unsigned>(kind) < kTableKindCount;
}

constexpr char kBadTable[] = "未定義のACTUATOR_DATです";
constexpr char kBadAttacherType[] = "未定義のiAttacherTypeです";

}  // namespace

DataMng::DataMng() {
    const auto fill = [this](std::int32_t set, TableKind kind, std::vector<DataRow> rows) {
        sets_[set][static_cast<int>(kind)] = std::move(rows);
    };
    using namespace model_kind;
    using enum TableKind;

    for (const std::int32_t character : {kPlayer, kMonster}) {
        fill(character, Feet, {{.name = "col_r_foot"}, {.name = "col_l_foot"}});
        fill(character, Hittable, {{.name = "col_"}});
        fill(character, MainBody, {{.name = "col_body_01"}});
    }
    fill(kPlayer, Controller, {{.name = "controller"}});
    fill(kPlayer, Points, {{.name = "col_r_foot", .windowBit = kKickWindow}});
    fill(kPlayer, Attachers, {{.name = "col_r_hand"}, {.name = "col_l_hand"}});
    fill(kMonster, Points,
         {{.name = "col_R_hand", .windowBit = kRightHandWindow}, {.name = "col_L_hand", .windowBit = kLeftHandWindow}});
    fill(kMonolith, Hittable, {{.name = "monolith"}});
    fill(kMonolith, Attachers, {{.name = "monolith"}});
    fill(kMonolithFragments, Hittable, {{.name = "monolith_"}});
}

std::span<DataRow> DataMng::Rows(std::int32_t set, TableKind kind) {
    if (!IsTableKind(kind)) {
        FatalStop(kBadTable);
        return {};
    }
    if (set < 0 || set >= model_kind::kCount) return {};
    return sets_[set][static_cast<int>(kind)];
}

std::string_view DataMng::GetRowWord(std::int32_t set, TableKind kind, int row) {
    const DataRow* const found = GetRow(set, kind, row);
    return found ? found->name : std::string_view();
}

DataRow* DataMng::GetRow(std::int32_t set, TableKind kind, int row) {
    const std::span<DataRow> rows = Rows(set, kind);
    return row >= 0 && row < std::ssize(rows) ? &rows[row] : nullptr;
}

DataRow* DataMng::GetRowOf(TableKind expected, const char* complaint, std::int32_t set, TableKind kind, int row) {
    if (kind == expected) return GetRow(set, kind, row);
    FatalStop("%s", complaint);
    return nullptr;
}

DataRow* DataMng::GetAttacher(std::int32_t set, TableKind kind, int row) {
    return GetRowOf(TableKind::Attachers, kBadAttacherType, set, kind, row);
}

DataRow* DataMng::GetPointRow(std::int32_t set, TableKind kind, int row) {
    return GetRowOf(TableKind::Points, kBadAttacherType, set, kind, row);
}

DataRow* DataMng::GetActuator(std::int32_t set, TableKind kind, int row) {
    return GetRowOf(TableKind::Actuators, kBadTable, set, kind, row);
}

int DataMng::GetPartValue(std::int32_t part) {
    return PartOf(part).motionIndex;
}

std::int32_t DataMng::GetMotion(int motionIndex) {
    for (std::int32_t id = kFirstAction; id <= kLastPart; ++id) {
        if (PartOf(id).motionIndex == motionIndex) return id;
    }
    return kFirstPart;
}

bool DataMng::GetPartFlag8(std::int32_t part) {
    return PartOf(part).flags & kLoops;
}

bool DataMng::GetPartFlag9(std::int32_t part) {
    return PartOf(part).flags & kMotionDriven;
}

bool DataMng::GetPartFlag10(std::int32_t part) {
    return PartOf(part).flags & kRagdoll;
}

bool DataMng::GetPartFlag11(std::int32_t part) {
    return PartOf(part).flags & kOwnStops;
}

bool DataMng::ArePartsLinked(std::int32_t a, std::int32_t b) {
    return IsPart(a) && IsPart(b) && (PartOf(a).linked == b || PartOf(b).linked == a);
}

float DataMng::GetPartScale(std::int32_t part) {
    return PartOf(part).speed;
}

bool DataMng::TestPartRange(std::int32_t part, std::uint32_t bits, float progress) {
    const Part row = PartOf(part);
    return (row.windowBits & bits) != 0 && progress >= row.windowStart && progress <= row.windowEnd;
}

DataMng& GetDataMng() {
    static DataMng instance;
    return instance;
}
