#include "lobby/app/chat_history.h"

namespace lobby {
namespace {

constexpr std::size_t kMaxLines = 100;

}  // namespace

void ChatHistory::Add(const std::string& line) {
    if (line.empty()) return;
    lines_.push_back(line);
    if (lines_.size() > kMaxLines) lines_.pop_front();
    shown_.reset();
}

std::optional<std::string> ChatHistory::Older() {
    const std::size_t behind = shown_.value_or(lines_.size());
    if (behind == 0) return std::nullopt;
    shown_ = behind - 1;
    return lines_[*shown_];
}

std::optional<std::string> ChatHistory::Newer() {
    const std::size_t next = shown_ ? *shown_ + 1 : 0;
    if (next == lines_.size()) return std::nullopt;
    shown_ = next;
    return lines_[next];
}

}  // namespace lobby
