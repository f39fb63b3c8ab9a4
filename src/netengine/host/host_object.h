#pragma once

#include "netengine/message/parser.h"
#include "netengine/protocol/task.h"

namespace orv_qsp {

class host_protocol;

/// The program's side of a server. It must outlive the protocol's `stop`.
class host_object : public task {
public:
    /// A message of the clients' id range; true when it was handled.
    virtual bool OnMessage(const parser& message) = 0;

    /// A message of the servers' id range, from the session with that number or from this server itself.
    virtual bool OnNotice(std::uint16_t /*sessionNumber*/, const parser& /*notice*/) { return false; }

    /// Once per turn of the server's loop. The loop itself never sleeps; this is the place to.
    virtual void Poll() {}

    /// Once, when the server is ready for clients.
    virtual void OnStarted() {}

    bool run() final {
        Poll();
        return false;
    }

protected:
    /// Usable from `OnStarted` on.
    host_protocol& host() const { return *host_; }

private:
    friend class host_protocol;

    host_protocol* host_ = nullptr;
};

}  // namespace orv_qsp
