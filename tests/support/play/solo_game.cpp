#include "support/play/solo_game.h"

#include "support/play/game_objects.h"
#include "ui2d/screens/pel_cmd_mng.h"

namespace test {

using namespace platform::key;

Screen CurrentScreen() {
    return gpPelInterface->GetState();
}

bool SoloGame::Reach(Screen screen, double seconds) {
    const auto reached = [=] { return CurrentScreen() == screen; };
    while (!RunUntil([&] { return reached() || Frame().IsLoading(); }, seconds) || !reached()) {
        if (!Frame().IsLoading() || !RunFrames()) return false;
    }
    return true;
}

bool SoloGame::ChooseGame() {
    if (!Reach(Screen::Title)) return false;
    Tap(kSpace);  // The first key only gives the start button the focus.
    Tap(kEnter);
    return true;
}

bool SoloGame::Begin() {
    return ChooseGame() && Reach(Screen::Game) &&
           RunUntil([] { return !AllOfKind(model_kind::kPlayer).empty() && Player().record.onGround; }, 10);
}

bool SoloGame::Quit() {
    Tap('Q');
    for (const platform::KeyCode key : {kDown, kDown, kEnter}) Tap(key);
    return Reach(Screen::Title);
}

}  // namespace test
