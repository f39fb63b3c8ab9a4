#include "updater/self_update.h"

#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "platform/os/process.h"

namespace {

constexpr std::string_view kClient = "patchdesk.exe";
constexpr std::string_view kCopy = "patchdesk_B.exe";
constexpr std::string_view kSwapper = "patchswap.exe";
constexpr const char* kRestartWord = "-restart";
constexpr int kDeleteAttempts = 10;

}  // namespace

std::filesystem::path SelfUpdate::Beside(std::string_view storedName) const {
    return own_.parent_path() / platform::ProgramPath(storedName);
}

bool SelfUpdate::IsCopy() const {
    return own_ == Beside(kCopy) && std::ranges::count(arguments_, kRestartWord) > 0;
}

bool SelfUpdate::ReplaceClient() const {
    const auto bytes = platform::ReadFile(own_);
    return bytes && platform::WriteFile(Beside(kClient), *bytes, platform::FileAccess::Executable);
}

bool SelfUpdate::StartClient() const {
    return !platform::StartDetached(Beside(kClient), {});
}

bool SelfUpdate::StartCopy() const {
    return !platform::StartDetached(Beside(kCopy), {kRestartWord});
}

bool SelfUpdate::CopyIsWaiting(const FileList& installed) const {
    const auto entry = std::ranges::find(installed.entries, kCopy, &FileEntry::name);
    const auto copy = platform::ReadFile(Beside(kCopy));
    return entry != installed.entries.end() && copy && copy != platform::ReadFile(own_) &&
           orv::sha1_of(*copy) == entry->hash;
}

void SelfUpdate::DeleteLeftovers() const {
    for (const std::string_view name : {kCopy, kSwapper}) {
        std::error_code ignored;
        for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
            platform::SleepMilliseconds(static_cast<unsigned>(retryPause.count()));
            if (std::filesystem::remove(Beside(name), ignored)) break;
        }
    }
}
