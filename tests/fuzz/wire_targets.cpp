// Frames as they come out of a socket, and each family of messages.

#include <netinet/in.h>

#include <thread>

#include "fuzz/target.h"
#include "game/messages/game_messages.h"
#include "lobby/messages/messages.h"
#include "netengine/host/host_messages.h"
#include "netengine/socket/frame_receiver.h"
#include "updater/protocol/update_messages.h"

namespace fuzz {
namespace {

/// One connection serves all runs: a new one for each would use up the machine's ports.
class Loopback {
public:
    Loopback() {
        const auto listener = orv::tcp_socket::listen({.host = INADDR_LOOPBACK});
        sender_ = orv::tcp_socket::connect(listener.local_address());
        for (orv::socket_address peer; !receiver_.is_open();) receiver_ = listener.accept(peer);
    }

    /// The receiving end, with these bytes waiting in it and none of an earlier run.
    const orv::tcp_socket& Deliver(ByteSpan bytes) {
        std::array<std::uint8_t, kSegmentBytes> unread;
        while (receiver_.receive(unread).bytes > 0) continue;
        if (sender_.send(bytes.first(std::min(bytes.size(), kSegmentBytes))).bytes > 0) AwaitBytes();
        return receiver_;
    }

private:
    /// No more than arrives in one piece.
    static constexpr std::size_t kSegmentBytes = 8192;

    void AwaitBytes() const {
        orv::socket_poller poller;
        poller.add(receiver_);
        for (poller.poll(); !poller.ready(0); poller.poll()) std::this_thread::yield();
    }

    orv::tcp_socket sender_, receiver_;
};

bool ReadFrames(ByteSpan input) {
    static Loopback loopback;
    const orv::tcp_socket& socket = loopback.Deliver(input);

    Bytes memory(4096);  // Small, so that it fills.
    orv::block_pool pool = orv::pool_create(memory).value();
    orv::frame_receiver receiver(pool);
    for (bool completed = true; std::exchange(completed, false);) receiver.step(socket, true, completed);

    const std::size_t announced = receiver.message_count();
    std::size_t received = 0;
    while (!receiver.pop_message().empty()) ++received;
    if (received != announced) std::abort();
    return received > 0;
}

Bytes FrameAround(const Bytes& messages, std::uint8_t flags) {
    const auto length = static_cast<std::uint16_t>(sizeof(orv::frame_header) + messages.size());
    orv::frame_header header{.flags = flags, .length = length};
    Bytes bytes(header.wire_size());
    const orv::frame_view frame(bytes.data());
    frame.set_header(header);
    std::ranges::copy(messages, frame.messages().begin());
    header.checkWord = frame.check_word();
    frame.set_header(header);
    if (orv::blowfish_chain chain{}; header.enciphered()) orv::blowfish_cbc_encrypt({}, frame.wire_body(), chain);
    return bytes;
}

Seeds FrameSeeds() {
    const Bytes messages{0x00, 0x98, 4, 0, 0x01, 0x98, 9, 0, 1, 2, 3, 4, 5};
    const Bytes plain = FrameAround(messages, 0);
    Bytes both = FrameAround(messages, orv::frame_header::kEnciphered);
    both.insert(both.end(), plain.begin(), plain.end());
    return {plain, both};
}

/// Reads every text of a body as a program that shows it does: a chat line, a room's title, a member's name.
class TextReader {
public:
    template <class... Fields>
    void operator()(const Fields&... fields) {
        (Read(fields), ...);
    }
    void counted8(const auto& values) { Read(values); }
    void counted16(const auto& values) { Read(values); }
    void low8(std::uint32_t) {}
    void low16(std::uint32_t) {}
    void padding(std::size_t) {}

private:
    template <class Field>
    void Read(const Field& field) {
        if constexpr (requires { field.Text(); }) {
            characters_ += field.Text().size();
        } else if constexpr (requires { field.members; }) {
            Read(field.members);
        } else if constexpr (std::ranges::range<Field>) {
            for (const auto& element : field) Read(element);
        } else if constexpr (requires { Field::fields(field, *this); }) {
            Field::fields(field, *this);
        }
    }

    std::size_t characters_ = 0;
};

/// One side of a key exchange that has chosen its numbers. Choosing them costs more than a run.
orv::key_agreement& ChosenAgreement() {
    static orv::key_agreement agreement;
    [[maybe_unused]] static const bool chosen = agreement.choose_parameters();
    return agreement;
}

// What the programs compute from the numbers of a key exchange: a peer's numbers may be refused, never fail them.

void UseKeys(const orv_qsp::key_offer& offer) {
    orv::key_agreement agreement;
    if (agreement.accept_parameters(offer.prime, offer.generator)) agreement.shared_secret(offer.publicValue);
}

void UseKeys(const orv_qsp::key_answer& answer) {
    ChosenAgreement().shared_secret(answer.publicValue);
}

void UseKeys(const update_message::KeyOffer& offer) {
    orv::key_agreement agreement;
    if (agreement.accept_parameters(offer.prime.bytes, offer.generator))
        agreement.shared_secret(offer.publicValue.bytes);
}

void UseKeys(const update_message::BigNumber& answer) {
    ChosenAgreement().shared_secret(answer.bytes);
}

void UseKeys(const auto&) {}

/// Takes in a message as a session does, reads its texts and keys, and writes its body again as one who passes it on
/// does.
template <class Message>
bool ReadMessage(orv::byte_span bytes) {
    Message message;
    if (orv::peek<orv::message_head>(bytes, 0).id != Message::kId || !message.accepts(bytes.size())) return false;
    message.load(bytes);
    ReadGameHeader(message);
    Message copy;
    message.copy_to(copy);
    try {
        const auto body = copy.template read<typename Message::body_type>();
        TextReader{}(body);
        UseKeys(body);
        orv::memory_stream stream;
        orv::field_writer{stream}(body);
        return true;
    } catch (const std::runtime_error&) {
        return false;  // How a body refuses a length; the session catches it.
    }
}

/// Zeros, except for the numbers of a key exchange, which are real ones.
template <class Body>
Body SampleBody() {
    const orv::key_agreement& keys = ChosenAgreement();
    const auto big = [](const orv::key_agreement::number& value) {
        return update_message::BigNumber{{value.begin(), value.end()}};
    };
    if constexpr (std::is_same_v<Body, orv_qsp::key_offer>) {
        return {orv::key_agreement::kGenerator, keys.prime(), keys.public_value()};
    } else if constexpr (std::is_same_v<Body, orv_qsp::key_answer>) {
        return {keys.public_value()};
    } else if constexpr (std::is_same_v<Body, update_message::KeyOffer>) {
        return {orv::key_agreement::kGenerator, big(keys.prime()), big(keys.public_value())};
    } else if constexpr (std::is_same_v<Body, update_message::BigNumber>) {
        return big(keys.public_value());
    } else {
        return {};
    }
}

template <class Message>
Bytes SampleMessage() {
    orv::memory_stream stream;
    orv::field_writer out(stream);
    out(Message::kId);
    out.padding(Message().head_size() - sizeof(Message::kId));
    out(SampleBody<typename Message::body_type>());
    orv::poke(stream.bytes(), 0, orv::message_head{Message::kId, static_cast<std::uint16_t>(stream.size())});
    return {stream.bytes().begin(), stream.bytes().end()};
}

template <class... Messages>
bool ReadAnyOf(orv_qsp::message_set<Messages...>, orv::byte_span bytes) {
    return (ReadMessage<Messages>(bytes) || ...);
}

template <class... Messages>
void AddSamples(orv_qsp::message_set<Messages...>, Seeds& seeds) {
    (seeds.push_back(SampleMessage<Messages>()), ...);
}

/// The input is one message. Its length field is set to its size, as it is in any message that a frame gives out.
template <class... Sets>
Target MessageTarget(std::string_view name) {
    const auto run = [](ByteSpan input) {
        if (input.size() > orv::kMaxMessageSize) return false;
        Bytes bytes(input.begin(), input.end());
        orv::poke(bytes, offsetof(orv::message_head, length), static_cast<std::uint16_t>(bytes.size()));
        return (ReadAnyOf(Sets{}, bytes) || ...);
    };
    const auto writeSeeds = [] {
        Seeds seeds;
        (AddSamples(Sets{}, seeds), ...);
        return seeds;
    };
    return {name, run, writeSeeds};
}

}  // namespace

Targets WireTargets() {
    using namespace orv_qsp;
    using ServerLines = message_set<parser_session_logout_request, parser_session_announce_request>;
    return {{"frames", ReadFrames, FrameSeeds},
            MessageTarget<key_exchange_messages, host_engine_messages, admission_messages, link_messages>(
                "engine_messages"),
            MessageTarget<SessionCreateMessages, SessionMemberMessages, ServerLines>("session_messages"),
            MessageTarget<GameMessages>("game_messages"),
            MessageTarget<lobby::LobbyMessages, lobby::SessionMessages>("lobby_messages"),
            MessageTarget<update_message::OpeningMessages, update_message::Messages>("update_messages")};
}

}  // namespace fuzz
