#pragma once

// Message classes made from an id and a body record (see "netengine/stream/fields.h"):
//
//     using parser_login = orv_qsp::contents_message<0xA003, login>;
//     session.regist_parser(parser_login::kId, orv_qsp::create<parser_login>);
//     session.send(parser_login::kId, login{.id = 7});
//     ... argument.message.read<login>() ...

#include "netengine/message/storage.h"

namespace orv_qsp {

/// Ties a storage to one id and one body record.
template <std::uint16_t Id, class Body, class Storage>
class typed_message : public Storage {
public:
    static constexpr std::uint16_t kId = Id;
    using body_type = Body;

    void get_param(out_param record) const override {
        if constexpr (!std::is_empty_v<Body>) orv::field_reader(this->body())(record.template as<Body>());
    }

protected:
    /// Writes id, length, the rest of the head and the body. An empty body needs no record.
    bool compose_message(in_param record, const auto&... headFields) {
        if constexpr (std::is_empty_v<Body>) {
            return this->compose(Id, headFields..., Body{});
        } else {
            return this->compose(Id, headFields..., record.template as<Body>());
        }
    }
};

/// A message between a client and its server, of variable size unless another storage is given.
template <std::uint16_t Id, class Body, class Storage = stream_storage<client_parser>>
class client_message final : public typed_message<Id, Body, Storage> {
public:
    void set_param(const message_address& address, in_param record) override {
        this->compose_message(record, address.value);
    }
};

template <std::uint16_t Id, class Body, std::size_t Capacity>
using fixed_client_message = client_message<Id, Body, inline_storage<client_parser, Capacity>>;

/// An application message.
template <std::uint16_t Id, class Body>
class contents_message final : public typed_message<Id, Body, stream_storage<contents_parser>> {
public:
    bool write(std::uint32_t sender, std::uint16_t destination, in_param record) override {
        return this->compose_message(record, sender, destination);
    }
};

/// A message between servers.
template <std::uint16_t Id, class Body, std::size_t Capacity>
class host_message final : public typed_message<Id, Body, inline_storage<host_parser, Capacity>> {
public:
    void set_param(const message_address& address, in_param record) override {
        this->compose_message(record, address.value, address.destination, address.source);
    }
};

}  // namespace orv_qsp
