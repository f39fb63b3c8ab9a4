#pragma once

#include <filesystem>
#include <fstream>

#include "platform/http/request.h"
#include "updater/transfer/task_error.h"

struct FileServerAddress {
    std::string host;
    std::string port = "80";
};

/// Fetches one file. It gets its name only once it has come whole.
class HttpGetTask {
public:
    /// `path` is in code page 932. A task that has ended may be started again.
    TaskError Start(const FileServerAddress& server, std::string_view path, const std::filesystem::path& localFile);
    bool Step();

    TaskError Error() const { return error_; }
    /// -1 until it is known.
    std::int64_t ContentLength() const { return contentLength_; }
    std::int64_t BytesWritten() const { return written_; }
    int StatusCode() const { return status_; }

private:
    bool AcceptHead();
    bool End(TaskError error);

    std::unique_ptr<http::Request> request_;
    std::filesystem::path target_;
    std::ofstream file_;
    TaskError error_ = TaskError::NotStarted;
    std::int64_t contentLength_ = -1;
    std::int64_t written_ = 0;
    int status_ = 0;
};

/// Where a file stands until it is known to be whole.
std::filesystem::path PartialFileOf(std::filesystem::path file);
