#include "updater/transfer/file_workers.h"

#include <utility>

#include "platform/os/file.h"
#include "updater/stored_paths.h"

namespace fs = std::filesystem;
using Kind = UpdateFailure::Kind;

namespace {

void Delete(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

/// File lists carry no access rights, so a program gets its own here.
TaskError Install(const fs::path& unpacked, const fs::path& path, bool isProgram) {
    constexpr fs::perms kExecutable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    std::error_code error;
    if (isProgram) fs::permissions(unpacked, kExecutable, fs::perm_options::add, error);
    if (!error) fs::rename(unpacked, path, error);
    return error ? TaskError::CannotOpen : TaskError::None;
}

}  // namespace

FileWorker::FileWorker(FileEntries entries, fs::path folder, UpdateProgress& progress, UpdateProgress::Mode mode)
    : progress_(progress), entries_(std::move(entries)), folder_(std::move(folder)) {
    progress_ = {.mode = mode, .fileTotal = static_cast<int>(entries_.size())};
}

bool FileWorker::Step() {
    if (entries_.empty() || failure_) return false;
    if (StepEntry(entries_.back(), entries_.back().PathIn(folder_))) {
        entries_.pop_back();
        ++progress_.filesDone;
    }
    return !failure_;
}

bool FileWorker::Check(TaskError code, Kind kind) {
    if (code != TaskError::None) failure_ = {kind, code};
    return code == TaskError::None;
}

bool FileVerifier::StepEntry(const FileEntry& entry, const fs::path& path) {
    if (!hashing_) {
        progress_.currentName = entry.name;
        progress_.byteTotal = entry.size;
        const auto size = platform::FileSize(path);
        const bool plausible = size && (entry.flags & FileEntry::kAnySize || std::cmp_equal(*size, entry.size));
        // A file already found bad by its size is not hashed as well: its digest cannot match, and it would go on the
        // bad list a second time, to be deleted and fetched twice.
        if (!plausible || !(entry.flags & FileEntry::kVerifyHash)) return Judge(entry, plausible);
        if (!Check(hashing_.emplace().Start(path), Kind::Verification)) return false;
    }
    progress_.bytesDone = hashing_->BytesHashed();
    return !hashing_->Step() && Check(hashing_->Error(), Kind::Verification) &&
           Judge(entry, hashing_->Digest() == entry.hash);
}

bool FileVerifier::Judge(const FileEntry& entry, bool good) {
    if (!good) bad_.push_back(entry);
    progress_.bytesDone = entry.size;
    hashing_.reset();
    return true;
}

bool FileDeleter::StepEntry(const FileEntry& entry, const fs::path& path) {
    progress_.currentName = entry.name;
    Delete(path);
    return true;
}

FileDownloader::FileDownloader(FileEntries entries, fs::path folder, UpdateProgress& progress, FileServerAddress server,
                               const std::string& listName)
    : FileWorker(std::move(entries), std::move(folder), progress, UpdateProgress::Mode::Updating),
      server_(std::move(server)),
      remoteFolder_("/" + listName + "/") {}

bool FileDownloader::StepEntry(const FileEntry& entry, const fs::path& path) {
    const fs::path gzip = fs::path(path) += ".gz";
    const fs::path unpacked = PartialFileOf(path);
    const bool checked = Advance(entry, gzip, unpacked);
    if (!checked && !failure_) return false;

    stage_ = Stage::Starting;
    Delete(gzip);
    if (checked && Check(Install(unpacked, path, entry.IsProgram()), Kind::Unpacking)) return true;
    Delete(unpacked);
    return false;
}

bool FileDownloader::Advance(const FileEntry& entry, const fs::path& gzip, const fs::path& unpacked) {
    const auto begin = [this](Stage stage, TaskError started, Kind kind) {
        stage_ = stage;
        progress_.bytesDone = 0;
        Check(started, kind);
    };
    switch (stage_) {
        case Stage::Starting:
            MakeDirectories(gzip);
            progress_.currentName = entry.name + ".gz";
            begin(Stage::Downloading, download_.Start(server_, remoteFolder_ + progress_.currentName, gzip),
                  Kind::Download);
            break;
        case Stage::Downloading:
            progress_.byteTotal = std::max<std::int64_t>(download_.ContentLength(), 0);
            progress_.bytesDone = download_.BytesWritten();
            if (download_.Step() || !Check(download_.Error(), Kind::Download)) break;
            begin(Stage::HashingGzip, hashing_.Start(gzip), Kind::Verification);
            break;
        case Stage::HashingGzip:
            if (!StepHash(entry.gzipHash)) break;
            progress_.currentName = entry.name;
            progress_.byteTotal = entry.size;
            begin(Stage::Unpacking, unpacking_.Start(gzip, unpacked), Kind::Unpacking);
            break;
        case Stage::Unpacking:
            progress_.bytesDone = unpacking_.BytesUnpacked();
            if (unpacking_.Step() || !Check(unpacking_.Error(), Kind::Unpacking)) break;
            begin(Stage::HashingFile, hashing_.Start(unpacked), Kind::Verification);
            break;
        case Stage::HashingFile: return StepHash(entry.hash);
    }
    return false;
}

bool FileDownloader::StepHash(const orv::sha1_hash& expected) {
    progress_.bytesDone = hashing_.BytesHashed();
    if (hashing_.Step() || !Check(hashing_.Error(), Kind::Verification)) return false;
    if (hashing_.Digest() != expected) failure_ = {Kind::Verification};
    return !failure_;
}
