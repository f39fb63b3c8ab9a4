#pragma once

#include <utility>

#include "core/util/byte_reader.h"

/// Builds a little-endian file or message, the mirror of `ByteReader`.
class ByteWriter {
public:
    std::size_t Size() const { return bytes_.size(); }
    ByteSpan View() const { return bytes_; }
    /// Hands the bytes over and leaves the writer empty.
    Bytes Finish() { return std::exchange(bytes_, {}); }

    void U8(std::uint8_t value) { Write(value); }
    void U16(std::uint16_t value) { Write(value); }
    void U32(std::uint32_t value) { Write(value); }
    void U64(std::uint64_t value) { Write(value); }
    void I8(std::int8_t value) { Write(value); }
    void I16(std::int16_t value) { Write(value); }
    void I32(std::int32_t value) { Write(value); }
    void I64(std::int64_t value) { Write(value); }
    void F32(float value) { Write(value); }
    void F64(double value) { Write(value); }

    /// A number, an enumeration, or an unpadded run of numbers such as a `Vec3` or a `Mat4`.
    template <typename T>
    requires std::is_trivially_copyable_v<T>
    void Write(const T& value) { WriteAt(Size(), value); }

    template <typename Range>
    void WriteArray(const Range& values) {
        for (const auto& value : values) Write(value);
    }

    /// Overwrites what stands at `offset`, such as a size that was not known in time; grows with zeros to reach it.
    template <typename T>
    requires std::is_trivially_copyable_v<T>
    void WriteAt(std::size_t offset, const T& value) {
        PadTo(offset + sizeof(T));
        std::memcpy(bytes_.data() + offset, &value, sizeof(T));
    }

    void Append(ByteSpan bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    /// A field of `size` bytes: the text, cut to fit, then zeros.
    void FixedString(std::string_view text, std::size_t size) {
        const std::size_t end = Size() + size;
        Append(AsBytes(text.substr(0, size)));
        PadTo(end);
    }

    void CString(std::string_view text) { FixedString(text, text.size() + 1); }

    void Zeros(std::size_t count) { PadTo(Size() + count); }
    void PadTo(std::size_t size) { bytes_.resize(std::max(size, Size())); }
    void AlignTo(std::size_t alignment) { Zeros((alignment - Size() % alignment) % alignment); }

private:
    Bytes bytes_;
};
