#pragma once

/// The buttons, pictures and text of the program's screens.
enum class PelObjectId : int {
    None = 0,

    StartButton = 1,
    BattleButton = 2,  ///< Loaded and never shown.
    AutoDemoButton = 3,
    ExitButton = 4,
    ReturnButton = 5,
    CancelButton = 6,
    QuitButton = 7,

    TitlePicture = 8,
    GamePicture = 9,
    AutoDemoPicture = 10,
    ResultPicture = 11,
    WinPicture = 12,
    AutoDemoResultPicture = 13,
    GameOverPicture = 14,
    ControlHelp = 15,

    LoadingBar = 16,
    TutorialText = 17,
};

inline constexpr int kPelObjectIdCount = 18;

constexpr bool IsButton(PelObjectId id) {
    return id >= PelObjectId::StartButton && id <= PelObjectId::QuitButton;
}

constexpr bool IsPicture(PelObjectId id) {
    return id >= PelObjectId::TitlePicture && id <= PelObjectId::ControlHelp;
}
