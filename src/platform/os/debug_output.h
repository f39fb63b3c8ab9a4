#pragma once

#include <functional>
#include <string_view>

namespace platform {

using DebugSink = std::function<void(std::string_view text)>;

/// Passes UTF-8 text meant for a developer to the sink. With no sink set it goes to standard error if the
/// environment has ZYN_DEBUG, and nowhere otherwise. Callable from any thread.
void DebugOutput(std::string_view text);

/// An empty function removes the sink. The sink is called by one thread at a time.
void SetDebugSink(DebugSink sink);

}  // namespace platform
