#pragma once

#include <string_view>

#include "ui2d/screens/pel_text_mng.h"

enum class QualityLevel : int { Low = 0, Middle = 1, High = 2, Highest = 3 };

/// The setting "QUALITY", of which only the first character counts. Nothing when the key is missing.
std::optional<QualityLevel> ReadQualitySetting();

/// The interface object. To the screens it adds the window's menu: its options, each of which is written to the
/// settings as it changes, and its dialogs.
///
/// A program makes one before its frame and destroys it after; meanwhile it is `gpPelInterface`.
class CPelCmdMng final : public CPelTextMng {
public:
    CPelCmdMng();
    ~CPelCmdMng() override;

    /// Takes a `MenuId`, with the item's check mark as it was before the click. Other ids do nothing.
    void OnCommand(int id);
    /// Whether the item is checked or grayed exactly when the setting's value does not begin with '0'.
    bool MenuStateMatches(std::string_view value, int id) const;
    /// Grays the shadow item, and turns shadows off, on a device that cannot draw them.
    void UpdateShadowMenu() override;
    void EnableWindowControls() override;

    QualityLevel GetQuality() const { return quality_; }
    /// Switches what can be switched at once and stores the level. The rest follows with the next device.
    void SetQuality(QualityLevel level);

    void OnAboutClosed() { aboutOpen_ = false; }
    void OnQualityDialogClosed() { qualityOpen_ = false; }
    void OnDebugDialogClosed() { debugOpen_ = false; }
    void OnDemoToolClosed() { demoToolOpen_ = false; }

    /// Only in the game.
    bool IsDemoToolOpen() const { return demoToolOpen_ && GetState() == Screen::Game; }
    /// Shows in the open tool which record of the script is played.
    void SelectAutoDemoRecord(int index);

private:
    void Init() override { ApplyConfig(); }
    /// Builds the interface, and brings the menu and the program in line with the settings.
    void ApplyConfig();
    void ApplyOption(int id);
    void ApplyBackCamera() override;

    void SetOption(int id, bool on);

    QualityLevel quality_ = QualityLevel::Low;
    bool aboutOpen_ = false;
    bool qualityOpen_ = false;
    bool debugOpen_ = false;
    bool demoToolOpen_ = false;
};

/// Null while there is none.
inline CPelCmdMng* gpPelInterface = nullptr;
