#include "core/input/win_global_input.h"

#include "core/view/view_scale.h"

#include <memory>
#include <utility>

using namespace platform;

namespace {

constexpr int kFirstRepeatDelay = 8;
constexpr int kRepeatDelay = 2;
constexpr int kInsideMargin = 2;

std::unique_ptr<WinGlobalInput> gInput;

Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

bool RepeatPulse(bool down, bool pressed, int& updatesLeft) {
    if (!pressed && updatesLeft-- > 0) return false;
    updatesLeft = pressed ? kFirstRepeatDelay : kRepeatDelay;
    return down;
}

}  // namespace

void WinGlobalInput::Tell(auto message, auto... arguments) const {
    if (listener_) (listener_->*message)(arguments...);
}

void WinGlobalInput::TellPoint(void (InputListener::*message)(int, int), platform::Point position) const {
    const auto [x, y] = ClientToVirtual(position);
    Tell(message, x, y);
}

void WinGlobalInput::HandleEvent(const WindowEvent& event) {
    std::visit(Overloaded{
                   [this](const KeyPressed& press) {
                       OnKeyDown(press.key);
                       Tell(&InputListener::OnKeyDown, press.key);
                   },
                   [this](const CharTyped& typed) {
                       OnChar(typed.character);
                       const bool isLineBreak = typed.character == u'\r' || typed.character == u'\n';
                       if (!isLineBreak || !IsMultiline()) Tell(&InputListener::OnChar, typed.character);
                   },
                   [this](const KeyReleased& release) { OnKeyUp(release.key); },
                   [this](const CompositionChanged&) { OnImeComposition(); },
                   [this](const TextCommitted& commit) { CommitResult(commit.text); },
                   [this](const FocusChanged& change) {
                       if (!change.focused) ForgetHeld();
                   },
                   [this](const MenuOpened&) { ForgetHeld(); },
                   [this](const ButtonChanged& change) { OnButton(change); },
                   [this](const WheelTurned& turn) { mouse_.wheel += turn.delta; },
                   [this](const PointerMoved& move) { TellPoint(&InputListener::OnPointerMove, move.position); },
                   [](const auto&) {},
               },
               event);
}

void WinGlobalInput::OnButton(const ButtonChanged& change) {
    if (change.button == MouseButton::Middle) return;
    const bool isLeft = change.button == MouseButton::Left;
    ButtonEvents& button = isLeft ? mouse_.left : mouse_.right;
    switch (change.action) {
        case ButtonAction::Press: OnButtonDown(button, change.position); break;
        case ButtonAction::DoubleClick: button.doubleClicked = true; break;
        case ButtonAction::Release:
            OnButtonUp(button, change.position);
            if (isLeft) TellPoint(&InputListener::OnClick, change.position);
            break;
    }
}

void WinGlobalInput::OnButtonDown(ButtonEvents& button, Point position) {
    MainWindow().CapturePointer(true);
    button.held = true;
    const bool releaseNotYetSeen = button.phase == Phase::Tapped || button.phase == Phase::LetGo;
    if (releaseNotYetSeen) return;
    button.phase = Phase::WentDown;
    mouse_.pressPoint = position;
}

void WinGlobalInput::OnButtonUp(ButtonEvents& button, Point position) {
    button.held = false;
    if (!mouse_.left.held && !mouse_.right.held) MainWindow().CapturePointer(false);
    button.phase = button.phase == Phase::WentDown ? Phase::Tapped : Phase::LetGo;
    mouse_.releasePoint = position;
}

void WinGlobalInput::ForgetHeld() {
    ForgetShift();
    mouse_.left = mouse_.right = {};
    MainWindow().CapturePointer(false);
}

void WinGlobalInput::ClearEvents() {
    mouse_ = {};
    updatesUntilRepeat_ = {};
}

void WinGlobalInput::UpdateKeyboard() {
    const KeyTable& keys = MainWindow().Keys();
    for (std::size_t code = 0; code < keys.size(); ++code) {
        const bool down = keys[code];
        const bool was = m_Status.keyFlags[code] & KeyFlag::kDown;
        std::uint8_t flags = 0;
        if (down) flags |= KeyFlag::kDown;
        if (was) flags |= KeyFlag::kWasDown;
        if (down != was) flags |= KeyFlag::kChanged | (down ? KeyFlag::kPressed : KeyFlag::kReleased);
        if (RepeatPulse(down, down && !was, updatesUntilRepeat_[code])) flags |= KeyFlag::kRepeat;
        m_Status.keyFlags[code] = flags;
    }
    m_Status.iKeyButton = CurrentKeyButton();
}

int WinGlobalInput::CurrentKeyButton() const {
    if (HadTextInput()) return static_cast<std::int8_t>(LastKey());
    if (MainWindow().Keys()[key::kShift]) return key::kShift;
    return MainWindow().Keys()[key::kControl] ? key::kControl : key::kNone;
}

// A click is reported where it happened, not where the pointer has got to since.
void WinGlobalInput::UpdateCursor() {
    Point& cursor = m_Status.cursor;
    switch (mouse_.left.phase) {
        case Phase::WentDown:
        case Phase::Tapped: cursor = mouse_.pressPoint; break;
        case Phase::LetGo: cursor = mouse_.releasePoint; break;
        default: cursor = MainWindow().PointerPosition(); break;
    }
    const Extent size = MainWindow().ClientSize();
    m_Status.cursorInside = cursor.x >= -kInsideMargin && cursor.x <= size.width + kInsideMargin &&
                            cursor.y >= -kInsideMargin && cursor.y <= size.height + kInsideMargin;
}

void WinGlobalInput::UpdateMouse() {
    UpdateButton(m_Status.left, mouse_.left);
    UpdateButton(m_Status.right, mouse_.right);
    m_Status.cursorMove = m_Status.cursor - PreviousStatus().cursor;
    m_Status.wheel = mouse_.wheel;
    m_Status.wheelMove = mouse_.wheel - PreviousStatus().wheel;
}

void WinGlobalInput::UpdateButton(ButtonStatus& status, ButtonEvents& events) const {
    const bool wasDown = status.down;
    const bool stillDown = events.phase == Phase::WentDown || events.phase == Phase::Held;
    status.down = stillDown || events.phase == Phase::Tapped;
    status.dragEnded = wasDown && !status.down;
    status.doubleClick = std::exchange(events.doubleClicked, false);
    if (status.down && !wasDown) status.dragStart = m_Status.cursor;
    if (status.down || status.dragEnded) status.dragDelta = m_Status.cursor - status.dragStart;
    events.phase = stillDown ? Phase::Held : Phase::Up;
}

void CreateGlobalInput(Window& window) {
    gInput = std::make_unique<WinGlobalInput>(window);
}

void DestroyGlobalInput() {
    gInput.reset();
}

WinGlobalInput* GetWinGlobalInput() {
    return gInput.get();
}

GlobalInput* GetGlobalInput() {
    return gInput.get();
}
