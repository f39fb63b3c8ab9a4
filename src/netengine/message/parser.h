#pragma once

#include <cstdint>

#include "netengine/message/param.h"
#include "netengine/socket/result.h"
#include "netengine/stream/little_endian.h"

namespace orv {
class connection;
}

namespace orv_qsp {

/// The session value of a client that no server has admitted yet.
inline constexpr std::uint32_t kNoSessionValue = 0xFFFFFFFF;

/// The server number that addresses nobody; a client's messages carry it as their route.
inline constexpr std::uint16_t kNoServer = 0xFFFF;

/// The head fields behind id and length. Each family of messages carries as many of them as its head has room for.
struct message_address {
    std::uint32_t value = kNoSessionValue;  ///< A client's session value, or a reply key.
    std::uint16_t destination = kNoServer;
    std::uint16_t source = kNoServer;
};

/// One message, head included: it fills its bytes from a body record, reads them back and posts them.
class parser {
public:
    parser() = default;
    parser(const parser&) = delete;
    parser& operator=(const parser&) = delete;
    virtual ~parser() = default;

    orv::result post(orv::connection& connection) const;

    /// Takes a received message and returns its length. One that is too long is left out, and the capacity returned.
    /// A parser of variable size reads in place, so the bytes must outlive it.
    virtual std::size_t load(orv::byte_span message);

    /// Whether a message of that length holds this family's head and fits this parser.
    bool accepts(std::size_t length) const { return length >= head_size() && fits(length); }

    /// Gives another parser its own copy of this message.
    void copy_to(parser& other) const { other.assign(message()); }

    /// Writes a whole engine message from its body record. Application messages ignore the call.
    virtual void set_param(const message_address&, in_param) {}

    /// Writes a whole application message from its body record; false when there was no room.
    virtual bool write(std::uint32_t /*sender*/, std::uint16_t /*destination*/, in_param) { return false; }

    /// Reads the body into its record.
    virtual void get_param(out_param record) const = 0;

    /// The body as a new record, zero wherever the message is too short.
    template <class Record>
    Record read() const {
        Record record{};
        get_param(record);
        return record;
    }

    virtual orv::byte_span buffer() = 0;
    virtual orv::byte_view buffer() const = 0;
    virtual std::size_t head_size() const;
    std::size_t capacity() const { return buffer().size(); }

    /// The bytes that travel.
    virtual orv::byte_view message() const { return buffer(); }
    orv::byte_span body();
    orv::byte_view body() const;

    // Head fields; zero where the head has none.
    std::uint16_t id() const;
    std::uint16_t length() const;
    std::uint32_t value() const;
    std::uint16_t destination() const;
    std::uint16_t source() const;

    // For a server that passes the message on.
    void set_value(std::uint32_t value);
    void set_destination(std::uint16_t serverNumber);

protected:
    virtual bool fits(std::size_t length) const = 0;

    /// Becomes a copy of the message, if it fits.
    virtual void assign(orv::byte_view message) = 0;

    /// Fills in the length field of a finished message.
    static void set_length(orv::byte_span message);
};

/// Messages between a client and its server: u16 id, u16 length, u32 session value.
class client_parser : public parser {
public:
    static constexpr std::size_t kHeadSize = 8;
    std::size_t head_size() const override { return kHeadSize; }
};

/// Application messages: the client head, then a u16 route.
class contents_parser : public client_parser {
public:
    static constexpr std::size_t kHeadSize = 10;
    std::size_t head_size() const override { return kHeadSize; }
};

/// Messages between servers: u16 id, u16 length, u32 value, u16 destination, u16 source.
class host_parser : public parser {
public:
    static constexpr std::size_t kHeadSize = 12;
    std::size_t head_size() const override { return kHeadSize; }
};

}  // namespace orv_qsp
