#pragma once

#include "updater/self_update.h"

/// Shows the update client's window and steps the update whenever that is idle, until the program is to end.
/// The result is 2 when it ended from the window or could not begin, and 0 when the update itself ended it.
int RunMessageLoop(SelfUpdate selfUpdate);
