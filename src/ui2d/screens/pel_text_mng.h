#pragma once

#include "ui2d/screens/pel_if_button.h"

class CPelText;

/// Adds the game's two kinds of help, which are never seen together: the tutorial's cycle of messages, and the
/// picture of the controls. The `Show` operations act only in the game, and tell whether they did.
class CPelTextMng : public CPelIFButton {
public:
    void WorldStep(float dt, double worldTime) override;
    void OnEndStage() override;

    bool ShowControlHelp();
    void HideControlHelp() { HideObject(PelObjectId::ControlHelp); }
    bool IsControlHelpOn() const { return controlHelpOn_ && GetState() == Screen::Game; }

    bool ShowNextTutorialMessage();
    bool ShowTutorialMessageAt(int number);
    void HideTutorialMessage();
    /// Whether the messages are seen; their cycle also runs unseen.
    bool IsTutorialOn() const;
    /// The number of the message that a text object holds; 0 for any other object.
    int GetObjectText(PelObjectId id) const;

protected:
    CPelTextMng() = default;

    void OnGameStarted() override;
    void OnGameLeft() override;

    void SetTutorial(bool on);
    void SetControlHelp(bool on);

    bool controlHelpOn_ = false;

private:
    enum class TextPhase { Idle, SlidingIn, Holding, SlidingOut };

    CPelText* FindText() const;
    void StepTutorial(float dt);

    bool tutorialOn_ = true;
    TextPhase textPhase_ = TextPhase::Idle;
    float textTime_ = 0;  ///< Seconds for which the message has stood still.
    int nextMessage_ = 0;
};
