#pragma once

#include <cstdint>

/// The engine's own message ids. Below `kFirstClient` an odd id is a reply.
namespace orv_qsp::message_id {

// Notices within a server.
inline constexpr std::uint16_t kSessionClosed = 0x0100;
inline constexpr std::uint16_t kContentsClosed = 0x0110;
inline constexpr std::uint16_t kShutdown = 0x0120;

// Between relay and lobby.
inline constexpr std::uint16_t kAdmitRequest = 0x0610;
inline constexpr std::uint16_t kAdmitOk = 0x0611;
inline constexpr std::uint16_t kAdmitRefused = 0x0613;
inline constexpr std::uint16_t kLinkRequest = 0x0800;
inline constexpr std::uint16_t kLinkOk = 0x0801;
inline constexpr std::uint16_t kLinkRefused = 0x0803;

// Between a client and its server.
inline constexpr std::uint16_t kFirstClient = 0x8000;
inline constexpr std::uint16_t kCloseNotice = 0x8000;
inline constexpr std::uint16_t kKeepAliveExpired = 0x8100;
inline constexpr std::uint16_t kKeepAlive = 0x8200;
inline constexpr std::uint16_t kOpenRequest = 0x9300;
inline constexpr std::uint16_t kOpenOk = 0x9301;
inline constexpr std::uint16_t kOpenRefused = 0x9302;
inline constexpr std::uint16_t kKeyRequest = 0x9310;
inline constexpr std::uint16_t kKeyOk = 0x9311;
inline constexpr std::uint16_t kKeyRefused = 0x9312;
inline constexpr std::uint16_t kEntryRequest = 0x9320;
inline constexpr std::uint16_t kEntryOk = 0x9321;
inline constexpr std::uint16_t kEntryRefused = 0x9322;

/// From here on the ids belong to the programs.
inline constexpr std::uint16_t kFirstApplication = 0xA000;

}  // namespace orv_qsp::message_id
