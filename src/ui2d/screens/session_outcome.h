#pragma once

#include "game/tags/net_tag_mng.h"

/// What the session tells a networked win or game-over screen, which waits on it before it ends.
struct SessionNews {
    bool hostClosed = false;    ///< The host has gone, or the connection with it.
    bool sessionEnded = false;  ///< The server asked this member to log out.
    bool hostStopped = false;   ///< The host inside this program was asked to stop.
    MatchResult ownResult = MatchResult::Running;
};

enum class OutcomeVerdict {
    Wait,      ///< Others play on: the screen's time starts again.
    MayEnd,    ///< The screen ends once it has been shown long enough.
    CloseNow,  ///< The program closes at once.
};

/// A host that has gone outweighs everything else: nobody is left to decide the match, so the screen is shown out.
constexpr OutcomeVerdict JudgeOutcome(const SessionNews& news) {
    if (news.hostClosed) return OutcomeVerdict::MayEnd;
    if (news.sessionEnded || news.hostStopped) return OutcomeVerdict::CloseNow;
    const bool decided = news.ownResult == MatchResult::Won || news.ownResult == MatchResult::LostAndOver;
    return decided ? OutcomeVerdict::MayEnd : OutcomeVerdict::Wait;
}
