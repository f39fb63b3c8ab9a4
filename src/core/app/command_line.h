#pragma once

#include <span>
#include <string>

#include "game/world/net_start_params.h"

/// Reads the words behind the program's name. No words at all ask for a whole network inside this process, which only
/// this machine can reach.
///
///     cs | cl            host the room's game | join it
///     lb, rs             also run the lobby server, the relay server
///     lba A, lbp P       the lobby server's address and port; "rsa" and "rsp" give the relay's
///     lid N, rn N        login id and room number
///     lgcnt N            how many players the host waits for
///
/// Other words are skipped, and a text is cut at 127 bytes.
NetStartParams ParseCommandLine(std::span<const std::string> words);
