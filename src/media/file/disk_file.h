#pragma once

#include <string>

#include "media/file/file_object.h"
#include "media/file/host_file_table.h"
#include "media/file/read_host.h"

/// A file on disk. It has at most one read with the worker at a time.
class UvDiskFile final : public UvFileObject {
public:
    void Init(UvHostFileTable& hostFiles, UvReadHost& readHost);

    bool Open(const std::string& path, std::int32_t mode);
    bool OpenView(const UvDiskFile& source, std::uint32_t offset, std::int32_t limit);

    Kind GetKind() const override { return Kind::Disk; }
    bool IsFree() const override { return hostFile_ == nullptr; }
    void Close() override;

    std::int32_t Read(void* buffer, std::uint32_t size) override;
    void WaitRead() override;
    UvFileState GetState() const override;
    std::uint32_t GetLoadedSize() const override { return request_ ? request_->Progress() : 0; }
    std::uint32_t GetTotalSize() const override { return hostFile_ ? hostFile_->Size() : 0; }

private:
    void DropRequest();

    UvHostFileTable* hostFiles_ = nullptr;
    UvReadHost* readHost_ = nullptr;
    UvHostFile* hostFile_ = nullptr;
    UvReadRequest* request_ = nullptr;
};
