#include "ui2d/screens/chat_window.h"

#include <algorithm>

#include "core/input/global_input.h"
#include "core/util/debug.h"
#include "game/command/global_chat.h"
#include "game/world/world_mng_client.h"
#include "ui2d/screens/window_layout.h"
#include "ui2d/strings/jor_string_util.h"

namespace {

using Part = CJorWindow::Part;

struct PartId {
    PartKind kind;
    int index;
};

constexpr PartId kFrame{PartKind::Frame, 0};
constexpr PartId kBackground{PartKind::View, 0};
constexpr PartId kLog{PartKind::View, 1};
constexpr PartId kInput{PartKind::EditBox, 0};
constexpr PartId kTopHandle{PartKind::Component, 0};
constexpr PartId kRightHandle{PartKind::Component, 1};
constexpr PartId kScrollUp{PartKind::Component, 2};
constexpr PartId kThumb{PartKind::Component, 3};
constexpr PartId kScrollDown{PartKind::Component, 4};

constexpr std::string_view kImage = "/../data/image/chat/chat_parts2.tga";
constexpr char16_t kHelpText[] =
    u"\x08\x04【説明】ＴＡＢキーでチャットウインドウのフォーカス切り替えが出来ます\x08\x04\n\n";

constexpr gfx::Color kClear{0, 0, 0, 0};
constexpr gfx::Color kWhite{1, 1, 1, 1};
constexpr gfx::Argb kTextColour = 0xFFFFFFFF;
constexpr int kLongestLine = 64;

// In percent.
constexpr int kFocusedAlpha = 80;
constexpr int kRestingAlpha = 50;
constexpr int kLogAlphaBonus = 20;

Part* PartOf(CJorWindow& window, PartId id) {
    return window.GetPart(id.kind, id.index);
}

/// One whose user value is its alpha.
Part* AddFadingPart(CJorWindow& window, PartId id, JorSize size, std::span<const JorImageRecord> images = {}) {
    Part* part = AddShownPart(window, id.kind, id.index, size, images);
    CJorWindow::SetDrawStyle(part, DrawStyle::ValueAlpha);
    return part;
}

void MakeControl(Part* part, ControlType type, Part* target) {
    CJorWindow::SetPartActive(part, true);
    CJorWindow::SetParentParts(part, target);
    CJorWindow::SetControlType(part, type);
}

void AddBackground(CJorWindow& window) {
    Part* part = AddFadingPart(window, kBackground, {});
    SetNinePatch(part, kImage, {{{0, 8}, {16, 8}, {40, 8}}}, {{{0, 8}, {16, 8}, {40, 8}}});
    window.AttachSplitMap(part, 0, 0, {0, 0, 0, 0});
}

void AddLog(CJorWindow& window) {
    Part* part = AddFadingPart(window, kLog, {});
    CJorWindow::SetFontColor(part, kTextColour, PartState::Normal);
    CJorWindow::SetClipText(part, true);
    CJorWindow::SetText(part, kHelpText);
    CJorWindow::SetPartActive(part, true);
    window.AttachSplitMap(part, 0, 0, {.top = 8, .bottom = 20, .left = 8, .right = 20});
}

void AddInputLine(CJorWindow& window, int windowWidth) {
    Part* part = AddFadingPart(window, kInput, {windowWidth - 32, 16});
    CJorWindow::SetColor(part, kClear);
    CJorWindow::SetUserValue(part, -1);
    CJorWindow::SetFontColor(part, kTextColour);
    CJorWindow::SetMaxLength(part, kLongestLine);
    CJorWindow::SetEditUserFlag(part, true);
    CJorWindow::SetClearOnCommit(part, true);
    CJorWindow::SetEditText(part, u"");
    window.AttachSplitMap(part, 0, 0, {.bottom = 4, .left = 8, .right = 42});
}

void AddScrollButton(CJorWindow& window, PartId id, ControlType type, int imageY, const JorSplitSides& sides) {
    const auto image = [imageY](int x) { return JorImageRecord{kImage, x, imageY, 11, 9}; };
    const std::array states = {image(55), image(79), image(55), image(67)};
    Part* part = AddFadingPart(window, id, {11, 12}, states);
    CJorWindow::SetPressMode(part, PressMode::Button);
    MakeControl(part, type, PartOf(window, kLog));
    window.AttachSplitMap(part, 0, 0, sides);
}

void AddScrollThumb(CJorWindow& window) {
    constexpr JorImageRecord kChips[] = {{kImage, 55, 84, 10, 6}, {kImage, 55, 91, 10, 8}, {kImage, 55, 100, 10, 6}};
    Part* part = AddFadingPart(window, kThumb, {11, 0});
    CJorWindow::SetTexMap(part, kChips, 1, 3, PartState::Normal, kWhite);
    MakeControl(part, ControlType::TextVerticalThumb, PartOf(window, kLog));
    CJorWindow::SetDragRange_Component_Slider(part, part->rect);
    window.AttachTrackSplitMap(part, 0, 0, {.top = 19, .bottom = 26, .right = 3});
}

void AddResizeHandle(CJorWindow& window, PartId id, JorSize least, const JorSplitSides& sides) {
    Part* part = AddShownPart(window, id.kind, id.index, {10, 10});
    MakeControl(part, ControlType::ResizeHandle, window.GetFrame());
    CJorWindow::SetMinSize(part, least.width, least.height);
    window.AttachSplitMap(part, 0, 0, sides);
}

}  // namespace

void BuildChatWindow(CJorWindowManager& manager, int id, JorSize size) {
    CJorWindow* window = manager.CreateWindow(id);
    if (!window) return;
    window->SetUserFlag(true);

    Part* frame = AddShownPart(*window, kFrame.kind, kFrame.index, size);
    CJorWindow::SetColor(frame, kClear);
    CJorWindow::SetPartActive(frame, true);

    AddBackground(*window);
    AddLog(*window);
    AddInputLine(*window, size.width);
    AddScrollButton(*window, kScrollUp, ControlType::TextScrollUp, 73, {.top = 7, .right = 3});
    AddScrollThumb(*window);
    AddScrollButton(*window, kScrollDown, ControlType::TextScrollDown, 63, {.bottom = 11, .right = 3});
    AddResizeHandle(*window, kTopHandle, {Part::kNoLimit, 64}, {.top = -6, .left = 0, .right = 0});
    AddResizeHandle(*window, kRightHandle, {150, Part::kNoLimit}, {.top = 0, .bottom = 16, .right = -6});
}

void ChatWindow::Update(CJorWindow* background, CWorldMngClient& world) {
    UpdateFocus(background);
    Fade();
    // In a wider window the log wraps to fewer lines, and the first one shown may lie past its new end. The thumb's own
    // bound leaves a page of slack there, so the reader would look at an empty log; this one, without the slack, puts
    // the last lines back at the bottom.
    if (window_.HandleEvents(WEVENT_CHANGED, window_.GetFrame())) CJorWindow::Scroll(0, *PartOf(window_, kLog), {});
    if (window_.IsOpened() && HasFocus()) SendCommittedLine();
    if (const std::u16string received = world.TakeMessageLog(); !received.empty()) AppendToLog(received);
}

bool ChatWindow::HasFocus() const {
    return CJorWindow::IsEditBoxActive(PartOf(window_, kInput));
}

void ChatWindow::UpdateFocus(CJorWindow* background) {
    const bool held = std::ranges::any_of(std::array{kScrollUp, kThumb, kScrollDown, kLog}, [this](PartId id) {
        return window_.HandleEvents(WEVENT_HOLD, PartOf(window_, id));
    });
    const bool dismissed = (background && background->HandleEvents(WEVENT_CLICK, background->GetFrame())) ||
                           window_.HandleEvents(WEVENT_RUP, nullptr);

    if (IsKeyPressed(platform::key::kTab)) {
        SetFocus(!HasFocus() || held);
    } else if (held || dismissed) {
        SetFocus(held);
    }
}

void ChatWindow::SetFocus(bool focus) {
    // The focus stops all game commands, so a window that cannot be seen must not have it.
    focus = focus && window_.IsOpened();
    Part* input = PartOf(window_, kInput);
    CJorWindow::SetPartActive(input, focus);
    if (focus) window_.ActivateEditBox(input);
}

void ChatWindow::Fade() {
    const int before = CJorWindow::GetUserValue(PartOf(window_, kInput));
    const int alpha = HasFocus() ? std::min(before + 1, kFocusedAlpha) : std::max(before - 1, kRestingAlpha);
    for (const PartId id : {kInput, kBackground, kScrollUp, kThumb, kScrollDown}) {
        CJorWindow::SetUserValue(PartOf(window_, id), alpha);
    }
    CJorWindow::SetUserValue(PartOf(window_, kLog), alpha + kLogAlphaBonus);
}

void ChatWindow::SendCommittedLine() {
    JSTR::CJorString* committed = CJorWindow::GetCommittedString(PartOf(window_, kInput));
    const std::string line = committed->GetMbText();
    if (line.empty()) return;

    DebugTrace("チャンネルにチャットを配信します[%s]", line.c_str());
    SendGlobalChat(JSTR::MbToWide(line));
    committed->ReleaseIndex();
}

void ChatWindow::AppendToLog(std::u16string_view text) {
    constexpr int kLastDroppedLine = 8;

    Part* view = PartOf(window_, kLog);
    JSTR::CJorString& log = view->m_Text;
    while (log.GetLength() > kLongestLog) {
        const int length = log.GetLength();
        log.DropLines(kLastDroppedLine);
        if (log.GetLength() == length)
            log.AssignWide(log.View().substr(static_cast<std::size_t>(length - kLongestLog)));
    }
    log.Append(text);
    log.Append(u"\n");
    CJorWindow::ScrollTextToEnd(view);
}

std::u16string_view ChatWindow::Log() const {
    return PartOf(window_, kLog)->m_Text.View();
}
