#include "game/session/member_queue.h"

#include <functional>

#include "game/messages/game_messages.h"

namespace {

bool IsEnd(const MemberQueue::Message& message) {
    return message->id() == parser_TRANSUCTION_END::kId;
}

}  // namespace

void MemberQueue::Push(const client_game_parser& message) {
    // What came before a join request will never be executed. Without it the request always finds room, and is
    // always the first message.
    if (message.id() == parser_join_game_request::kId && !HasJoinRequest()) {
        messages_.clear();
        discarding_ = false;
    }

    const bool isEnd = message.id() == parser_TRANSUCTION_END::kId;
    if (messages_.size() == kCapacity || (!isEnd && OpenLength() == kMaxTransactionLength)) {
        messages_.resize(messages_.size() - OpenLength());
        discarding_ = true;
    }
    if (!discarding_) messages_.push_back(message.clone());
    if (isEnd) discarding_ = false;
}

std::vector<MemberQueue::Message> MemberQueue::TakeTransaction() {
    const auto end = std::ranges::find_if(messages_, IsEnd);
    if (end == messages_.end()) return {};
    std::vector<Message> transaction(std::move_iterator(messages_.begin()), std::move_iterator(end + 1));
    messages_.erase(messages_.begin(), end + 1);
    return transaction;
}

bool MemberQueue::HasJoinRequest() const {
    return !messages_.empty() && messages_.front()->id() == parser_join_game_request::kId;
}

std::optional<MemberName> MemberQueue::FindJoinRequest() const {
    if (!HasJoinRequest() || std::ranges::none_of(messages_, IsEnd)) return std::nullopt;
    return messages_.front()->read<JoinRequest>().name;
}

void MemberQueue::PurgeBeforeJoin() {
    if (!HasJoinRequest()) return messages_.clear();
    messages_.erase(std::remove_if(messages_.begin() + 1, messages_.end(), std::not_fn(IsEnd)), messages_.end());
}

std::size_t MemberQueue::OpenLength() const {
    return std::find_if(messages_.rbegin(), messages_.rend(), IsEnd) - messages_.rbegin();
}
