#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "updater/transfer/file_list.h"

/// How the update client replaces itself: its update brings a copy named "patchdesk_B", which it starts with
/// "-restart" before it ends; the copy puts itself in the client's place and starts that.
class SelfUpdate {
public:
    SelfUpdate(std::filesystem::path ownProgram, std::vector<std::string> arguments)
        : own_(std::move(ownProgram)), arguments_(std::move(arguments)) {}

    /// Whether this process is the copy.
    bool IsCopy() const;
    bool ReplaceClient() const;
    bool StartClient() const;

    bool StartCopy() const;
    /// Whether an earlier run installed a new copy with this list, and was cut off before the copy took over.
    bool CopyIsWaiting(const FileList& installed) const;
    /// Each file gets ten attempts, with `retryPause` before each.
    void DeleteLeftovers() const;

    std::chrono::milliseconds retryPause{100};

private:
    std::filesystem::path Beside(std::string_view storedName) const;

    std::filesystem::path own_;
    std::vector<std::string> arguments_;
};
