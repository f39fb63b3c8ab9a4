#pragma once

// The two ways in which a parser keeps its bytes, for any family of messages.

#include <algorithm>
#include <array>

#include "netengine/message/parser.h"
#include "netengine/stream/fields.h"

namespace orv_qsp {

/// A zeroed buffer inside the object, for messages of at most `Capacity` bytes.
template <class Family, std::size_t Capacity>
class inline_storage : public Family {
public:
    orv::byte_span buffer() override { return bytes_; }
    orv::byte_view buffer() const override { return bytes_; }
    orv::byte_view message() const override { return buffer().first(std::min<std::size_t>(this->length(), Capacity)); }

protected:
    bool fits(std::size_t length) const override { return length <= Capacity; }

    void assign(orv::byte_view message) override {
        if (!fits(message.size())) return;
        std::fill(std::ranges::copy(message, bytes_.begin()).out, bytes_.end(), 0);
    }

    /// Writes id, length and the given fields; false when they do not fit.
    bool compose(std::uint16_t id, const auto&... fields) {
        bytes_ = {};
        orv::memory_stream stream;
        stream.attach(bytes_.data(), Capacity);
        orv::field_writer writer(stream);
        writer(id, std::uint16_t{0}, fields...);
        parser::set_length(buffer().first(stream.position()));
        return writer.ok();
    }

private:
    std::array<std::uint8_t, Capacity> bytes_{};
};

/// A stream that grows with a message being written and looks at a received one in place.
template <class Family>
class stream_storage : public Family {
public:
    std::size_t load(orv::byte_span message) override {
        stream_.attach(message.data(), static_cast<std::uint32_t>(message.size()));
        return message.size();
    }

    orv::byte_span buffer() override { return stream_.bytes(); }
    orv::byte_view buffer() const override { return stream_.bytes(); }

protected:
    bool fits(std::size_t) const override { return true; }

    void assign(orv::byte_view message) override {
        stream_.attach(nullptr, 0);
        stream_.write(message.data(), static_cast<std::uint32_t>(message.size()), orv::element::u8);
    }

    /// Writes id, length and the given fields; false when memory ran out.
    bool compose(std::uint16_t id, const auto&... fields) {
        stream_.attach(nullptr, 0);
        orv::field_writer writer(stream_);
        writer(id, std::uint16_t{0}, fields...);
        parser::set_length(buffer());
        return writer.ok();
    }

private:
    orv::memory_stream stream_;
};

}  // namespace orv_qsp
