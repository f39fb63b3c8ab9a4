#include "netengine/message/send_queue.h"

#include "netengine/socket/connection.h"

namespace orv_qsp {

void send_queue::run(orv::connection& connection, std::size_t backlogLimit) {
    while (!messages_.empty() && connection.output_backlog() < backlogLimit) {
        const orv::result posted = messages_.front()->post(connection);
        if (posted != orv::result::ok && posted != orv::result::message_too_long) break;
        messages_.pop_front();
    }
    connection.flush();
}

}  // namespace orv_qsp
