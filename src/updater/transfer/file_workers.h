#pragma once

#include <algorithm>

#include "updater/transfer/file_list.h"
#include "updater/transfer/file_tasks.h"
#include "updater/transfer/http_get_task.h"

struct UpdateProgress {
    enum class Mode : int { None = 0, Verifying = 1, Deleting = 2, Updating = 3 };

    Mode mode = Mode::None;
    int fileTotal = 0;
    int filesDone = 0;
    std::int64_t byteTotal = 0;
    std::int64_t bytesDone = 0;
    std::string currentName;

    // The two bars, 0 to 100: files in whole numbers, bytes in floating point and cut to a whole number. Work done
    // beyond its total (a file found longer than listed) shows as full.
    int FilesPercent() const { return fileTotal > 0 ? std::min(filesDone, fileTotal) * 100 / fileTotal : 0; }
    int BytesPercent() const {
        if (byteTotal <= 0) return 0;
        return static_cast<int>(static_cast<double>(std::min(bytesDone, byteTotal)) / static_cast<double>(byteTotal) *
                                100.0);
    }
};

struct UpdateFailure {
    enum class Kind : int { Verification = 1, Download = 2, Unpacking = 3 };

    Kind kind = Kind::Verification;
    TaskError code = TaskError::None;  ///< None for a digest that differs.

    friend bool operator==(const UpdateFailure&, const UpdateFailure&) = default;
};

/// Does one thing to each file of a list, from the last to the first, and reports how far it has got.
class FileWorker {
public:
    virtual ~FileWorker() = default;

    bool Step();
    const std::optional<UpdateFailure>& Failure() const { return failure_; }

protected:
    FileWorker(FileEntries entries, std::filesystem::path folder, UpdateProgress& progress, UpdateProgress::Mode mode);

    /// True when the entry is finished.
    virtual bool StepEntry(const FileEntry& entry, const std::filesystem::path& path) = 0;

    /// Keeps an error as the worker's failure, which ends it. True when there was none.
    bool Check(TaskError code, UpdateFailure::Kind kind);

    UpdateProgress& progress_;
    std::optional<UpdateFailure> failure_;

private:
    FileEntries entries_;
    std::filesystem::path folder_;
};

/// Finds the files that are missing or differ from their entries.
class FileVerifier final : public FileWorker {
public:
    FileVerifier(FileEntries entries, std::filesystem::path folder, UpdateProgress& progress)
        : FileWorker(std::move(entries), std::move(folder), progress, UpdateProgress::Mode::Verifying) {}

    const FileEntries& BadFiles() const { return bad_; }

private:
    bool StepEntry(const FileEntry& entry, const std::filesystem::path& path) override;
    bool Judge(const FileEntry& entry, bool good);

    std::optional<FileHashTask> hashing_;
    FileEntries bad_;
};

/// A file that cannot be deleted is no failure.
class FileDeleter final : public FileWorker {
public:
    FileDeleter(FileEntries entries, std::filesystem::path folder, UpdateProgress& progress)
        : FileWorker(std::move(entries), std::move(folder), progress, UpdateProgress::Mode::Deleting) {}

private:
    bool StepEntry(const FileEntry& entry, const std::filesystem::path& path) override;
};

/// Fetches, checks, unpacks and checks again. A file gets its name only when both digests are right.
class FileDownloader final : public FileWorker {
public:
    FileDownloader(FileEntries entries, std::filesystem::path folder, UpdateProgress& progress,
                   FileServerAddress server, const std::string& listName);

private:
    enum class Stage { Starting, Downloading, HashingGzip, Unpacking, HashingFile };

    bool StepEntry(const FileEntry& entry, const std::filesystem::path& path) override;
    bool Advance(const FileEntry& entry, const std::filesystem::path& gzip, const std::filesystem::path& unpacked);
    /// True once the hash has ended with that digest.
    bool StepHash(const orv::sha1_hash& expected);

    FileServerAddress server_;
    std::string remoteFolder_;
    Stage stage_ = Stage::Starting;
    HttpGetTask download_;
    FileHashTask hashing_;
    GunzipTask unpacking_;
};
