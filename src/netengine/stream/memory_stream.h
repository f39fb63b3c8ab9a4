#pragma once

#include <cstdint>
#include <memory>

#include "netengine/stream/little_endian.h"

namespace orv {

/// Element kinds of the bulk operations. Any other code copies nothing and reports the full count.
enum class element : int { i8 = 0, u8 = 1, i16 = 2, u16 = 3, i32 = 4, u32 = 5, f32 = 6, f64 = 7 };

/// What an offset counts from.
enum class origin : int { start = 0, end = 1, position = 2 };

/// A growable little-endian byte buffer.
///
/// Writers append at the stream's position. Readers take an offset that the caller holds and leave the
/// position alone. Nothing throws: a failure is a false result or a short count.
class memory_stream {
public:
    memory_stream() = default;
    memory_stream(const memory_stream&) = delete;
    memory_stream& operator=(const memory_stream&) = delete;

    /// Lets go of the buffer. The stream takes no more writes until `attach` is called.
    void clear();

    /// Works in place on the `bytes` at `buffer`, all of which count as content; such a stream never grows.
    /// With a null buffer the stream becomes empty and owning, with room for `bytes`.
    bool attach(std::uint8_t* buffer, std::uint32_t bytes);

    /// Makes room for `bytes` in an owning stream; false only when memory runs out.
    bool reserve(std::size_t bytes);

    /// Returns the number of whole elements that found room.
    std::uint32_t write(const void* source, std::uint32_t count, element type);
    bool write_u8(std::uint8_t value) { return write(&value, 1, element::u8) == 1; }
    bool write_u16(std::uint16_t value) { return write(&value, 1, element::u16) == 1; }
    bool write_u32(std::uint32_t value) { return write(&value, 1, element::u32) == 1; }
    bool write_f64(double value) { return write(&value, 1, element::f64) == 1; }

    /// Moves the position unless the target lies outside 0..capacity. Returns the position.
    std::uint32_t seek(std::int32_t offset, origin from = origin::start);

    /// Returns the number of whole elements read; `offset` ends up absolute, just behind them.
    std::uint32_t read(void* destination, std::uint32_t count, element type, std::uint32_t& offset,
                       origin from = origin::start) const;

    /// These change neither the value nor the offset when the content ends too early.
    bool read_u8(std::uint8_t& value, std::uint32_t& offset, origin from = origin::start) const;
    bool read_u16(std::uint16_t& value, std::uint32_t& offset, origin from = origin::start) const;
    bool read_u32(std::uint32_t& value, std::uint32_t& offset, origin from = origin::start) const;

    byte_span bytes() { return {data_, size_}; }
    byte_view bytes() const { return {data_, size_}; }
    std::uint32_t capacity() const { return capacity_; }
    std::uint32_t size() const { return size_; }
    std::uint32_t position() const { return position_; }

private:
    std::uint32_t base_of(origin from) const;
    bool read_one(void* value, element type, std::uint32_t& offset, origin from) const;

    std::unique_ptr<std::uint8_t[]> owned_;
    std::uint8_t* data_ = nullptr;
    std::uint32_t capacity_ = 0;
    std::uint32_t size_ = 0;
    std::uint32_t position_ = 0;
    bool owning_ = true;
};

}  // namespace orv
