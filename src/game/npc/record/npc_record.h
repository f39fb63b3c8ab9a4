#pragma once

// The ".npc" script files: 32-byte little-endian records, one after another.

#include <cstdint>
#include <span>
#include <vector>

#include "core/util/math.h"

/// A file may hold any other number, at which a script stalls.
enum class NpcRecordKind : std::int16_t {
    None = 0,
    StartPoint = 1,  ///< Like `MovePoint`.
    EndPoint = 2,    ///< Flags: point.x starts the script over, point.y ends the auto-demo.
    MovePoint = 3,   ///< Go to (point.x, point.z); point.y is the negated height. Flag: extra.x runs.
    Turn = 4,        ///< Face the direction (point.x, point.z).
    Camera = 5,      ///< The point is the eye's offset from the pivot, `extra` the pivot.
    Catch = 6,
    Release = 7,
    Jump = 8,  ///< In the direction (point.x, point.z).
    Roll = 9,
    Kick = 10,
};

/// One step of a script. A float that serves as a flag is written as +1 or -1, and counts as set from 0 upwards.
struct NpcRecord {
    static constexpr std::size_t kFileSize = 32;

    std::uint16_t marker = 0;  ///< 1 in the records that the tool makes; not read.
    NpcRecordKind kind = NpcRecordKind::None;
    std::uint16_t kindCopy = 0;  ///< Written with the kind; not read, and kept as a file has it.
    std::uint16_t reserved = 0;
    Vec3 point;
    Vec3 extra;

    /// As the tool sets a kind: with its copy.
    void SetKind(NpcRecordKind newKind) {
        kind = newKind;
        kindCopy = static_cast<std::uint16_t>(newKind);
    }

    friend bool operator==(const NpcRecord&, const NpcRecord&) = default;
};

/// A partial record at the end is ignored.
std::vector<NpcRecord> ReadNpcRecords(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteNpcRecords(std::span<const NpcRecord> records);
