#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "netengine/socket/result.h"

namespace orv_qsp {

/// A socket layer and everything that runs on it. It has no thread and no lock: one thread at a time drives it.
class protocol {
public:
    protocol() = default;
    protocol(const protocol&) = delete;
    protocol& operator=(const protocol&) = delete;
    virtual ~protocol() = default;

    virtual orv::result start(std::uint16_t connections, std::size_t sendPoolBytes, std::size_t receivePoolBytes) = 0;

    /// Closes every socket at once.
    virtual void stop() = 0;

    /// Polls the sockets, hands out what arrived, runs the tasks and packs what is to leave with the next update.
    virtual void update() = 0;
};

/// Destroys a protocol object and all that it owns.
template <class Protocol>
void release_protocol(std::unique_ptr<Protocol>& owned) {
    owned.reset();
}

}  // namespace orv_qsp
