#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/window/keys.h"

/// What one entry of the key history must show.
struct KeyTest {
    enum class Kind { NoKey, Down, Up };

    Kind kind = Kind::NoKey;
    platform::KeyCode key = platform::key::kNone;

    static constexpr KeyTest NoKey() { return {}; }
    static constexpr KeyTest Down(platform::KeyCode key) { return {Kind::Down, key}; }
    static constexpr KeyTest Up(platform::KeyCode key) { return {Kind::Up, key}; }
};

/// A sequence of key states, such as a press or a double tap.
struct KeyChain {
    int id = 0;
    std::vector<KeyTest> pattern;  ///< Newest first.
};

/// One sample of a key recording, as the file holds it.
struct KEY_RECORD {
    std::uint32_t keys = 0;
    std::array<float, 16> camera{};  ///< The camera's world matrix, which gives the direction keys their meaning.
};

/// The recent history of the keys that command the character. It can be recorded to "KeyRecord.dat" and replayed.
class CommandKeyMng {
public:
    /// Bit i stands for key i of the key list.
    using KeyMask = std::uint32_t;

    /// In the history: the same as the next newer entry.
    static constexpr KeyMask kUnchanged = 0xFFFFFFFF;
    static constexpr int kMinHistory = 10;
    static constexpr int kMaxHistory = 300;

    enum class Match { No = 0, Yes = 1, Unchanged = 2 };
    enum class RecordMode { Idle = 0, Recording = 1, SaveRequested = 2, LoadRequested = 3, Replaying = 4 };

    /// At most 31 keys are watched.
    CommandKeyMng(std::vector<platform::KeyCode> keys, std::vector<KeyChain> chains);

    /// Takes one sample. Chains look back over `historyLength` of them.
    void Update(int historyLength);

    /// 0 is the newest.
    KeyMask History(std::size_t age) const { return history_.at(age); }

    /// Nothing matches while the window has no focus.
    Match TestKey(KeyMask entry, KeyTest test) const;

    /// With `allowUnchanged` each state may have lasted; without, the chain must have taken one sample for each.
    bool MatchChain(bool allowUnchanged, int id) const;

    /// Takes effect in the next `Update`.
    void SetRecordMode(RecordMode mode) { mode_ = mode; }
    RecordMode CurrentRecordMode() const { return mode_; }
    void SaveRecord() const;

    /// Keeps the present records when there is no file. Either way the camera now follows the replay.
    void LoadRecord();

private:
    void ServeRecordRequest();
    KeyMask SampleKeyboard() const;
    KeyMask ReplaySample();

    std::vector<platform::KeyCode> keys_;
    std::vector<KeyChain> chains_;
    std::array<KeyMask, kMaxHistory> history_{};
    std::size_t historyLength_ = kMaxHistory;

    RecordMode mode_ = RecordMode::Idle;
    std::size_t replayPosition_ = 0;
    std::vector<KEY_RECORD> records_;
};
