#include "support/updater/update_server.h"

#include <unistd.h>

#include <stdexcept>

#include "core/util/byte_writer.h"
#include "core/util/format.h"
#include "netengine/crypto/key_agreement.h"

namespace test {
namespace {

constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kPoolBytes = 1 << 20;

std::string OwnLoopbackAddress() {
    const int id = getpid();
    return Format("127.%d.%d.%d", 1 + (id >> 14) % 254, id >> 7 & 127, 1 + (id & 127));
}

void Send(orv::connection& client, int id, ByteSpan payload) {
    ByteWriter out;
    out.U16(static_cast<std::uint16_t>(id));
    out.U16(static_cast<std::uint16_t>(kHeadBytes + payload.size()));
    out.U32(UpdateServer::kSessionValue);
    out.Append(payload);
    client.send_message(out.View());
    client.flush();
}

}  // namespace

UpdateServer::UpdateServer() : address_(OwnLoopbackAddress()) {
    if (orv::net_open(sockets_, 1, 16, kPoolBytes, kPoolBytes) != orv::result::ok ||
        orv::net_listen(sockets_, address_, "45602") != orv::result::ok) {
        throw std::runtime_error("cannot listen on " + address_);
    }
    thread_ = std::jthread([this](std::stop_token stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(1))) Poll();
    });
}

void UpdateServer::Poll() {
    const std::scoped_lock lock(mutex_);
    orv::net_poll(sockets_);
    for (orv::connection* client : std::vector(sockets_.active)) {
        for (ByteSpan request; !(request = client->pop_message()).empty();) {
            if (TookPlainAfterSwitch(*client)) {
                client->drop();
                break;
            }
            Answer(*client, request);
        }
        if (client->state() == orv::connection_state::closed) client->close();
    }
}

bool UpdateServer::TookPlainAfterSwitch(orv::connection& client) {
    std::erase_if(enciphered_, [](const orv::connection_ref& earlier) { return earlier.get() == nullptr; });
    return enciphered_.contains(client) && !client.took_enciphered();
}

void UpdateServer::Answer(orv::connection& client, ByteSpan request) {
    received_.emplace_back(request.begin(), request.end());
    ByteReader in(request);
    const std::uint16_t id = in.U16();
    in.Seek(kHeadBytes);
    if (id == script_.dropAt) return client.drop();
    if (id == script_.refuse) return Send(client, id + 2, Bytes{7, 0});
    if (const auto [asked, stray] = script_.strayReply; id == asked) {
        return Send(client, stray, (stray & 0xF) == 2 ? Bytes{7, 0} : Bytes{});
    }

    ByteWriter out;
    switch (id) {
        case 0x8300: out.U32(kSessionValue); break;
        case 0x8400: out.Append(AgreeOnKey(client, in)); break;
        case 0x8500:
            client.set_mode(orv::cipher_mode::both);
            enciphered_.insert(client);
            break;
        case 0x9800: out.Append(FlaggedText(script_.closed, script_.statusText)); break;
        case 0x9820: out.U16(script_.noticeNumber); break;
        case 0x9810: {
            const std::string content = in.FixedString(4);
            out.FixedString(content, 4);
            out.U32(script_.versions[content]);
            break;
        }
        case 0x9860:
            out.U8(static_cast<std::uint8_t>(script_.fileServer.size()));
            out.Append(AsBytes(script_.fileServer));
            break;
        default: return;
    }
    Send(client, id + 1, out.View());
}

// The connection goes on reading plain frames only, so a client that enciphers too soon gets no answer.
Bytes UpdateServer::AgreeOnKey(orv::connection& client, ByteReader offer) const {
    orv::key_agreement agreement;
    const std::uint16_t generator = offer.U16();
    agreement.accept_parameters(offer.Take(offer.U16()), generator);
    const Bytes secret = agreement.shared_secret(offer.Take(offer.U16())).value();
    client.set_cipher_key(secret, secret);

    const auto own = agreement.public_value();
    const ByteSpan value = script_.publicValue.empty() ? ByteSpan(own) : ByteSpan(script_.publicValue);
    ByteWriter out;
    out.U16(static_cast<std::uint16_t>(value.size()));
    out.Append(value);
    return out.Finish();
}

void UpdateServer::Push(std::uint16_t id, ByteSpan payload) {
    const std::scoped_lock lock(mutex_);
    for (orv::connection* client : sockets_.active) Send(*client, id, payload);
}

std::vector<Bytes> UpdateServer::Received() const {
    const std::scoped_lock lock(mutex_);
    return received_;
}

Bytes UpdateServer::FlaggedText(std::uint16_t flag, std::string_view text) {
    ByteWriter out;
    out.U16(flag);
    out.U16(static_cast<std::uint16_t>(text.size()));
    out.Append(AsBytes(text));
    return out.Finish();
}

}  // namespace test
