#include "ui2d/screens/pel_text_mng.h"

#include "game/world/net_frame.h"
#include "ui2d/screens/pel_text.h"

namespace {

constexpr float kMessageSeconds = 3.0f;

}  // namespace

void CPelTextMng::WorldStep(float dt, double worldTime) {
    CPelIFButton::WorldStep(dt, worldTime);
    StepTutorial(dt);
}

void CPelTextMng::OnEndStage() {
    OnGameLeft();
    CPelIFButton::OnEndStage();
}

void CPelTextMng::OnGameStarted() {
    if (controlHelpOn_) {
        ShowControlHelp();
    } else {
        ShowNextTutorialMessage();
    }
}

void CPelTextMng::OnGameLeft() {
    HideControlHelp();
    HideTutorialMessage();
}

void CPelTextMng::SetControlHelp(bool on) {
    controlHelpOn_ = on;
    if (on) {
        ShowControlHelp();
        if (IsTutorialOn()) HideTutorialMessage();
    } else {
        HideControlHelp();
        if (IsTutorialOn()) ShowNextTutorialMessage();
    }
}

bool CPelTextMng::ShowControlHelp() {
    if (GetState() != Screen::Game) return false;
    ShowObject(PelObjectId::ControlHelp);
    return true;
}

void CPelTextMng::SetTutorial(bool on) {
    tutorialOn_ = on;
    if (!on) {
        HideTutorialMessage();
    } else if (!controlHelpOn_) {
        ShowNextTutorialMessage();
    }
}

bool CPelTextMng::IsTutorialOn() const {
    return tutorialOn_ && IsSinglePlayerRun() && GetState() == Screen::Game;
}

CPelText* CPelTextMng::FindText() const {
    return static_cast<CPelText*>(FindObject(PelObjectId::TutorialText));
}

int CPelTextMng::GetObjectText(PelObjectId id) const {
    return id == PelObjectId::TutorialText && FindText() ? FindText()->GetMessage() : 0;
}

bool CPelTextMng::ShowNextTutorialMessage() {
    CPelText* text = FindText();
    if (GetState() != Screen::Game || !text) return false;
    textPhase_ = TextPhase::SlidingIn;
    text->ShowMessage(nextMessage_);
    nextMessage_ = (nextMessage_ + 1) % kTutorialMessageCount;
    return true;
}

bool CPelTextMng::ShowTutorialMessageAt(int number) {
    if (GetState() != Screen::Game) return false;
    nextMessage_ = number;
    return ShowNextTutorialMessage();
}

void CPelTextMng::HideTutorialMessage() {
    textPhase_ = TextPhase::Idle;
    if (CPelText* text = FindText()) text->HideNow();
}

void CPelTextMng::StepTutorial(float dt) {
    CPelText* text = FindText();
    if (!text || text->IsMoving()) return;

    switch (textPhase_) {
        case TextPhase::Idle: break;
        case TextPhase::SlidingIn:
            textPhase_ = TextPhase::Holding;
            textTime_ = 0;
            break;
        case TextPhase::Holding:
            textTime_ += dt;
            if (textTime_ > kMessageSeconds && text->SlideOut()) textPhase_ = TextPhase::SlidingOut;
            break;
        case TextPhase::SlidingOut: ShowNextTutorialMessage(); break;
    }
}
