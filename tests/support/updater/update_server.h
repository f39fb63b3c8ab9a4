#pragma once

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "core/util/byte_reader.h"
#include "netengine/socket/net_context.h"

namespace test {

/// Stands in for the update server. Its port is fixed, so each one has a loopback address of its own.
/// It reads and writes the messages by hand, and so does not share the client's idea of them. Once it has switched
/// a connection to enciphered frames, a plain frame from the client ends that connection.
class UpdateServer {
public:
    static constexpr std::uint32_t kSessionValue = 0x11223344;

    struct Script {
        bool closed = false;
        std::string statusText;
        std::uint16_t noticeNumber = 0xFFFF;
        std::map<std::string, std::uint32_t> versions;  ///< By content id; 0 for any other.
        std::string fileServer = "files.example.org";
        std::uint16_t refuse = 0;  ///< This request is refused with code 7,
        std::uint16_t dropAt = 0;  ///< and at this one the connection is dropped.
        Bytes publicValue;         ///< Unless empty, sent in place of the true one.
        /// A request answered with a reply meant for another; a refusal carries code 7.
        std::pair<std::uint16_t, std::uint16_t> strayReply{};
    };

    UpdateServer();

    const std::string& Address() const { return address_; }
    /// A "patchdesk.conf" that names this server.
    std::string Configuration() const { return "[update_server]\naddress = \"" + address_ + "\"\n"; }

    void Change(auto edit) {
        const std::scoped_lock lock(mutex_);
        edit(script_);
    }
    /// Sends a message that nobody asked for to every client.
    void Push(std::uint16_t id, ByteSpan payload);
    /// Every whole message received so far.
    std::vector<Bytes> Received() const;

    /// The payload of a status or an announcement.
    static Bytes FlaggedText(std::uint16_t flag, std::string_view text);

private:
    void Poll();
    void Answer(orv::connection& client, ByteSpan request);
    bool TookPlainAfterSwitch(orv::connection& client);
    Bytes AgreeOnKey(orv::connection& client, ByteReader offer) const;

    const std::string address_;
    mutable std::mutex mutex_;
    Script script_;
    std::vector<Bytes> received_;
    std::set<orv::connection_ref> enciphered_;  ///< Switched connections.
    orv::net_context sockets_;
    std::jthread thread_;
};

}  // namespace test
