#pragma once

#include <deque>
#include <optional>
#include <string>

namespace lobby {

/// The last hundred lines that the player sent, and a place among them.
class ChatHistory {
public:
    /// Ignores an empty line. Browsing starts afresh.
    void Add(const std::string& line);

    /// Starts at the newest line; nothing once the oldest has been shown.
    std::optional<std::string> Older();
    /// Starts at the oldest line; nothing once the newest has been shown.
    std::optional<std::string> Newer();

private:
    std::deque<std::string> lines_;
    std::optional<std::size_t> shown_;
};

}  // namespace lobby
