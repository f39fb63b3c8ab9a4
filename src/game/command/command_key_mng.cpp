#include "game/command/command_key_mng.h"

#include <algorithm>

#include "core/input/global_input.h"
#include "core/util/byte_reader.h"
#include "core/util/byte_writer.h"
#include "core/util/debug.h"
#include "game/camera/pel_camera_mng.h"
#include "platform/os/file.h"

namespace {

constexpr const char* kRecordFile = "KeyRecord.dat";
static_assert(sizeof(KEY_RECORD) == 68);

/// One bit is spare, so that no sample can look like `kUnchanged`.
constexpr std::size_t kMaxKeys = 31;

}  // namespace

CommandKeyMng::CommandKeyMng(std::vector<platform::KeyCode> keys, std::vector<KeyChain> chains)
    : keys_(std::move(keys)), chains_(std::move(chains)) {
    keys_.resize(std::min(keys_.size(), kMaxKeys));
}

void CommandKeyMng::Update(int historyLength) {
    historyLength_ = static_cast<std::size_t>(std::clamp(historyLength, kMinHistory, kMaxHistory));
    if (GetGlobalInput() == nullptr) return;

    ServeRecordRequest();
    const KeyMask sample = mode_ == RecordMode::Replaying ? ReplaySample() : SampleKeyboard();
    std::shift_right(history_.begin(), history_.end(), 1);
    // Also in a replay: the steps that were recorded saw these marks, and a double tap, which looks past them, would
    // never match among the unmarked repeats of a replay.
    if (history_[1] == sample) history_[1] = kUnchanged;
    history_[0] = sample;

    if (mode_ == RecordMode::Recording) {
        const PelCameraMng* camera = GetPelCameraMng();
        records_.push_back({sample, (camera != nullptr ? camera->world : Mat4::Identity()).Flat()});
    }
}

void CommandKeyMng::ServeRecordRequest() {
    if (mode_ == RecordMode::SaveRequested) {
        SaveRecord();
        mode_ = RecordMode::Idle;
    } else if (mode_ == RecordMode::LoadRequested) {
        LoadRecord();
        replayPosition_ = 0;
        mode_ = RecordMode::Replaying;
    }
}

// The window's own key state also has the taps that began and ended between two samples.
CommandKeyMng::KeyMask CommandKeyMng::SampleKeyboard() const {
    platform::Window& window = GetGlobalInput()->MainWindow();
    KeyMask sample = 0;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (window.TakeKeyActivity(keys_[i])) sample |= KeyMask{1} << i;
    }
    return sample;
}

CommandKeyMng::KeyMask CommandKeyMng::ReplaySample() {
    if (replayPosition_ >= records_.size()) return 0;
    const KEY_RECORD& record = records_[replayPosition_++];
    if (PelCameraMng* camera = GetPelCameraMng()) camera->overrideWorld = std::bit_cast<Mat4>(record.camera);
    return record.keys & ((KeyMask{1} << keys_.size()) - 1);
}

CommandKeyMng::Match CommandKeyMng::TestKey(KeyMask entry, KeyTest test) const {
    if (!IsInputActive()) return Match::No;
    if (entry == kUnchanged) return Match::Unchanged;
    if (test.kind == KeyTest::Kind::NoKey) return entry == 0 ? Match::Yes : Match::No;

    const auto watched = std::ranges::find(keys_, test.key);
    if (watched == keys_.end()) {
        FatalStop("想定の範囲外 iInputKey=%d", test.key);
        return Match::No;
    }
    const bool down = (entry >> (watched - keys_.begin()) & 1) != 0;
    return down == (test.kind == KeyTest::Kind::Down) ? Match::Yes : Match::No;
}

bool CommandKeyMng::MatchChain(bool allowUnchanged, int id) const {
    const auto chain = std::ranges::find(chains_, id, &KeyChain::id);
    if (chain == chains_.end()) {
        FatalStop("テーブルにないコマンド連結キー");
        return false;
    }

    std::size_t age = 0;
    for (const KeyTest& test : chain->pattern) {
        while (allowUnchanged && age < historyLength_ && history_[age] == kUnchanged) ++age;
        if (age == historyLength_ || TestKey(history_[age++], test) != Match::Yes) return false;
    }
    return true;
}

void CommandKeyMng::SaveRecord() const {
    ByteWriter out;
    for (const KEY_RECORD& record : records_) out.Write(record);
    platform::WriteFile(kRecordFile, out.View());
}

void CommandKeyMng::LoadRecord() {
    if (const auto bytes = platform::ReadFile(kRecordFile)) {
        records_ = ByteReader(*bytes).ReadArray<KEY_RECORD>(bytes->size() / sizeof(KEY_RECORD));
    }
    if (PelCameraMng* camera = GetPelCameraMng()) camera->overrideMatrix = true;
}
