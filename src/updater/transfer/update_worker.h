#pragma once

#include "updater/transfer/file_workers.h"

/// Brings one content from its installed list to the server's. A new version is applied by deleting and fetching the
/// differences; then, new or not, every file is verified, and what is wrong is deleted and fetched again.
class UpdateWorker {
public:
    UpdateWorker() = default;
    UpdateWorker(const UpdateWorker&) = delete;
    UpdateWorker& operator=(const UpdateWorker&) = delete;

    void Start(std::uint32_t contentId, FileList installed, FileList latest, FileServerAddress server,
               std::filesystem::path folder);
    bool Step();

    const UpdateProgress& Progress() const { return progress_; }
    const std::optional<UpdateFailure>& Failure() const { return failure_; }

private:
    enum class Phase { DeletingOld, FetchingNew, Verifying, DeletingBad, FetchingBad };

    void NextPhase();
    void Delete(Phase phase, FileEntries entries);
    void Fetch(Phase phase);
    void Verify();

    std::string listName_;
    FileEntries wanted_;
    FileEntries toFetch_;
    FileServerAddress server_;
    std::filesystem::path folder_;

    Phase phase_ = Phase::Verifying;
    std::unique_ptr<FileWorker> worker_;  ///< Null once it has ended.
    UpdateProgress progress_;
    std::optional<UpdateFailure> failure_;
};
