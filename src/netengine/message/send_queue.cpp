#include "netengine/message/send_queue.h"

#include "netengine/socket/connection.h"

namespace orv_qsp {

void send_queue::push(std::unique_ptr<parser> message) {
    bytes_ += message->message().size();
    messages_.push_back(std::move(message));
}

void send_queue::run(orv::connection& connection, std::size_t backlogLimit) {
    while (!messages_.empty() && connection.output_backlog() < backlogLimit) {
        const orv::result posted = messages_.front()->post(connection);
        if (posted != orv::result::ok && posted != orv::result::message_too_long) break;
        bytes_ -= messages_.front()->message().size();
        messages_.pop_front();
    }
    connection.flush();
}

}  // namespace orv_qsp
