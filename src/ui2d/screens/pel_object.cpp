#include "ui2d/screens/pel_object.h"

#include <string>

#include "game/world/net_frame.h"

namespace {

std::optional<std::string> FileOf(PelObjectId id) {
    const auto file = [](const std::string& stem) { return "../data/image/ags/" + stem + ".AGS"; };
    switch (id) {
        case PelObjectId::StartButton: return file("TITLE_MENU_STARTGAME");
        case PelObjectId::BattleButton: return file("TITLE_MENU_BATTLE");
        case PelObjectId::AutoDemoButton: return file("TITLE_MENU_AUTODEMO");
        case PelObjectId::ExitButton: return file("TITLE_MENU_EXIT");
        case PelObjectId::ReturnButton: return file("AUTODEMO_RETURN");
        case PelObjectId::CancelButton: return file("AUTODEMO_MENU_CANCEL");
        case PelObjectId::QuitButton: return file("AUTODEMO_MENU_EXIT");
        case PelObjectId::TitlePicture: return file("TITLE_SCREEN");
        case PelObjectId::GamePicture: return file(IsSinglePlayerRun() ? "GAMEMODE_" : "GAMEMODE");
        case PelObjectId::AutoDemoPicture: return file("AUTODEMO");
        case PelObjectId::ResultPicture: return file("RESULT");
        case PelObjectId::WinPicture: return file("WIN");
        case PelObjectId::AutoDemoResultPicture: return file("AUTODEMO_RESULT");
        case PelObjectId::GameOverPicture: return file(IsSinglePlayerRun() ? "GAMEOVER_" : "GAMEOVER");
        case PelObjectId::ControlHelp: return file("KEY_INFO");
        case PelObjectId::LoadingBar: return file("LOADING");
        default: return std::nullopt;
    }
}

}  // namespace

int CPelObject::Load(PelObjectId id) {
    handle_ = gPelSpriteMng.Create(FileOf(id), id);
    if (HasSlot()) GetSlot()->owner = id;
    return handle_;
}

PelSpriteSlot* CPelObject::GetSlot() const {
    return HasSlot() ? &gPelSpriteMng.GetSlot(handle_) : nullptr;
}

void CPelObject::Show() {
    if (HasSlot()) gPelSpriteMng.Show(handle_, false);
}

void CPelObject::Hide() {
    if (HasSlot()) gPelSpriteMng.Hide(handle_, true);
}

void CPelObject::HideNow() {
    if (HasSlot()) gPelSpriteMng.Hide(handle_, false);
}

std::optional<platform::Point> CPelObject::FindMarker(std::string_view name) const {
    const AgsNode* marker = FindNode([name](const AgsNode& node) { return node.GetName() && node.GetName() == name; });
    if (!marker) return std::nullopt;

    // A node that has not been drawn yet reports the origin.
    const platform::Point corner{marker->GetDrawnRect().x, marker->GetDrawnRect().y};
    if (corner == platform::Point{}) return std::nullopt;
    return corner;
}
