#pragma once

// Lays records out on the wire, field after field, with no padding.
//
// A field is a number, an enumeration, a std::array of fields or a record. A record lists its fields once, for
// both directions:
//
//     struct login {
//         std::uint32_t id = 0;
//         std::string name;
//         static void fields(auto& self, auto& io) {
//             io(self.id);
//             io.counted8(self.name);
//         }
//     };
//
// Where the directions differ, it has `void write(field_writer&) const` and `void read(field_reader&)` instead.

#include <algorithm>
#include <array>
#include <limits>
#include <ranges>
#include <type_traits>

#include "netengine/stream/memory_stream.h"

namespace orv {

template <class T>
concept scalar_field = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Appends fields to a stream.
class field_writer {
public:
    explicit field_writer(memory_stream& stream) : stream_(stream) {}

    template <class... Fields>
    void operator()(const Fields&... values) {
        (put(values), ...);
    }

    /// The elements of a container, without their number.
    void elements(const auto& values) {
        for (const auto& value : values) put(value);
    }

    /// A string or vector behind its length; what the length cannot count is cut off.
    void counted8(const auto& values) { counted<std::uint8_t>(values); }
    void counted16(const auto& values) { counted<std::uint16_t>(values); }

    /// Only the low bytes of a wider number.
    void low8(std::uint32_t value) { put(static_cast<std::uint8_t>(value)); }
    void low16(std::uint32_t value) { put(static_cast<std::uint16_t>(value)); }

    /// Zero bytes.
    void padding(std::size_t bytes) {
        while (bytes-- > 0) put(std::uint8_t{0});
    }

    /// False once a field has found no room.
    bool ok() const { return ok_; }

private:
    template <class Count>
    void counted(const auto& values) {
        const auto count = std::min<std::size_t>(values.size(), std::numeric_limits<Count>::max());
        put(static_cast<Count>(count));
        elements(std::span(values).first(count));
    }

    template <class T>
    void put(const T& value) {
        if constexpr (scalar_field<T>) {
            ok_ = ok_ && stream_.write(&value, sizeof(T), element::u8) == sizeof(T);
        } else if constexpr (std::ranges::range<T>) {
            elements(value);
        } else if constexpr (requires { value.write(*this); }) {
            value.write(*this);
        } else {
            T::fields(value, *this);
        }
    }

    memory_stream& stream_;
    bool ok_ = true;
};

/// Takes fields out of received bytes. It stops quietly at their end: the fields beyond keep their values.
class field_reader {
public:
    explicit field_reader(byte_view bytes) {
        // The stream is only ever read.
        stream_.attach(const_cast<std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
    }

    template <class... Fields>
    void operator()(Fields&... values) {
        (get(values), ...);
    }

    /// As many elements as the container already holds.
    void elements(auto&& values) {
        for (auto& value : values) get(value);
    }

    /// A string or vector behind its length; it ends up with the elements that are really there.
    void counted8(auto& values) { counted<std::uint8_t>(values); }
    void counted16(auto& values) { counted<std::uint16_t>(values); }

    void low8(std::uint32_t& value) { widen<std::uint8_t>(value); }
    void low16(std::uint32_t& value) { widen<std::uint16_t>(value); }

    void padding(std::size_t bytes) {
        for (std::uint8_t ignored = 0; bytes > 0; --bytes) get(ignored);
    }

    /// False once a field has lain beyond the end.
    bool ok() const { return ok_; }
    std::size_t remaining() const { return ok_ ? stream_.size() - offset_ : 0; }

private:
    template <class Count, class Container>
    void counted(Container& values) {
        Count count = 0;
        get(count);
        if (!ok_) return;
        values.clear();
        for (; count > 0 && ok_; --count) {
            typename Container::value_type value{};
            get(value);
            if (ok_) values.push_back(std::move(value));
        }
    }

    template <class Narrow>
    void widen(std::uint32_t& value) {
        Narrow narrow = 0;
        get(narrow);
        if (ok_) value = narrow;
    }

    template <class T>
    void get(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            std::uint8_t byte = value;
            get(byte);
            value = byte != 0;
        } else if constexpr (scalar_field<T>) {
            ok_ = remaining() >= sizeof(T);
            if (ok_) stream_.read(&value, sizeof(T), element::u8, offset_);
        } else if constexpr (std::ranges::range<T>) {
            elements(value);
        } else if constexpr (requires { value.read(*this); }) {
            value.read(*this);
        } else {
            T::fields(value, *this);
        }
    }

    memory_stream stream_;
    std::uint32_t offset_ = 0;
    bool ok_ = true;
};

}  // namespace orv
