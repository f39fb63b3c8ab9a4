#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace audio {

/// The bytes of a sound file, wherever they lie.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint32_t Size() const = 0;
    /// The bytes delivered: fewer than asked at the end or after a failure.
    virtual std::uint32_t ReadAt(std::uint32_t offset, std::span<std::uint8_t> out) = 0;
};

/// A sound file in the caller's memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t Size() const override { return static_cast<std::uint32_t>(bytes_.size()); }

    std::uint32_t ReadAt(std::uint32_t offset, std::span<std::uint8_t> out) override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t count = std::min(out.size(), bytes_.size() - offset);
        std::copy_n(bytes_.data() + offset, count, out.data());
        return static_cast<std::uint32_t>(count);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace audio
