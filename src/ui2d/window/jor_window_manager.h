#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "ui2d/window/jor_window.h"

inline constexpr int JORWND_WINDOW_MAXSIZE = 123;
inline constexpr int JORWND_VIEW_ALL_MAXSIZE = 100;
inline constexpr int JORWND_COMPONENT_ALL_MAXSIZE = 200;
inline constexpr int JORWND_LISTBUF_SIZEMAX = 2500;

enum class PriorityMove : int { ToFront = 0, ToBack = 1, Stay = 2 };

/// The root of the window kit: owns the windows, keeps them in order from front to back, and lends them views,
/// components and list entries out of fixed pools. Main thread only. Too large for the stack.
///
/// A frame is: poll the input, Update, the owners' questions (CJorWindow::HandleEvents), FrameMoveWindows,
/// DrawBalloons. Passing a limit is a fatal stop.
class CJorWindowManager {
public:
    struct PressTarget {
        CJorWindow* window;
        CJORWND_PARTS_TAG* part;
    };

    CJorWindowManager();
    CJorWindowManager(const CJorWindowManager&) = delete;
    CJorWindowManager& operator=(const CJorWindowManager&) = delete;
    ~CJorWindowManager();

    /// The caller chooses the id; lower ids start further in front. Null when it is out of range or in use.
    CJorWindow* CreateWindow(int id);
    bool DestroyWindow(int id);
    /// Null for kNoWindow and for an id without a window.
    CJorWindow* GetWindow(int id) const;

    /// Input, controls and layout of all windows.
    void Update();
    /// Ages the posted events.
    void FrameMoveWindows();
    /// Queues the images and texts of all windows, from back to front.
    void DrawBalloons();
    /// For after a change of the view's size. Windows follow that in every draw, so there is nothing to do.
    void TraceWindows() {}

    /// Window ids from front to back, with kNoWindow in the empty slots.
    std::span<const int> GetPriorityList() const { return m_iPriority; }
    void MoveInPriority(CJorWindow& window, PriorityMove move);
    /// Puts all descendants directly in front of their parents, the lowest id foremost.
    void RaiseChildren(CJorWindow& window);
    CJorWindow& GetRootWindow(CJorWindow& window) const;
    void CloseChildWindows(const CJorWindow& window);

    void SetAllEditBoxesFocus(bool focus);
    /// Keeps the input method off while no edit box has the focus.
    void KeepTextInputState();

    /// Whether the pointer touches the frame of a window in front of window `id`.
    bool IsPointCovered(const JorPointer& pointer, int id) const;
    /// The foremost part under the pointer to which the event is happening.
    std::optional<PressTarget> FindPressTarget(JorEventCode code, JORWND_WEVENT_DAT* out = nullptr);

    static void DrawTextureWindowMap(const JorTexMap& map, const JorRect& screenRect, const JorTint& tint);

    // The pools, for the windows. A full pool gives the slot -1, which stands for a part that is never created.

    int AllocView();
    int AllocComponent();
    void FreeView(int slot) { bViewUsed[static_cast<std::size_t>(slot)] = false; }
    void FreeComponent(int slot) { bComponentUsed[static_cast<std::size_t>(slot)] = false; }
    CJORWND_VIEWRECT& ViewAt(int slot) { return slot < 0 ? m_NullView : m_View[static_cast<std::size_t>(slot)]; }
    CJORWND_COMPONENT& ComponentAt(int slot) {
        return slot < 0 ? m_NullComponent : m_Component[static_cast<std::size_t>(slot)];
    }
    /// Entries are never given back. Empty when there are too few left.
    std::span<JorListEntry> AllocListEntries(int count);

    /// The draw switch.
    bool bEnable = false;

private:
    /// Visits every window once, in the order of the moment of the call.
    void ForEachWindow(auto&& visit);
    void DropFocusOnPress();
    void LayoutByDepth();

    std::array<std::unique_ptr<CJorWindow>, JORWND_WINDOW_MAXSIZE> m_pWindow;
    std::array<int, JORWND_WINDOW_MAXSIZE> m_iPriority;

    std::array<bool, JORWND_VIEW_ALL_MAXSIZE> bViewUsed{};
    std::array<CJORWND_VIEWRECT, JORWND_VIEW_ALL_MAXSIZE> m_View;
    CJORWND_VIEWRECT m_NullView;
    std::array<bool, JORWND_COMPONENT_ALL_MAXSIZE> bComponentUsed{};
    std::array<CJORWND_COMPONENT, JORWND_COMPONENT_ALL_MAXSIZE> m_Component;
    CJORWND_COMPONENT m_NullComponent;
    int iListBufUsed = 0;
    std::array<JorListEntry, JORWND_LISTBUF_SIZEMAX> m_ListBuf;
};
