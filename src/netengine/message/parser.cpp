#include "netengine/message/parser.h"

#include <algorithm>

#include "netengine/socket/connection.h"

namespace orv_qsp {
namespace {

constexpr std::size_t kIdOffset = 0;
constexpr std::size_t kLengthOffset = 2;
constexpr std::size_t kValueOffset = 4;
constexpr std::size_t kDestinationOffset = 8;
constexpr std::size_t kSourceOffset = 10;

}  // namespace

orv::result parser::post(orv::connection& connection) const {
    return connection.send_message(message());
}

std::size_t parser::load(orv::byte_span message) {
    if (!fits(message.size())) return capacity();
    assign(message);
    return message.size();
}

std::size_t parser::head_size() const {
    return sizeof(orv::message_head);
}

orv::byte_span parser::body() {
    return buffer().subspan(std::min(head_size(), capacity()));
}

orv::byte_view parser::body() const {
    return buffer().subspan(std::min(head_size(), capacity()));
}

std::uint16_t parser::id() const {
    return orv::peek<std::uint16_t>(buffer(), kIdOffset);
}

std::uint16_t parser::length() const {
    return orv::peek<std::uint16_t>(buffer(), kLengthOffset);
}

std::uint32_t parser::value() const {
    return orv::peek<std::uint32_t>(buffer(), kValueOffset);
}

std::uint16_t parser::destination() const {
    return orv::peek<std::uint16_t>(buffer(), kDestinationOffset);
}

std::uint16_t parser::source() const {
    return orv::peek<std::uint16_t>(buffer(), kSourceOffset);
}

void parser::set_value(std::uint32_t value) {
    orv::poke(buffer(), kValueOffset, value);
}

void parser::set_destination(std::uint16_t serverNumber) {
    orv::poke(buffer(), kDestinationOffset, serverNumber);
}

void parser::set_length(orv::byte_span message) {
    orv::poke(message, kLengthOffset, static_cast<std::uint16_t>(message.size()));
}

}  // namespace orv_qsp
