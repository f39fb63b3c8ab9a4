#pragma once

#include "ui2d/window/jor_part.h"

class CJorWindow;

/// What a component does. "Its part" is the one that SetParentParts has linked it to.
enum class ControlType : int {
    Plain = 0,
    SheetTab = 2,  ///< Keeps a child window open while its user value is kPressedValue.
    PullDown = 3,  ///< A click opens or closes a child window.
    StepUp = 4,    ///< These two change the value of their part, a slider.
    StepDown = 5,
    TextScrollUp = 6,
    TextScrollDown = 7,
    TextScrollRight = 8,  ///< Text does not scroll sideways, so types 8, 9 and 11 move nothing.
    TextScrollLeft = 9,
    TextVerticalThumb = 10,
    TextHorizontalThumb = 11,
    ListScrollUp = 12,
    ListScrollDown = 13,
    ListScrollRight = 14,
    ListScrollLeft = 15,
    ListVerticalThumb = 16,
    ListHorizontalThumb = 17,
    Slider = 18,        ///< Writes its value into the text of its part.
    ValueDisplay = 19,  ///< Shows `iPCValue`.
    CloseButton = 20,
    MinimiseButton = 21,
    ResizeHandle = 22,  ///< Drags those sides of its part, the frame, that it is itself attached to.
    TitleBar = 23,
    RowDragHandle = 24,
};

/// The way that a slider's knob goes as the value grows.
enum class SliderDirection : int { Up = 0, Right = 1, Down = 2, Left = 3 };

/// A part that behaves as its control type says.
class CJORWND_COMPONENT final : public CJORWND_PARTS_TAG {
public:
    CJORWND_COMPONENT() : CJORWND_PARTS_TAG(PartKind::Component) {}

    ControlType iControlType = ControlType::Plain;
    int iPCValue = 0;
    int iStep = 0;

    // Sliders and thumbs.
    SliderDirection iDirection = SliderDirection::Up;
    int iValue = 0, iMin = 0, iMax = 0;
    JorRect trackRect;  ///< From the window's screen position.
    JorSplitAttachment trackSplit;
    int iDragMode = 0;  ///< Kept for the owner.
    bool bDragging = false;
    JorPoint dragStart, dragNow;  ///< The cursor from the component's top left, at the press and now.
    JorRect knobStart;            ///< The component's rectangle at the press.

    // The bar that fills a slider's track up to the knob.
    bool bGauge = false;
    bool bGaugeShown = true;
    gfx::Color fGaugeColor;
    float fGaugeWidth = 0.0f;  ///< As a share of the track's breadth.

    // Sheet tabs and pull-downs.
    CJorWindow* pSheetWindow = nullptr;
    CJorWindow* pPullDownWindow = nullptr;
    bool bCloseOnRightUp = true;

    // Resize handles, title bars and row drag handles, which show an outline until the button is let go.
    bool bMoving = false;
    JorPoint moveStart, moveNow;             ///< The cursor from the component's top left, at the press and now.
    JorRect moveRect;                        ///< The outline.
    int iMinW = kNoLimit, iMinH = kNoLimit;  ///< A handle resizes only along the axes that have a least size.
    int iDragListFrom = 0, iDragListTo = 0;
};
