#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/os/descriptor.h"

namespace platform {

/// An open regular file without a position of its own, so several threads may read it at once.
class RandomAccessFile {
public:
    enum class Creation { MustExist, MustBeNew, OpenOrCreate, Replace };

    struct Options {
        bool read = true;
        bool write = false;
        Creation creation = Creation::MustExist;
    };

    static std::optional<RandomAccessFile> Open(const std::filesystem::path& path, const Options& options);

    std::uint64_t Size() const;
    /// The bytes read, 0 at the end of the file, or the negated error number.
    std::int64_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

private:
    explicit RandomAccessFile(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

    Descriptor descriptor_;
};

}  // namespace platform
