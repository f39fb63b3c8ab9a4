#include "ui2d/screens/pel_if_button.h"

#include <algorithm>
#include <utility>

#include "game/world/net_frame.h"
#include "media/file/owned_file.h"
#include "media/sound/uvsound.h"
#include "ui2d/screens/pel_button.h"

namespace {

constexpr float kSoundVolume = 0.2f;
constexpr float kLeastResultSeconds = 2.0f;  ///< So that the keys of the game's last moment do not dismiss its result.

std::vector<PelObjectId> ButtonsOf(Screen screen) {
    using enum PelObjectId;
    switch (screen) {
        case Screen::Title: return {StartButton, AutoDemoButton, ExitButton};
        case Screen::Game: return IsSinglePlayerRun() ? std::vector{ReturnButton} : std::vector<PelObjectId>{};
        case Screen::AutoDemo: return {ReturnButton};
        case Screen::QuitConfirmation: return {CancelButton, QuitButton};
        default: return {};
    }
}

}  // namespace

void CPelIFButton::Init() {
    CPelInterface::Init();
    LoadSoundBank("../data/media/se_01.gsd", PelSound::Hover);
    LoadSoundBank("../data/media/se_02.gsd", PelSound::Confirm);
}

void CPelIFButton::OnEndStage() {
    CPelInterface::OnEndStage();
    ClearButtons();
    for (GsdBank*& bank : soundBanks_) Uvsound_BankRelease(std::exchange(bank, nullptr));
}

void CPelIFButton::OnMouseMove(int x, int y) {
    if (GetState() == Screen::Title) screenTime_ = 0;
    for (int number = 1; number < kPelObjectIdCount; ++number) {
        if (CPelObject* object = FindObject(PelObjectId{number})) object->OnMouseMove(x, y);
    }
}

void CPelIFButton::OnClick(int x, int y, PelObjectId forced) {
    if (IsResultScreen(GetState())) return DismissResult();
    for (const PelObjectId id : ButtonsOf(GetState())) {
        if (id == forced || (IsButtonFocused(id) && HitTestButton(x, y, id))) return Trigger(id);
    }
}

void CPelIFButton::OnKeyDown(platform::KeyCode key) {
    if (GetState() == Screen::Title) screenTime_ = 0;
    if (IsResultScreen(GetState())) return DismissResult();

    const auto focused = std::ranges::find_if(buttons_, [this](PelObjectId id) { return IsButtonFocused(id); });
    const auto moveFocus = [&](int by) {
        SetButtonFocus(focused[by], true);
        SetButtonFocus(*focused, false);
    };
    if (focused == buttons_.end()) {
        if (buttons_.size() > 1) SetButtonFocus(buttons_.front(), true);
    } else if (key == platform::key::kEnter) {
        OnClick(0, 0, *focused);
    } else if (key == platform::key::kUp && focused != buttons_.begin()) {
        moveFocus(-1);
    } else if (key == platform::key::kDown && focused + 1 != buttons_.end()) {
        moveFocus(1);
    }
}

void CPelIFButton::OnChar(char16_t character) {
    const bool playing = GetState() == Screen::Game || GetState() == Screen::AutoDemo;
    if (playing && (character == u'Q' || character == u'q')) OnClick(0, 0, PelObjectId::ReturnButton);
}

void CPelIFButton::Trigger(PelObjectId id) {
    const auto leaveTitleFor = [&](Screen next) {
        FadeOutTo(next);
        PressButton(id);
    };
    switch (id) {
        case PelObjectId::StartButton: leaveTitleFor(Screen::GameEntry1); break;
        case PelObjectId::AutoDemoButton: leaveTitleFor(Screen::AutoDemoEntry1); break;
        case PelObjectId::ExitButton: leaveTitleFor(Screen::Close); break;
        case PelObjectId::ReturnButton:
            if (GetState() == Screen::Game) {
                ChangeState(Screen::QuitConfirmation);
            } else {
                LeaveStageFor(Screen::EndOfStage);
            }
            break;
        case PelObjectId::CancelButton:
            HideObject(PelObjectId::CancelButton);
            HideObject(PelObjectId::QuitButton);
            ClearButtons();
            ResumeGame();
            break;
        case PelObjectId::QuitButton: LeaveStageFor(Screen::EndOfStage); break;
        default: return;
    }
    PlaySound(PelSound::Confirm);
}

void CPelIFButton::DismissResult() {
    if (!IsSinglePlayerRun() || screenTime_ < kLeastResultSeconds) return;
    LeaveStageFor(Screen::EndOfStage);
    PlaySound(PelSound::Confirm);
}

CPelButton* CPelIFButton::FindButton(PelObjectId id) const {
    return IsButton(id) ? static_cast<CPelButton*>(FindObject(id)) : nullptr;
}

bool CPelIFButton::IsButtonShown(PelObjectId id) const {
    const CPelButton* button = FindButton(id);
    return button && button->IsShown();
}

bool CPelIFButton::IsButtonFocused(PelObjectId id) const {
    const CPelButton* button = FindButton(id);
    return button && button->IsFocused();
}

bool CPelIFButton::IsButtonLocked(PelObjectId id) const {
    const CPelButton* button = FindButton(id);
    return button && button->IsLocked();
}

bool CPelIFButton::HitTestButton(int x, int y, PelObjectId id) {
    CPelButton* button = FindButton(id);
    return button && button->HitTest(x, y);
}

void CPelIFButton::SetButtonFocus(PelObjectId id, bool on) {
    if (CPelButton* button = FindButton(id)) button->SetFocus(on);
}

void CPelIFButton::LockButton(PelObjectId id) {
    if (CPelButton* button = FindButton(id)) button->Lock();
}

void CPelIFButton::PressButton(PelObjectId id) {
    if (CPelButton* button = FindButton(id)) button->Press();
}

void CPelIFButton::LoadSoundBank(const std::string& path, PelSound sound) {
    GsdBank*& bank = soundBanks_[static_cast<std::size_t>(sound)];
    if (bank) return;

    bank = Uvsound_CreateBank(UvOwnedFile(UvFile_Open(UvFileDevice::Host, path.c_str(), kUvFileRead)).get());
    if (!bank) return;
    if (!Uvsound_BankLoad(bank, GsdBuildMode::WhenPlayed)) {
        Uvsound_BankRelease(std::exchange(bank, nullptr));
    } else if (!Uvsound_BankIsReady(bank)) {
        // The sound thread sees the load through.
        UvFile_Update();
        Uvsound_Update();
    }
}

void CPelIFButton::PlaySound(PelSound sound) {
    UvsoundChannel* channel = Uvsound_PlayBankSound(0, soundBanks_[static_cast<std::size_t>(sound)], 0);
    if (!channel) return;
    Uvsound_ChannelSetVolume(channel, kSoundVolume);
    Uvsound_ChannelStart(channel, true);
}
