#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// A GSD file, a sound bank. All words are little-endian and 32 bits wide.
///
///     header        0 "GSD\0", 8 header length, 20 sound count, 28 wave count
///     sound table   for each sound: 8 record count
///     records       the commands of each sound in turn, each run aligned
///     wave table    aligned; for each wave: 0 kind, 4 offset from the header length, 8 size
///     waves         from the header length on: RIFF WAVE images
///
/// In a bank without sounds, a sound number is the number of a wave.
namespace gsd {

inline constexpr std::string_view kMagic{"GSD\0", 4};
inline constexpr std::size_t kHeaderSize = 48;
inline constexpr std::size_t kHeaderLengthOffset = 8;
inline constexpr std::size_t kSoundCountOffset = 20;
inline constexpr std::size_t kWaveCountOffset = 28;
inline constexpr std::size_t kSoundEntrySize = 16;
inline constexpr std::size_t kRecordCountOffset = 8;
inline constexpr std::size_t kWaveEntrySize = 32;
inline constexpr std::size_t kAlignment = 16;
inline constexpr std::uint32_t kRiffWaveKind = 0;

/// A volume or pan of 1 in a command.
inline constexpr std::int32_t kLevelOne = 1 << 27;
/// One second in a command.
inline constexpr std::int32_t kSecond = 65535;

/// The commands lay out the timeline of each track, at a cursor that only `Wait` moves. A number above `Finish` ends
/// the list.
enum class Op : std::uint32_t {
    Nothing = 0,
    CreateTracks = 1,  ///< As many as `target` says.
    SelectWave = 2,    ///< a: the wave.
    VolumeLevel = 3,   ///< a: the level.
    PanLevel = 4,      ///< a: the level.
    SelectWaveAgain = 5,
    Wait = 6,           ///< a: the time.
    Loops = 7,          ///< a: how often the wave plays; 0 is endless.
    VolumeRamp = 8,     ///< To level a, over time b.
    PanRamp = 9,        ///< To level a, over time b.
    StartHere = 10,     ///< Silence comes before.
    EndHere = 11,       ///< Unless the wave has ended already.
    FadeStopHere = 12,  ///< From here on, a volume of 0 stops the track.
    RandomGroup = 13,   ///< Runs one of the next `target` records, never the same twice in a row.
    Spare = 14,
    Finish = 15,
};

/// A record of a sound, laid out as in the file.
struct Command {
    Op op = Op::Nothing;
    std::uint32_t used = 0;    ///< Set, in the loaded bank, on the record that its group picked last.
    std::uint32_t target = 0;  ///< The track, or a count.
    std::int32_t a = 0;
    std::int32_t b = 0;
};

inline constexpr std::size_t kCommandSize = 20;
static_assert(sizeof(Command) == kCommandSize);

}  // namespace gsd
