#pragma once

#include "netengine/client/session.h"
#include "netengine/os/clock.h"

namespace orv_qsp {

/// Tells the server about every 15 seconds that the client is still there. It never finishes by itself.
class keep_alive_task final : public task {
public:
    explicit keep_alive_task(session& owner);

    bool run() override;
    void finish() override;

private:
    session& session_;
    orv::deadline next_;
};

}  // namespace orv_qsp
