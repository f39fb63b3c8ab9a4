#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>

#include "netengine/crypto/blowfish.h"
#include "support/hex_bytes.h"

/// A loopback client that frames its bytes by hand, sharing nothing with the engine but the cipher.
class RawPeer {
public:
    struct Frame {
        std::size_t wireSize = 0;
        bool enciphered = false;
        Bytes messages;
    };

    explicit RawPeer(std::uint16_t port) {
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        ended_ = connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0;
    }
    ~RawPeer() { close(socket_); }
    RawPeer(const RawPeer&) = delete;

    static Bytes PlainFrame(const Bytes& messages) {
        const std::size_t n = messages.size();
        const Bytes header{1, 0, std::uint8_t(n + 8), std::uint8_t((n + 8) >> 8)};
        return header + Bytes{messages[n - 2], messages[n - 1], messages[n - 3], messages[n - 4]} + messages;
    }

    void SetKey(const Bytes& secret) {
        orv::blowfish_set_key(key_.emplace(), secret);
        std::copy_n(secret.begin(), 8, sendChain_.begin());
        receiveChain_ = sendChain_;
    }

    void SendRaw(const Bytes& bytes) const { send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Enciphered once there is a key.
    void Send(const Bytes& messages) {
        Bytes frame = PlainFrame(messages);
        if (key_) {
            frame[1] = 2;
            frame.resize((frame.size() + 7) / 8 * 8, 0xee);
            orv::blowfish_cbc_encrypt(*key_, std::span(frame).subspan(8), sendChain_);
        }
        SendRaw(frame);
    }

    /// All bytes that have arrived and were not taken as frames.
    const Bytes& Arrived() {
        std::uint8_t chunk[4096];
        ssize_t count = 0;
        while ((count = recv(socket_, chunk, sizeof(chunk), MSG_DONTWAIT)) > 0) {
            arrived_.insert(arrived_.end(), chunk, chunk + count);
        }
        ended_ = ended_ || count == 0 || errno != EAGAIN;
        return arrived_;
    }

    std::optional<Frame> TakeFrame() {
        if (Arrived().size() < 8) return std::nullopt;
        const std::size_t length = arrived_[2] | arrived_[3] << 8;
        const bool enciphered = arrived_[1] == 2;
        Frame frame{.wireSize = enciphered ? (length + 7) / 8 * 8 : length, .enciphered = enciphered};
        if (arrived_.size() < frame.wireSize) return std::nullopt;
        frame.messages.assign(arrived_.begin() + 8, arrived_.begin() + frame.wireSize);
        arrived_.erase(arrived_.begin(), arrived_.begin() + frame.wireSize);
        if (enciphered) orv::blowfish_cbc_decrypt(key_.value(), frame.messages, receiveChain_);
        frame.messages.resize(length - 8);
        return frame;
    }

    /// The other side has closed.
    bool Ended() {
        Arrived();
        return ended_;
    }

private:
    int socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool ended_ = false;
    Bytes arrived_;
    std::optional<orv::blowfish_key> key_;
    orv::blowfish_chain sendChain_{};
    orv::blowfish_chain receiveChain_{};
};
