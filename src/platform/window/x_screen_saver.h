#pragma once

// Kept apart from the toolkit's headers: the X library's own define words that they use.

struct _XDisplay;

namespace platform {

/// Whether the X server can suspend its screen saver for one client (extension version 1.1 and later).
bool CanSuspendScreenSaver(_XDisplay* display);

/// Suspends the server's screen saver, or lets it run again. The server counts suspensions per client and ends them
/// when the client's connection closes.
void SuspendScreenSaver(_XDisplay* display, bool suspended);

}  // namespace platform
