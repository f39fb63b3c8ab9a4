#include "netengine/client/keep_alive_task.h"

#include "netengine/message/engine_messages.h"

namespace orv_qsp {
namespace {

constexpr std::uint32_t kIntervalSeconds = 15;

}  // namespace

keep_alive_task::keep_alive_task(session& owner) : session_(owner), next_(kIntervalSeconds) {
    session_.regist_parser(message_id::kKeepAlive, create<parser_keep_alive>);
}

bool keep_alive_task::run() {
    if (next_.passed() && session_.connection_state() == orv::connection_state::connected) {
        next_ = orv::deadline(kIntervalSeconds);
        session_.send(message_id::kKeepAlive);
    }
    return false;
}

void keep_alive_task::finish() {
    session_.unregist_parser(message_id::kKeepAlive);
}

}  // namespace orv_qsp
