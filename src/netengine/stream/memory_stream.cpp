#include "netengine/stream/memory_stream.h"

#include <algorithm>
#include <limits>
#include <new>

namespace orv {
namespace {

constexpr std::size_t kGrowthUnit = 16;

std::size_t width_of(element type) {
    switch (type) {
        case element::i8:
        case element::u8: return 1;
        case element::i16:
        case element::u16: return 2;
        case element::i32:
        case element::u32:
        case element::f32: return 4;
        case element::f64: return 8;
    }
    return 0;
}

}  // namespace

void memory_stream::clear() {
    owned_.reset();
    data_ = nullptr;
    capacity_ = size_ = position_ = 0;
    owning_ = false;
}

bool memory_stream::attach(std::uint8_t* buffer, std::uint32_t bytes) {
    clear();
    if (buffer == nullptr) {
        owning_ = true;
        return reserve(bytes);
    }
    data_ = buffer;
    capacity_ = size_ = bytes;
    return true;
}

bool memory_stream::reserve(std::size_t bytes) {
    if (bytes <= capacity_ || !owning_) return true;
    const std::size_t grown = 2 * round_up(bytes, kGrowthUnit);
    if (grown > std::numeric_limits<std::uint32_t>::max()) return false;
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[grown]());
    if (!block) return false;
    std::copy_n(data_, size_, block.get());
    owned_ = std::move(block);
    data_ = owned_.get();
    capacity_ = static_cast<std::uint32_t>(grown);
    return true;
}

std::uint32_t memory_stream::write(const void* source, std::uint32_t count, element type) {
    const std::size_t width = width_of(type);
    if (width == 0) return count;
    if (!reserve(position_ + count * width)) return 0;
    count = std::min<std::uint32_t>(count, (capacity_ - position_) / width);
    if (count > 0) std::memcpy(data_ + position_, source, count * width);
    position_ += count * width;
    size_ = std::max(size_, position_);
    return count;
}

std::uint32_t memory_stream::seek(std::int32_t offset, origin from) {
    const std::int64_t target = std::int64_t{base_of(from)} + offset;
    if (target >= 0 && target <= capacity_) {
        position_ = static_cast<std::uint32_t>(target);
        size_ = std::max(size_, position_);
    }
    return position_;
}

std::uint32_t memory_stream::read(void* destination, std::uint32_t count, element type, std::uint32_t& offset,
                                  origin from) const {
    const std::size_t width = width_of(type);
    if (width == 0) return count;
    std::uint32_t start = base_of(from) + offset;
    if (start > capacity_) start = position_;
    count = start < size_ ? std::min<std::uint32_t>(count, (size_ - start) / width) : 0;
    if (count > 0) std::memcpy(destination, data_ + start, count * width);
    offset = start + count * width;
    return count;
}

bool memory_stream::read_u8(std::uint8_t& value, std::uint32_t& offset, origin from) const {
    return read_one(&value, element::u8, offset, from);
}

bool memory_stream::read_u16(std::uint16_t& value, std::uint32_t& offset, origin from) const {
    return read_one(&value, element::u16, offset, from);
}

bool memory_stream::read_u32(std::uint32_t& value, std::uint32_t& offset, origin from) const {
    return read_one(&value, element::u32, offset, from);
}

std::uint32_t memory_stream::base_of(origin from) const {
    if (from == origin::end) return size_;
    return from == origin::position ? position_ : 0;
}

bool memory_stream::read_one(void* value, element type, std::uint32_t& offset, origin from) const {
    std::uint32_t next = offset;
    if (read(value, 1, type, next, from) != 1) return false;
    offset = next;
    return true;
}

}  // namespace orv
