#pragma once

/// The states of the program's screens. An "entry" state builds up the screen that it is named for.
///
/// A game played alone runs through TitleEntry1, TitleEntry2, Title, FadeOut, GameEntry1, Loading, FadeOut, GameEntry2
/// and Game, then one of the results with its entry, FadeOut and EndOfStage. A networked one starts at the first
/// FadeOut and ends with Close.
enum class Screen : int {
    None = 0,
    Title = 1,
    Game = 2,
    AutoDemo = 3,
    Result = 4,
    Win = 5,
    AutoDemoResult = 6,
    GameOver = 7,
    QuitConfirmation = 8,
    Close = 9,
    FadeOut = 10,
    LoadingCover = 11,  ///< Nothing leads here.
    TitleEntry1 = 12,
    TitleEntry2 = 13,
    GameEntry1 = 14,
    GameEntry2 = 15,
    AutoDemoEntry1 = 16,
    AutoDemoEntry2 = 17,
    ResultEntry = 18,
    WinEntry = 19,
    AutoDemoResultEntry = 20,
    GameOverEntry = 21,
    Loading = 22,
    EndOfStage = 23,
};

constexpr bool IsResultScreen(Screen screen) {
    return screen >= Screen::Result && screen <= Screen::GameOver;
}

constexpr bool IsEntryScreen(Screen screen) {
    return screen >= Screen::TitleEntry1 && screen <= Screen::GameOverEntry;
}

/// Set when the auto-demo is chosen and cleared when a game is. The player and the game's rules then rest.
inline bool gAutoDemoRunning = false;
/// The setting "CAMERA": the camera turns the other way.
inline bool gReverseCamera = false;
