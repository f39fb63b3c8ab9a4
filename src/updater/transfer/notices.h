#pragma once

#include "updater/transfer/http_get_task.h"

/// Notices are numbered text files in code page 932, from 0 without gaps.

/// The format with the number in it; nothing unless it holds exactly one integer conversion, such as "%06d".
std::optional<std::string> FormatNoticePath(std::string_view format, int number);

/// The hundred notices up to `newest` that are there, newest first, each without its first line.
std::string ReadNotices(std::string_view localFormat, int newest);

/// Fetches the notices after the one known, in rising order. It stops at the first that fails.
class NoticeDownloader {
public:
    static constexpr const char* kRemoteFormat = "/information/%06d.txt";

    /// Both formats must be good for `FormatNoticePath`.
    void Start(int knownNumber, int serverNumber, std::string remoteFormat, std::string localFormat,
               FileServerAddress server);
    bool Step();

    TaskError Error() const { return error_; }
    int Total() const { return last_ - first_ + 1; }
    int Done() const { return next_ - first_; }

private:
    int first_ = 0;
    int next_ = 0;
    int last_ = -1;
    std::string remoteFormat_;
    std::string localFormat_;
    FileServerAddress server_;
    std::optional<HttpGetTask> download_;
    TaskError error_ = TaskError::None;
};
