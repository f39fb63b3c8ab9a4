#include "updater/transfer/update_worker.h"

namespace {

FileEntries Joined(FileEntries first, const FileEntries& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

void UpdateWorker::Start(std::uint32_t contentId, FileList installed, FileList latest, FileServerAddress server,
                         std::filesystem::path folder) {
    listName_ = MakeContentDirName(contentId, latest.version);
    server_ = std::move(server);
    folder_ = std::move(folder);
    failure_.reset();

    if (installed.version == latest.version) {
        wanted_ = std::move(installed.entries);
        return Verify();
    }
    wanted_ = std::move(latest.entries);
    const FileListChanges changes = DiffFileLists(installed.entries, wanted_);
    toFetch_ = Joined(changes.added, changes.changed);
    Delete(Phase::DeletingOld, Joined(changes.changed, changes.removed));
}

bool UpdateWorker::Step() {
    if (worker_ && !worker_->Step()) NextPhase();
    return worker_ != nullptr;
}

void UpdateWorker::NextPhase() {
    const std::unique_ptr<FileWorker> ended = std::move(worker_);
    failure_ = ended->Failure();
    if (failure_) return;
    switch (phase_) {
        case Phase::DeletingOld: return Fetch(Phase::FetchingNew);
        case Phase::FetchingNew: return Verify();
        case Phase::Verifying:
            toFetch_ = static_cast<const FileVerifier&>(*ended).BadFiles();
            if (!toFetch_.empty()) Delete(Phase::DeletingBad, toFetch_);
            return;
        case Phase::DeletingBad: return Fetch(Phase::FetchingBad);
        case Phase::FetchingBad: return;
    }
}

void UpdateWorker::Delete(Phase phase, FileEntries entries) {
    phase_ = phase;
    worker_ = std::make_unique<FileDeleter>(std::move(entries), folder_, progress_);
}

void UpdateWorker::Fetch(Phase phase) {
    phase_ = phase;
    worker_ = std::make_unique<FileDownloader>(toFetch_, folder_, progress_, server_, listName_);
}

void UpdateWorker::Verify() {
    phase_ = Phase::Verifying;
    worker_ = std::make_unique<FileVerifier>(wanted_, folder_, progress_);
}
