#include "game/messages/session_messages.h"

#include "core/util/format.h"

namespace {

/// Names a text field in the error about its length.
struct FieldName {
    const char* serialiser;
    const char* field;
};

void CheckLength(FieldName name, int length, std::size_t limit) {
    if (static_cast<std::size_t>(length) <= limit) return;
    throw std::runtime_error(Format("[%s] %s[%d] is over than %zu.\n", name.serialiser, name.field, length, limit));
}

void WriteText(orv::field_writer& out, FieldName name, std::uint8_t length, std::span<const char> field) {
    CheckLength(name, length, field.size());
    out.counted8(field.first(length));
}

void ReadText(orv::field_reader& in, FieldName name, std::uint8_t& length, std::span<char> field) {
    in(length);
    if (!in.ok()) return;
    CheckLength(name, length, field.size());
    std::ranges::fill(field, '\0');
    in.elements(field.first(length));
}

constexpr const char* kNameSize = "member_name_size";
constexpr const char* kMessageSize = "chat_message_size";

}  // namespace

void _write_session_login_ok(orv::field_writer& out, std::span<const MEMBER_RECORD> records) {
    for (const MEMBER_RECORD& record : records) {
        out(record.memberBit);
        WriteText(out, {__func__, kNameSize}, record.nameLength, record.name);
    }
}

void _read_session_login_ok(orv::field_reader& in, std::span<MEMBER_RECORD> records) {
    for (MEMBER_RECORD& record : records) {
        in(record.memberBit);
        ReadText(in, {__func__, kNameSize}, record.nameLength, record.name);
    }
}

void _write_session_announce_request(orv::field_writer& out, std::span<const ANNOUNCE_RECORD> records) {
    for (const ANNOUNCE_RECORD& record : records) {
        out(record.values);
        WriteText(out, {__func__, kNameSize}, record.nameLength, record.name);
        WriteText(out, {__func__, kMessageSize}, record.messageLength, record.message);
    }
}

void _read_session_announce_request(orv::field_reader& in, std::span<ANNOUNCE_RECORD> records) {
    for (ANNOUNCE_RECORD& record : records) {
        in(record.values);
        ReadText(in, {__func__, kNameSize}, record.nameLength, record.name);
        ReadText(in, {__func__, kMessageSize}, record.messageLength, record.message);
    }
}

void MEMBER_RECORD::write(orv::field_writer& out) const {
    _write_session_login_ok(out, {this, 1});
}

void MEMBER_RECORD::read(orv::field_reader& in) {
    _read_session_login_ok(in, {this, 1});
}

void ANNOUNCE_RECORD::write(orv::field_writer& out) const {
    _write_session_announce_request(out, {this, 1});
}

void ANNOUNCE_RECORD::read(orv::field_reader& in) {
    _read_session_announce_request(in, {this, 1});
}
