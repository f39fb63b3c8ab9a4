#pragma once

#include <initializer_list>
#include <span>

#include "ui2d/text/text_options.h"
#include "ui2d/window/jor_component.h"
#include "ui2d/window/jor_edit_box.h"
#include "ui2d/window/jor_list_box.h"

class CJorFont;
class CJorWindowManager;

inline constexpr int JORWND_VIEW_INDEX_MAXSIZE = 150;
inline constexpr int JORWND_COMPONENT_INDEX_MAXSIZE = 130;
inline constexpr int JORWND_EDITBOX_MAXSIZE = 8;
inline constexpr int JORWND_LISTBOX_MAXSIZE = 5;

/// As a window id.
inline constexpr int kNoWindow = -1;

/// Where a window's frame goes when it opens; it is then pushed back into the view.
enum class OpenAction : unsigned {
    Origin = 0,
    InPlace = 1,
    AroundCursor = 2,
    BesideCursor = 3,
    Right = 4,
    Left = 5,
    Top = 6,
    Bottom = 7,
    TopLeft = 8,
    BottomLeft = 9,
    TopRight = 10,
    BottomRight = 11,
    Centre = 12,
    TopCentre = 13,
    BottomCentre = 14,
    RightOfCentre = 15,
    LeftOfCentre = 16,
};

/// What is scrolled, and whether it may go a page past its end.
struct ScrollMode {
    ScrollKind kind = ScrollKind::Text;
    ScrollAxis axis = ScrollAxis::Vertical;
    bool overscroll = false;
};

struct ListCell {
    int column = 0, row = 0;
};

/// A part in a row of a list box is drawn only by that list box.
enum class PartLayer : int { Window = 0, ListRow = 1 };

/// A group of parts that are placed, hit-tested and drawn together: one frame, and views, components, edit boxes
/// and list boxes. Main thread only.
///
/// A window calls no handlers: its owner asks HandleEvents every frame what happened to the parts.
/// An operation given a part that is null, not created or of the wrong kind is a fatal stop; it then changes nothing,
/// and a getter gives zero.
class CJorWindow {
public:
    using Part = CJORWND_PARTS_TAG;

    /// Hidden, closed, and without parts; see CJorWindowManager::CreateWindow.
    CJorWindow(CJorWindowManager& manager, int id);
    CJorWindow(const CJorWindow&) = delete;
    CJorWindow& operator=(const CJorWindow&) = delete;
    ~CJorWindow();

    // ---- The window as a whole (jor_window.cpp) ----

    int GetId() const { return iHWnd; }
    CJorWindowManager& GetManager() const { return *pManager; }

    /// Makes the window visible and open, placing it the first time and after every Close.
    void SetOpenAction(OpenAction action);
    void Close();
    /// Only an open window takes input.
    bool IsOpened() const { return bOpened; }
    void SetOpened(bool opened) { bOpened = opened; }
    bool IsVisible() const { return bVisible; }
    void SetVisible(bool visible) { bVisible = visible; }
    bool GetUserFlag() const { return bUserFlag; }
    void SetUserFlag(bool flag) { bUserFlag = flag; }

    /// A child is placed from its parent's screen position and stays in front of it. A loop is refused.
    void SetParentWindow(int id);
    int GetParentId() const { return iParent; }
    CJorWindow* GetParentWindow() const;

    void SetPosition(JorPoint position) { position_ = position; }
    JorPoint GetPosition() const { return position_; }
    /// The point of the screen from which the parts' rectangles count.
    JorPoint GetScreenPos() const;
    /// How far a top-level window keeps from the edges of the view, and to which of them it sticks.
    void SetMargins(const JorSides<int>& margins) { iMargin = margins; }
    void SetStick(const JorSides<bool>& edges) { bStick = edges; }
    void ClampToView();

    /// Leaves only the title bar with its buttons of a top-level window, and nothing of a child.
    void Minimise();
    void Restore();
    bool IsMinimised() const { return bMinimised; }

    // ---- Its parts (window_parts.cpp) ----

    /// The part starts hidden and inactive. `images` are those of its four states; `rows` is a list box's size.
    Part* CreateParts(PartKind kind, int index, std::span<const JorImageRecord> images = {}, int rows = 0);
    void DestroyPart(Part* part);
    void DestroyAllParts();
    /// Drops every link to a window that is about to be destroyed.
    void ForgetWindow(CJorWindow& other);

    /// Whether it is created or not; null, with a fatal stop, for an index out of range.
    Part* GetPart(PartKind kind, int index);
    CJORWND_VIEWRECT* GetView(int index);
    CJORWND_COMPONENT* GetComponent(int index);
    CJORWND_FRAMERECT* GetFrame() { return &m_Frame; }
    bool Owns(const Part& part) { return &PartAt(part.iPartsID, part.iIDOFS) == &part; }

    /// The first created part that passes the test, going through the kinds in the order given.
    Part* FindPart(std::initializer_list<PartKind> kinds, auto&& test);
    void ForEachPart(std::initializer_list<PartKind> kinds, auto&& visit);
    void ForEachPart(auto&& visit);
    void ForEachListBox(auto&& visit);

    // ---- Properties of parts (window_accessors.cpp) ----

    /// For a part of any kind: whether it is active.
    static bool IsEditBoxActive(const Part* part);
    static void SetPartActive(Part* part, bool active);
    static bool IsPartShown(const Part* part);
    static void SetPartShown(Part* part, bool shown);
    static const JorRect* GetPartRect(const Part* part);
    static void SetPartRect(Part* part, const JorRect& rect);
    static void SetFillView(Part* frame, bool fill);
    static void SetParentParts(Part* part, Part* parent);
    static void SetPressMode(Part* part, PressMode mode);
    static int GetUserValue(const Part* part);
    static void SetUserValue(Part* part, int value);
    /// For the created parts from `first` to `last`; nothing while the window is minimised.
    void SetUserValueRange(PartKind kind, int first, int last, int value);

    static DrawStyle GetDrawStyle(const Part* part);
    static void SetDrawStyle(Part* part, DrawStyle style);
    /// Also has the part's image drawn. A negative channel stays as it is.
    static void SetColor(Part* part, const gfx::Color& colour);
    /// `chips` go row by row; the colour is taken as by SetColor.
    static void SetTexMap(Part* part, std::span<const JorImageRecord> chips, int columns, int rows, PartState state,
                          const gfx::Color& colour);

    static void SetText(Part* part, const char16_t* text);
    static void SetTextMb(Part* part, const char* mbText);
    /// For one state, or else for all four.
    static void SetFontColor(Part* part, gfx::Argb colour, std::optional<PartState> state = std::nullopt);
    static void SetFontScale(Part* part, float scale);
    static void SetCenterH(Part* part, bool centre);
    static void SetCenterV(Part* part, bool centre);
    static void SetClipText(Part* part, bool clip);
    static int GetStartLine(const Part* part);
    static void SetStartLine(Part* part, int line);

    static void SetClearOnCommit(Part* editBox, bool clear);
    static void SetEditUserFlag(Part* editBox, bool flag);
    static void SetEditUserData(Part* editBox, int data);
    static int GetMaxLength(const Part* editBox);
    static void SetMaxLength(Part* editBox, int characters);
    static int GetCaret(const Part* editBox);
    static void SetCaret(Part* editBox, int position);
    /// Cut to the box's greatest length.
    static void SetEditText(Part* editBox, const char16_t* text);
    static void CopyEditTextMb(const Part* editBox, std::span<char> buffer);
    static JSTR::CJorString* GetCommittedString(Part* editBox);
    static const char16_t* GetCommittedText(const Part* editBox);
    /// Null hides the indicator.
    static void SetModeText(Part* editBox, const char16_t* text);
    static platform::KeyCode GetEditImeMode(const Part* editBox);

    static ControlType GetControlType(const Part* component);
    /// A piece of a scroll bar must be linked to its part first.
    static void SetControlType(Part* part, ControlType type);
    static int GetPCValue(const Part* component);
    static void SetMinSize(Part* resizeHandle, int width, int height);
    static void SetDragRange_Component_Slider(Part* component, const JorRect& track, int mode = 0);

    // ---- Layout (window_layout.cpp) ----

    void SetSplitMap(int columns, int rows) { splitMap_.Resize(columns, rows); }
    const JorSplitMap& GetSplitMap() const { return splitMap_; }
    /// Ties a part to sides of a cell of the split map, so that it follows the frame.
    void AttachSplitMap(Part* part, int column, int row, const JorSplitSides& sides, bool full = false);
    /// The same for the track of a slider or thumb.
    void AttachTrackSplitMap(Part* component, int column, int row, const JorSplitSides& sides, bool full = false);
    void ApplySplitMap(Part& part);
    /// ApplySplitMap, if the part is attached and the window has a frame.
    void FollowFrame(Part& part);
    void ApplyTrackSplitMap(CJORWND_COMPONENT& component);

    void LayoutParts();
    void LayoutPart(Part& part);
    void FrameMoveLayout();
    /// If the part is linked to a pull-down or a list box of the parent window, the OpenDir bits that follow from
    /// that, and else 0. For a pull-down it also moves the window.
    unsigned PlaceAsPopup(const Part& part);
    /// Moves the window above or below a part of its parent, whichever way there is more room.
    unsigned PlaceBesidePart(const CJorWindow& parent, const Part& anchor);

    // ---- Events (window_events.cpp) ----

    /// Whether the event was posted on the part, or is happening to it in this frame.
    bool HandleEvents(JorEventCode code, Part* part, JORWND_WEVENT_DAT* out = nullptr,
                      const JorEventSearch& search = {});
    void PostPeekEvent(JorEventCode code, Part* part, const JORWND_WEVENT_DAT* record = nullptr);
    void RefreshEvents();

    /// Where the part is on the screen.
    JorRect GetScreenRect(const Part& part) const;
    bool HitTestPart(const Part& part, const JorPointer& pointer) const;
    /// The foremost active part that is touched; null for none.
    Part* FindPartAt(const JorPointer& pointer);
    bool IsPartCovered(const Part& part, const JorPointer& pointer);

    /// The input step of a frame.
    void FrameMoveParts();
    void FrameMovePart(Part& part);
    void ClearClicks();

    // ---- Edit boxes (window_edit_box.cpp) ----

    /// Gives the box the focus, and the line editor with it.
    void ActivateEditBox(Part* editBox);
    static void CommitEditText(Part* editBox, const char16_t* text);
    void UpdateEditBox(CJORWND_EDITBOX& box);

    // ---- Controls (window_controls.cpp, window_slider.cpp, window_scrolling.cpp) ----

    void UpdateComponent(CJORWND_COMPONENT& component, bool active);

    /// As the value or an end of the range of SetSliderValue.
    static constexpr int kUnchanged = -1;
    /// Sets the value, brought within the range, plus `add`, which may take it past an end; moves the knob there.
    static void SetSliderValue(Part* part, int value, int minimum, int maximum, int add = 0);
    /// Pushes the knob into its track; `updateValue` then takes a slider's value from its place.
    static void MoveKnob(CJORWND_COMPONENT& knob, bool updateValue);

    /// By lines, rows or columns, as far as there is something to show.
    static void Scroll(int step, Part& part, const ScrollMode& mode);
    static void ScrollTextToEnd(Part* part);
    static bool IsScrollNeeded(const Part& part, const ScrollMode& mode);
    void UpdateScrollStatus();
    /// Sizes and places a thumb by what its target shows.
    static void PlaceThumb(CJORWND_COMPONENT& thumb, const Part& target, const ScrollMode& mode);
    /// The same for every frame, or with `fromDrag` the reverse: the target follows the thumb.
    static void UpdateThumb(CJORWND_COMPONENT& thumb, Part& target, const ScrollMode& mode, bool fromDrag,
                            bool keepPlace);

    // ---- List boxes (window_list_box.cpp, window_list_menu.cpp) ----

    /// The later entries move down, and the last one's text and parts are dropped.
    static void InsertListRow(Part* listBox, const char16_t* text, int row);
    /// The later entries move up, and the last one is left empty.
    static void DeleteListRow(Part* listBox, int row);
    static void AttachListRowPart(Part* listBox, Part* child, int row, bool detach = false);
    /// The rows before the first empty one.
    static int CountListBoxRows(const Part* listBox);
    static int GetListBoxRowHeight(const Part* listBox);

    static constexpr int kAllRows = -1;
    static RowStyle GetListRowStyle(const Part* listBox, int row);
    static void SetListRowStyle(Part* listBox, int row, RowStyle style);
    static int GetListFirstRow(const Part* listBox);
    static void SetListFirstRow(Part* listBox, int row);
    static int GetListFirstColumn(const Part* listBox);
    static void SetListFirstColumn(Part* listBox, int column);
    static int GetListColumns(const Part* listBox);
    /// Gives the list a column for each width.
    static void SetCellPixelW_Listbox(Part* listBox, std::span<const int> widths);
    static bool IsListSelectable(const Part* listBox);
    static SelectMode GetListSelectMode(const Part* listBox);
    /// Also makes the list selectable.
    static void SetListSelectMode(Part* listBox, SelectMode mode);
    static JorListBody* GetListBoxBody(Part* listBox);

    /// The cell with a text at a point that counts from the list box's top left.
    static std::optional<ListCell> HitListBoxCell(const Part* listBox, JorPoint point);
    /// The size that the texts up to the first empty one take.
    static JorSize MeasureListBox(const Part* listBox, float scale, const TextOptions& layout);
    void UpdateListBoxInput(CJORWND_LISTBOX& list);

    /// Sizes the frame to a list box that has row windows.
    void FitToListBox();
    /// Puts the row windows on the side that the OpenDir bits name; with 0, on the same side as before.
    void PlaceListChildWindows(CJORWND_LISTBOX& list, unsigned direction);
    /// These two close the whole cascade.
    static void CloseRowChildWindows(CJORWND_LISTBOX& list);
    void CloseListChildWindows();

    // ---- Drawing, which only queues (window_images.cpp, window_text.cpp) ----

    bool IsPartDrawable(const Part& part) const;
    PartState GetPartState(Part& part);
    void DrawImages();
    /// `origin` is the point of the screen from which the part's rectangle counts.
    void DrawPart(Part& part, JorPoint origin, PartLayer layer);
    void DrawListBoxCells(CJORWND_LISTBOX& list);
    void DrawPartText(CJorFont& font, Part& part, JorPoint origin, PartLayer layer);

    /// The advance of a full-width character and the height of a line, with the part's scale and spacing.
    static JorSize GetCharCellSize(const Part& part);
    /// The line breaks in the part's text, those made by wrapping included.
    static int CountPartTextLines(const Part& part);

private:
    static constexpr int kNoSlot = -1;

    /// Which slot of one of the manager's pools each index stands for.
    template <int Size>
    struct SlotTable {
        SlotTable() { slots.fill(kNoSlot); }
        void Set(int index, int slot);

        std::array<int, Size> slots;
        int count = 0;  ///< No index from here on has a slot.
    };

    int PartCount(PartKind kind) const;
    Part& PartAt(PartKind kind, int index);
    bool ClaimPoolSlot(PartKind kind, int index);
    void ReturnPoolSlot(const Part& part);

    /// The top-level window above this one; null when this is one.
    CJorWindow* GetTopAncestor() const;
    bool IsDrawn() const;
    JorPoint OpeningPlace(OpenAction action) const;
    void MoveFrameIntoView(JorPoint framePlace);

    CJorWindowManager* pManager;
    int iHWnd;
    int iParent = kNoWindow;
    bool bVisible = false;
    bool bOpened = false;
    bool bNeedPlacement = true;
    bool bMinimised = false;
    bool bUserFlag = false;
    JorPoint position_;  ///< From the parent's screen position.
    JorSides<int> iMargin;
    JorSides<bool> bStick;
    JorSplitMap splitMap_;

    CJORWND_FRAMERECT m_Frame;
    SlotTable<JORWND_VIEW_INDEX_MAXSIZE> m_iView;
    SlotTable<JORWND_COMPONENT_INDEX_MAXSIZE> m_iComponent;
    std::array<CJORWND_EDITBOX, JORWND_EDITBOX_MAXSIZE> m_EditBox;
    std::array<CJORWND_LISTBOX, JORWND_LISTBOX_MAXSIZE> m_ListBox;
};

/// Queues all texts of a visible window. Nothing without a font.
void DrawWindowText(CJorFont* font, CJorWindow& window);

CJORWND_PARTS_TAG* CJorWindow::FindPart(std::initializer_list<PartKind> kinds, auto&& test) {
    for (const PartKind kind : kinds) {
        for (int index = 0; index < PartCount(kind); ++index) {
            Part& part = PartAt(kind, index);
            if (part.bCreated && test(part)) return &part;
        }
    }
    return nullptr;
}

void CJorWindow::ForEachPart(std::initializer_list<PartKind> kinds, auto&& visit) {
    FindPart(kinds, [&](Part& part) {
        visit(part);
        return false;
    });
}

void CJorWindow::ForEachPart(auto&& visit) {
    ForEachPart({PartKind::Frame, PartKind::View, PartKind::Component, PartKind::EditBox, PartKind::ListBox}, visit);
}

void CJorWindow::ForEachListBox(auto&& visit) {
    for (CJORWND_LISTBOX& list : m_ListBox) {
        if (list.bCreated) visit(list);
    }
}
