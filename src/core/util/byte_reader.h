#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "files and the wire are little-endian");

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Whether `size` bytes from `offset` lie within `total` bytes. No sum is formed, so none can overflow.
constexpr bool FitsIn(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
    return offset <= total && size <= total - offset;
}

/// Reads little-endian values from bytes that cannot be trusted.
///
/// A read past the end gives zeros and fails the reader for good, so a parser reads a whole record and asks `Ok` once.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    /// For a parser that finds a value it cannot accept.
    void Fail() { ok_ = false; }

    std::size_t Size() const { return bytes_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return ok_ ? bytes_.size() - position_ : 0; }

    std::uint8_t U8() { return Read<std::uint8_t>(); }
    std::uint16_t U16() { return Read<std::uint16_t>(); }
    std::uint32_t U32() { return Read<std::uint32_t>(); }
    std::uint64_t U64() { return Read<std::uint64_t>(); }
    std::int8_t I8() { return Read<std::int8_t>(); }
    std::int16_t I16() { return Read<std::int16_t>(); }
    std::int32_t I32() { return Read<std::int32_t>(); }
    std::int64_t I64() { return Read<std::int64_t>(); }
    float F32() { return Read<float>(); }
    double F64() { return Read<double>(); }

    /// A number, an enumeration, or an unpadded run of numbers such as a `Vec3` or a `Mat4`.
    template <typename T>
    requires(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>) T Read() {
        std::array<std::uint8_t, sizeof(T)> raw{};
        std::ranges::copy(Take(sizeof(T)), raw.begin());
        return std::bit_cast<T>(raw);
    }

    /// `count` values of `Read`; none, and nothing allocated, when the bytes are not there.
    template <typename T>
    std::vector<T> ReadArray(std::size_t count) {
        std::vector<T> values(Expect(count, sizeof(T)) ? count : 0);
        for (T& value : values) value = Read<T>();
        return values;
    }

    /// The next `size` bytes, in place; empty when they are not there.
    ByteSpan Take(std::size_t size) {
        if (!Expect(size, 1)) return {};
        position_ += size;
        return bytes_.subspan(position_ - size, size);
    }

    /// A reader of its own over the next `size` bytes, such as one record.
    ByteReader Sub(std::size_t size) {
        ByteReader part(Take(size));
        part.ok_ = ok_;
        return part;
    }

    /// A field of `size` bytes that holds a text: what stands before its first NUL, or all of it.
    std::string FixedString(std::size_t size) {
        const std::string_view field = AsText(Take(size));
        return std::string(field.substr(0, field.find('\0')));
    }

    /// A text and its closing NUL.
    std::string CString() {
        const std::size_t length = AsText(bytes_.subspan(position_)).find('\0');
        if (length == std::string_view::npos) Fail();
        return FixedString(length + 1);
    }

    void Skip(std::size_t size) { Take(size); }
    void AlignTo(std::size_t alignment) { Skip((alignment - position_ % alignment) % alignment); }
    void Seek(std::size_t position) {
        if (position > bytes_.size()) Fail();
        if (ok_) position_ = position;
    }

    /// Fails unless `count` records of `recordSize` bytes remain. Ask before sizing anything by a count from the input.
    bool Expect(std::size_t count, std::size_t recordSize) {
        if (recordSize != 0 && count > Remaining() / recordSize) Fail();
        return ok_;
    }

private:
    ByteSpan bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};
