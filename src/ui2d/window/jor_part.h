#pragma once

#include <array>
#include <optional>

#include "ui2d/strings/jor_string.h"
#include "ui2d/window/jor_event.h"
#include "ui2d/window/jor_image.h"
#include "ui2d/window/jor_split_map.h"

enum class PartKind : int { Frame = 0, Component = 1, View = 2, EditBox = 3, ListBox = 4 };

/// Chooses a part's image and text colour.
enum class PartState : int { Normal = 0, Held = 1, Inactive = 2, Over = 3 };
inline constexpr int kPartStateCount = 4;

template <typename T>
struct ByPartState : std::array<T, kPartStateCount> {
    using std::array<T, kPartStateCount>::operator[];
    T& operator[](PartState state) { return (*this)[static_cast<std::size_t>(state)]; }
    const T& operator[](PartState state) const { return (*this)[static_cast<std::size_t>(state)]; }
};

enum class DrawStyle : int {
    Plain = 0,
    Pressed = 1,          ///< The image sinks while held, and darkens under the cursor.
    BrightHover = 2,      ///< The image brightens under the cursor.
    ValueBrightness = 3,  ///< The user value is the brightness of image and text, in percent.
    ValueAlpha = 4,       ///< The user value is the alpha of image and text, in percent.
};

/// In any mode but None a positive user value counts down to 0, one a frame. In the two named here, a component's
/// user value also becomes kPressedValue at a press and 0 at the release.
enum class PressMode : int { None = 0, Button = 1, Tab = 2 };
inline constexpr int kPressedValue = -1;

enum class ScrollKind : int { None = 0, Text = 1, List = 2 };
enum class ScrollAxis : int { Vertical = 0, Horizontal = 1 };

/// One way in which a part is scrolled by its scroll bars.
struct ScrollStatus {
    ScrollKind kind = ScrollKind::None;
    ScrollAxis axis = ScrollAxis::Vertical;
    bool needed = false;  ///< While it is not, the bars are hidden.
};

/// What all parts of a window have: a rectangle, a look for each state, a text, and events.
///
/// Parts are made by CJorWindow::CreateParts and worked on through their window.
class CJORWND_PARTS_TAG {
public:
    /// As the width or height of the text box.
    static constexpr int kNoLimit = -1, kOwnSize = -2;

    virtual ~CJORWND_PARTS_TAG() = default;

    bool ReceiveEvent(JorEventCode code, JORWND_WEVENT_DAT* out = nullptr, const JorEventSearch& search = {}) {
        return events.Receive(code, out, search);
    }

    /// Neither changes a flag that is locked.
    void SetActive(bool active) { bActive = bActiveLock ? bActive : active; }
    void SetShown(bool shown) { bShown = bShownLock ? bShown : shown; }

    PartKind iPartsID;
    int iIDOFS = 0;  ///< The index within its kind.
    bool bCreated = false;

    bool bInCell = false;        ///< It belongs to a row of a list box, which draws it.
    bool bDrawnInCell = false;   ///< That row was on the screen in the latest draw,
    int iCellX = 0, iCellY = 0;  ///< with its cell here in the window.

    bool bActive = false;  ///< It takes input; an edit box has the focus.
    bool bShown = false;
    bool bActiveLock = false, bShownLock = false;

    JorRect rect;  ///< From the window's screen position.
    JorSplitAttachment split;
    bool bFillView = false;   ///< Of a frame: it covers the whole view.
    bool bFitToText = false;  ///< The layout sizes it to its text.

    /// What a minimised window will give back to it.
    std::optional<bool> bActiveBackup, bShownBackup;
    std::optional<JorRect> rectBackup;

    bool bDrawImage = false;
    bool bStretchImage = true;  ///< State images take the part's size, not their own.
    float fAngle = 0.0f;        ///< Of the state images, in radians.
    gfx::Color fColor;
    ByPartState<JorImage> m_Image;
    ByPartState<JorTexMap> m_TexMap;  ///< With one for the normal state, they are drawn in place of the images.
    DrawStyle iDrawStyle = DrawStyle::Plain;

    JSTR::CJorString m_Text;
    ByPartState<gfx::Argb> dwFontColor{{0xFFFFFFFF, 0xFFFFFFFF, 0xFF2D5AAA, 0xFFFFFFFF}};
    float fFontScale = 1.0f;
    int iTextBoxW = kNoLimit, iTextBoxH = kNoLimit;
    int iCharSpace = 0, iLineSpace = 0;
    int iTextOfsX = 0, iTextOfsY = 0;
    bool bCenterH = false, bCenterV = false;
    bool bClipText = false;

    int iStartLine = 0, iStartColumn = 0;  ///< The first line and column of the text that are shown.
    bool bOverscroll = false;              ///< Scrolling may go one page past the end.
    int StatusNum = 0;
    std::array<ScrollStatus, 4> status;  ///< Room for both kinds along both axes.
    /// Of a scroll-bar component: how it scrolls its linked part.
    ScrollKind iScrollKind = ScrollKind::None;
    ScrollAxis iScrollAxis = ScrollAxis::Vertical;

    JorPeekBuffer events;
    bool bArmed = false;    ///< The left button went down on it, and has not been let go over it since.
    bool bHeld = false;     ///< Armed, and the button is down.
    bool bClicked = false;  ///< Disarmed in this frame.
    PressMode iPressMode = PressMode::None;
    int iUserValue = 0;

    /// The linked part: what a control scrolls, resizes or writes its value to, or what a popup opens beside.
    CJORWND_PARTS_TAG* pParentParts = nullptr;

protected:
    explicit CJORWND_PARTS_TAG(PartKind kind) : iPartsID(kind) {}
    CJORWND_PARTS_TAG(CJORWND_PARTS_TAG&&) = default;
    CJORWND_PARTS_TAG& operator=(CJORWND_PARTS_TAG&&) = default;
};

/// A window's outline and background.
class CJORWND_FRAMERECT final : public CJORWND_PARTS_TAG {
public:
    CJORWND_FRAMERECT() : CJORWND_PARTS_TAG(PartKind::Frame) {}
};

/// An area of text that wraps at its edge.
class CJORWND_VIEWRECT final : public CJORWND_PARTS_TAG {
public:
    CJORWND_VIEWRECT() : CJORWND_PARTS_TAG(PartKind::View) {
        iTextBoxW = iTextBoxH = kOwnSize;
        bOverscroll = true;
    }
};
