#pragma once

#include <string>
#include <vector>

#include "core/input/win_global_input.h"
#include "ui2d/screens/pel_interface.h"

class CPelButton;
class GsdBank;

enum class PelSound { Hover = 0, Confirm = 1 };

/// Adds pointer and keyboard to the screens, and their two sounds. Points are client pixels.
///
/// An id that is no button's, or one that is not built, gives false and changes nothing.
class CPelIFButton : public CPelInterface, public InputListener {
public:
    void OnEndStage() override;

    void OnMouseMove(int x, int y);
    /// `forced` is triggered wherever the point is, if the screen has that button.
    void OnClick(int x, int y, PelObjectId forced);
    /// Up and Down move the focus; Enter triggers the button that has it.
    void OnKeyDown(platform::KeyCode key) override;
    /// "Q" stands for the return button.
    void OnChar(char16_t character) override;

    void OnPointerMove(int x, int y) override { OnMouseMove(x, y); }
    void OnClick(int x, int y) override { OnClick(x, y, PelObjectId::None); }

    bool IsButtonShown(PelObjectId id) const;
    bool IsButtonFocused(PelObjectId id) const;
    void SetButtonFocus(PelObjectId id, bool on);
    bool IsButtonLocked(PelObjectId id) const;
    void LockButton(PelObjectId id);
    bool HitTestButton(int x, int y, PelObjectId id);

    /// Does nothing when the sound has its bank.
    void LoadSoundBank(const std::string& path, PelSound sound);
    void PlaySound(PelSound sound);

protected:
    CPelIFButton() = default;

    void Init() override;
    void PressButton(PelObjectId id) override;
    void AddButton(PelObjectId id) override { buttons_.push_back(id); }
    void ClearButtons() override { buttons_.clear(); }

private:
    CPelButton* FindButton(PelObjectId id) const;
    void Trigger(PelObjectId id);
    void DismissResult();

    std::vector<PelObjectId> buttons_;  ///< Those that the keyboard reaches, from the top.
    std::array<GsdBank*, 2> soundBanks_{};
};
