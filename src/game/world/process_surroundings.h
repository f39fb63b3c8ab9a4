#pragma once

#include "game/session/host_surroundings.h"

/// The host's view of the game in its own process, through the services. It keeps no state.
HostSurroundings& ProcessSurroundings();
