#pragma once

#include <string>

#include "ui2d/screens/pel_object.h"

inline constexpr int kTutorialMessageCount = 10;

/// In code page 932; empty for a number out of range.
const std::string& TutorialMessage(int number);

/// The tutorial's one line of text, near the bottom of the screen.
class CPelText final : public CPelObject {
public:
    /// Slides it in from the right to the middle.
    void ShowMessage(int number);
    /// Lets it leave to the left; false, with nothing done, while there is no font.
    bool SlideOut();

    int GetMessage() const { return message_; }
    bool IsMoving() const { return HasSlot() && GetSlot()->flags.moving; }

private:
    /// Of the message, in virtual-screen units; nothing while there is no font.
    std::optional<int> Width() const;

    int message_ = 0;
};
