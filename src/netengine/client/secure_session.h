#pragma once

#include "netengine/client/session.h"

namespace orv_qsp {

/// A session that opens with the engine's key exchange, and can send application messages by id.
class secure_session : public session {
public:
    using session::session;

    /// The status then moves from `opening` to `ready` or `closed`.
    bool connect(const std::string& host, const std::string& port) override;
    void send(std::uint16_t id, in_param record = {}) override;

    /// Why the opening failed, as a `refusal` code; 0 unless it has.
    std::uint16_t failure() const { return failure_; }
    void fail(std::uint16_t code);

private:
    std::uint16_t failure_ = 0;
};

}  // namespace orv_qsp
