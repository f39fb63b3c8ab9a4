#pragma once

#include <string>
#include <vector>

#include "netengine/message/engine_messages.h"
#include "netengine/message/typed_message.h"

/// The messages between the update client and the update server. Texts are code page 932.
namespace update_message {

using orv_qsp::client_message;
using orv_qsp::no_body;
using orv_qsp::refusal;

template <typename Number>
struct Value {
    Number value = 0;
    static void fields(auto& self, auto& io) { io(self.value); }
};

struct ContentVersion {
    std::uint32_t contentId = 0;
    std::int32_t version = 0;
    static void fields(auto& self, auto& io) { io(self.contentId, self.version); }
};

struct Text {
    std::string text;
    static void fields(auto& self, auto& io) { io.counted16(self.text); }
};

struct FlaggedText {
    static constexpr std::size_t kMaxBytes = 2049;

    std::uint16_t flag = 0;
    std::string text;
    static void fields(auto& self, auto& io) {
        io(self.flag);
        io.counted16(self.text);
    }
};

struct Address {
    static constexpr std::size_t kMaxBytes = 127;

    std::string host;
    static void fields(auto& self, auto& io) { io.counted8(self.host); }
};

struct NineBytes {
    std::array<std::uint8_t, 9> bytes{};
    static void fields(auto& self, auto& io) { io(self.bytes); }
};

/// Big-endian, without leading zeros.
struct BigNumber {
    std::vector<std::uint8_t> bytes;
    static void fields(auto& self, auto& io) { io.counted16(self.bytes); }
};

struct KeyOffer {
    std::uint16_t generator = 0;
    BigNumber prime;
    BigNumber publicValue;
    static void fields(auto& self, auto& io) { io(self.generator, self.prime, self.publicValue); }
};

// Opening a connection: three requests, each granted or refused.
using OpenRequest = client_message<0x8300, no_body>;
using Opened = client_message<0x8301, Value<std::uint32_t>>;
using OpenRefused = client_message<0x8302, refusal>;
using KeyRequest = client_message<0x8400, KeyOffer>;
using KeyAnswer = client_message<0x8401, BigNumber>;
using KeyRefused = client_message<0x8402, refusal>;
using CipherRequest = client_message<0x8500, no_body>;
using CipherOn = client_message<0x8501, no_body>;
using CipherRefused = client_message<0x8502, refusal>;

using OpeningMessages = orv_qsp::message_set<OpenRequest, Opened, OpenRefused, KeyRequest, KeyAnswer, KeyRefused,
                                             CipherRequest, CipherOn, CipherRefused>;

using StatusRequest = client_message<0x9800, no_body>;
using Status = client_message<0x9801, FlaggedText>;  ///< The flag says that the server is closed.
using VersionRequest = client_message<0x9810, Value<std::uint32_t>>;
using Version = client_message<0x9811, ContentVersion>;
using VersionRefused = client_message<0x9812, refusal>;
using NoticeNumberRequest = client_message<0x9820, no_body>;
using NoticeNumber = client_message<0x9821, Value<std::int16_t>>;
using NoticeNumberRefused = client_message<0x9822, refusal>;
using FileServerRequest = client_message<0x9860, no_body>;
using FileServer = client_message<0x9861, Address>;
using FileServerRefused = client_message<0x9862, refusal>;
using Announcement = client_message<0x9870, FlaggedText>;

using Messages = orv_qsp::message_set<
    orv_qsp::parser_close_notice, orv_qsp::parser_keep_alive_expired, StatusRequest, Status, VersionRequest, Version,
    VersionRefused, NoticeNumberRequest, NoticeNumber, NoticeNumberRefused, FileServerRequest, FileServer,
    FileServerRefused, Announcement,
    // A server may send these; the client neither sends them nor acts on them.
    client_message<0x9900, no_body>,                                                                        //
    client_message<0x9910, Text>, client_message<0x9911, no_body>, client_message<0x9912, refusal>,         //
    client_message<0x9920, Text>, client_message<0x9921, no_body>, client_message<0x9922, refusal>,         //
    client_message<0x9930, no_body>, client_message<0x9931, no_body>, client_message<0x9932, refusal>,      //
    client_message<0x9940, FlaggedText>, client_message<0x9941, no_body>, client_message<0x9942, refusal>,  //
    client_message<0x9950, Value<std::uint16_t>>, client_message<0x9951, no_body>, client_message<0x9952, refusal>,
    client_message<0x9960, ContentVersion>, client_message<0x9961, Value<std::uint32_t>>,
    client_message<0x9962, refusal>, client_message<0x9970, NineBytes>, client_message<0x9971, Value<std::uint16_t>>>;

/// The body of a received message, if it is of that class.
template <typename Message>
std::optional<typename Message::body_type> As(const orv_qsp::parser& message) {
    if (message.id() != Message::kId) return std::nullopt;
    return message.read<typename Message::body_type>();
}

}  // namespace update_message
