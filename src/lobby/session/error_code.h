#pragma once

namespace lobby {

/// What the user is told when something is refused.
enum class ErrorCode : int {
    LoginFailed = 0,
    NotLoggedIn = 1,
    RoomExists = 2,
    CreateFailed = 3,
    JoinFailed = 4,
    RoomNotFound = 5,
    RoomFull = 6,
    LeaveFailed = 7,
    DeleteFailed = 8,
    RoomLocked = 9,
    WrongPassword = 10,
    NameInUse = 11,
    WrongVersion = 12,
    Maintenance = 13,
    NotPermitted = 14,
    CannotKickOwner = 15,
    MemberNotFound = 16,
    KickFailed = 17,
    GameRunning = 18,
    ChatNotShown = 19,
    ServerBusy = 20,
    LoggedOutByServer = 21,
    ColourTooLight = 22,
    StartTheUpdater = 23,
    BadName = 24,
    BadTitle = 25,
    BadDescription = 26,
    Unknown = 27,
};

/// UTF-8. A number that is no code gives the text of `Unknown`.
const char* ErrorMessage(ErrorCode code);

}  // namespace lobby
