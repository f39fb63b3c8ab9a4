#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/util/math.h"
#include "physics/game/model_kind.h"

/// The tables of a record set. The first five are also the collision kinds of a listener.
enum class TableKind : int {
    Feet = 0,
    Controller = 1,
    Hittable = 2,
    Points = 3,     ///< Members that hurt during a window of some motions.
    Attachers = 4,  ///< Members that can hold an object.
    MainBody = 5,
    Actuators = 6,  ///< Members that carry a step sensor.
};
inline constexpr int kTableKindCount = 7;

constexpr std::uint32_t TableBit(TableKind kind) {
    return 1u << static_cast<int>(kind);
}

/// Names every member whose name begins with `name`.
///
/// The keys are shared by all objects of a set: the first one that is created fixes them, and its clones are numbered
/// alike.
struct DataRow {
    std::string_view name;
    std::int32_t elementKey = 0;  ///< Of the first member named; 0 until then.

    std::uint32_t windowBit = 0;  ///< Points: see `DataMng::TestPartRange`.

    std::string_view constraintName = {};  ///< Attachers.
    std::int32_t constraintKey = 0;        ///< Attachers: the number of the catch joint.

    std::int32_t sensorKey = 0;  ///< Actuators: the element key of the sensor.
    Vec3 sensorOffset = {};      ///< Actuators: from the member to its sensor.

    bool Names(std::string_view memberName) const { return memberName.starts_with(name); }
};

/// The game's static data: for each model kind the members that matter, and for each action ("part") its motion.
class DataMng {
public:
    DataMng();

    /// A set outside 0..5 has no rows.
    std::span<DataRow> Rows(std::int32_t set, TableKind kind);

    int GetCount(std::int32_t set, TableKind kind) { return static_cast<int>(Rows(set, kind).size()); }
    /// The row's name; empty past the end.
    std::string_view GetRowWord(std::int32_t set, TableKind kind, int row);

    // Null past the end. The last three stop the program for any table but their own.
    DataRow* GetRow(std::int32_t set, TableKind kind, int row);
    DataRow* GetAttacher(std::int32_t set, TableKind kind, int row);
    DataRow* GetPointRow(std::int32_t set, TableKind kind, int row);
    DataRow* GetActuator(std::int32_t set, TableKind kind, int row);

    // A part id outside 1..43 gives 0, false, or a scale of 1.

    /// The index of the part's motion in a character's motion set.
    static int GetPartValue(std::int32_t part);
    /// The first action that plays that motion; 1 if none does.
    static std::int32_t GetMotion(int motionIndex);
    /// The motion loops.
    static bool GetPartFlag8(std::int32_t part);
    /// The motion drives the character through its link body.
    static bool GetPartFlag9(std::int32_t part);
    /// The limbs collide, and the character moves as a rag doll that its motion pulls on.
    static bool GetPartFlag10(std::int32_t part);
    /// The joints keep the stops of the model.
    static bool GetPartFlag11(std::int32_t part);
    /// A change between linked parts lets the motion time run on.
    static bool ArePartsLinked(std::int32_t a, std::int32_t b);
    /// The playback speed.
    static float GetPartScale(std::int32_t part);
    /// Whether the part has a window for one of `bits` that holds `progress`.
    static bool TestPartRange(std::int32_t part, std::uint32_t bits, float progress);

private:
    using RecordSet = std::array<std::vector<DataRow>, kTableKindCount>;

    DataRow* GetRowOf(TableKind expected, const char* complaint, std::int32_t set, TableKind kind, int row);

    std::array<RecordSet, model_kind::kCount> sets_;
};

DataMng& GetDataMng();
