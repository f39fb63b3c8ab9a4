#pragma once

#include "netengine/client/client_protocol.h"

/// A connection to the update server. It opens with an exchange of its own, in which the client chooses the key's
/// parameters; its status is `ready` once that is over and both directions are enciphered. A message that cannot be
/// understood is dropped.
class UpdateProtocol final : public orv_qsp::session {
public:
    explicit UpdateProtocol(orv_qsp::client_protocol& owner);

    bool connect(const std::string& host, const std::string& port) override;
    /// Tells a server that is ready, and has the connection deleted. The notice leaves in the following updates.
    void Close();

private:
    void RegisterFactories();
};

/// Made at first use.
orv_qsp::client_protocol& GetNetworkManager();
void ReleaseNetworkManager();
