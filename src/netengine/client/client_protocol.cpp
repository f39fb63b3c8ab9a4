#include "netengine/client/client_protocol.h"

namespace orv_qsp {
namespace {

constexpr std::size_t kListenSlots = 1;

}  // namespace

/// Updates nest when a callback runs a dialog whose timer updates the protocol.
class client_protocol::update_scope {
public:
    explicit update_scope(client_protocol& owner) : owner_(owner) { ++owner_.updateDepth_; }
    ~update_scope() {
        --owner_.updateDepth_;
        owner_.delete_ended_sessions();
    }

private:
    client_protocol& owner_;
};

client_protocol::~client_protocol() {
    for (const auto& member : sessions_) member->ended_ = true;
    delete_ended_sessions();
}

orv::result client_protocol::start(std::uint16_t connections, std::size_t sendPoolBytes, std::size_t receivePoolBytes) {
    stop();
    return orv::net_open(sockets_, kListenSlots, connections, sendPoolBytes, receivePoolBytes);
}

void client_protocol::stop() {
    for (const auto& member : sessions_) member->connection_ = {};
    orv::net_close(sockets_);
}

void client_protocol::update() {
    const update_scope scope(*this);
    orv::net_poll(sockets_);
    // By index, because a callback may create sessions.
    for (std::size_t i = 0; i < sessions_.size(); ++i) sessions_[i]->update();
}

void client_protocol::flush() {
    // An opening session packs only after its tasks, in its updates, so that nothing overtakes the key exchange.
    for (const auto& member : sessions_) {
        if (!member->ended_ && member->status() == session_status::ready) member->pack_output();
    }
    orv::net_write(sockets_);
}

void client_protocol::delete_ended_sessions() {
    if (updateDepth_ > 0) return;
    // A task's `finish` may use its session, so that has to be whole still.
    for (const auto& member : sessions_) {
        if (member->ended_) member->tasks_.clear();
    }
    std::erase_if(sessions_, [](const auto& member) { return member->ended_; });
}

}  // namespace orv_qsp
