#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "netengine/crypto/sha1.h"
#include "updater/transfer/task_error.h"

struct gzFile_s;

/// Computes the SHA-1 of a file.
class FileHashTask {
public:
    TaskError Start(const std::filesystem::path& file);
    bool Step();

    TaskError Error() const { return error_; }
    std::int64_t BytesHashed() const { return static_cast<std::int64_t>(context_.length); }
    /// All zeros until the task has ended well.
    const orv::sha1_hash& Digest() const { return digest_; }

private:
    std::ifstream file_;
    orv::sha1_context context_;
    orv::sha1_hash digest_{};
    TaskError error_ = TaskError::NotStarted;
};

/// Unpacks a gzip file.
class GunzipTask {
public:
    TaskError Start(const std::filesystem::path& gzipFile, const std::filesystem::path& destination);
    bool Step();

    TaskError Error() const { return error_; }
    std::int64_t BytesUnpacked() const { return unpacked_; }

private:
    struct Closer {
        void operator()(gzFile_s* file) const;
    };

    bool End(TaskError error);

    std::unique_ptr<gzFile_s, Closer> source_;
    std::ofstream destination_;
    std::int64_t unpacked_ = 0;
    TaskError error_ = TaskError::NotStarted;
};
