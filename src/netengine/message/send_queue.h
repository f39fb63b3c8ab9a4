#pragma once

#include <deque>
#include <limits>
#include <memory>

#include "netengine/message/parser.h"

namespace orv_qsp {

/// Messages that wait, in order, for room on their connection.
class send_queue {
public:
    void push(std::unique_ptr<parser> message);
    void clear() { *this = {}; }
    std::size_t bytes() const { return bytes_; }

    /// Posts messages until one fails or the connection holds `backlogLimit` bytes of its pool, then flushes.
    /// A message too long for any frame is discarded.
    void run(orv::connection& connection, std::size_t backlogLimit = std::numeric_limits<std::size_t>::max());

private:
    std::deque<std::unique_ptr<parser>> messages_;
    std::size_t bytes_ = 0;
};

}  // namespace orv_qsp
