#pragma once

#include <memory>
#include <vector>

#include "netengine/client/secure_session.h"
#include "netengine/protocol/protocol.h"
#include "netengine/socket/net_context.h"

namespace orv_qsp {

/// What a program holds to talk to servers: a socket layer and the sessions on it.
class client_protocol final : public protocol {
public:
    ~client_protocol() override;

    orv::result start(std::uint16_t connections, std::size_t sendPoolBytes, std::size_t receivePoolBytes) override;

    /// The sessions stay, unconnected, until they are closed.
    void stop() override;

    /// May throw what a session's dispatch throws; the messages behind the offending one wait for the next update.
    void update() override;

    /// Sends what the ready sessions have posted since their last update, as far as the sockets take it, and reads
    /// nothing. A message posted after an update thus leaves at once instead of two updates later.
    void flush();

    /// The session lives until its `close` or the protocol's end. The server replaces `value` when it admits us.
    secure_session* create_session(std::uint32_t value = kNoSessionValue) {
        return make_session<secure_session>(value);
    }

    /// The same for a session class with an opening of its own, constructed from (protocol, arguments...).
    template <class Session, class... Arguments>
    Session* make_session(Arguments&&... arguments) {
        auto made = std::make_unique<Session>(*this, std::forward<Arguments>(arguments)...);
        Session* adopted = made.get();
        sessions_.push_back(std::move(made));
        return adopted;
    }

private:
    friend class session;
    class update_scope;

    /// Waits while an update is under way, since the caller may be one of the session's own callbacks.
    void delete_ended_sessions();

    orv::net_context sockets_;
    std::vector<std::unique_ptr<session>> sessions_;
    int updateDepth_ = 0;
};

inline std::unique_ptr<client_protocol> create_client_protocol() {
    return std::make_unique<client_protocol>();
}

}  // namespace orv_qsp
