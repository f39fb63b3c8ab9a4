#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "ui2d/window/jor_geometry.h"

/// What can be asked of a part (see CJorWindow::HandleEvents). Any code may also be posted.
///
/// Unless it says "anywhere", a live event needs the pointer to touch the part. All but those marked "even if
/// covered" also need that no window in front, and no earlier active part, is touched.
enum JorEventCode : int {
    WEVENT_HIT = 0,  ///< Even if covered.
    WEVENT_LUP = 1,  ///< These four happen anywhere, and need no part.
    WEVENT_RUP = 2,
    WEVENT_LDOWN = 3,
    WEVENT_RDOWN = 4,
    WEVENT_CHANGED = 5,  ///< Posted on the frame when a control resized, minimised or restored the window.
    WEVENT_CLICK = 6,    ///< The release that ends a press on the part.
    WEVENT_LDBLCLK = 7,
    WEVENT_RCLICK = 8,
    WEVENT_RDBLCLK = 9,
    WEVENT_RDOWN_ON = 10,
    WEVENT_RHOLD_ON = 11,  ///< Even if covered.
    WEVENT_RUP_ON = 12,    ///< Even if covered; gives the drag's distance.
    WEVENT_LDOWN_ON = 13,
    WEVENT_HOLD = 14,    ///< The left button went down on the part and is still down; even if covered.
    WEVENT_LUP_ON = 15,  ///< Even if covered; gives the drag's distance.
    WEVENT_MOVE_ON = 16,
    WEVENT_OVER = 17,
    WEVENT_CELL_CLICK = 18,  ///< These two give the cell of a list box.
    WEVENT_CELL_OVER = 19,
    WEVENT_KEY_HOLD = 20,    ///< Anywhere: Shift or Control is down, or something was typed lately.
    WEVENT_KEY_DOWN = 21,    ///< Anywhere: Shift or Control went down, or something was typed lately.
    WEVENT_USER_1 = 22,      ///< From here on, events are only ever posted.
    WEVENT_DRAG_START = 23,  ///< Sliders and thumbs post these three on themselves.
    WEVENT_DRAG = 24,
    WEVENT_DRAG_END = 25,
    WEVENT_RECV_NOTIFY = 26,  ///< The one code that has a message type.
    WEVENT_USER_2 = 27,
};

/// The details of an event; each code fills in only those that it knows.
struct JorEventDetails {
    int iRelX = 0, iRelY = 0;      ///< The cursor, from the part's top left.
    int iMouseX = 0, iMouseY = 0;  ///< The cursor on the screen.
    int iCellCol = 0, iCellRow = 0;
    int iDragX = 0, iDragY = 0;  ///< In client pixels.
    std::uint32_t dwModifier = 0;
    std::uint32_t uiMsgType = 0;
};

/// The details of an event, and a body of bytes that it owns.
class JORWND_WEVENT_DAT : public JorEventDetails {
public:
    JORWND_WEVENT_DAT() = default;
    JORWND_WEVENT_DAT(const JORWND_WEVENT_DAT&) = default;
    JORWND_WEVENT_DAT& operator=(JORWND_WEVENT_DAT&&) = default;
    /// Of a record without a body, only the message type is taken.
    JORWND_WEVENT_DAT& operator=(const JORWND_WEVENT_DAT& other);

    /// Replacing a body is a fatal stop.
    void SetBody(std::span<const std::uint8_t> bytes);
    std::span<const std::uint8_t> GetBody() const { return body_; }

    JorPoint Relative() const { return {iRelX, iRelY}; }

private:
    std::vector<std::uint8_t> body_;
};

/// Which posted events a question is about, and what becomes of the one that answers it.
struct JorEventSearch {
    static constexpr int kAllSlots = -1;

    bool peek = true;               ///< False takes the event out of the buffer.
    std::uint32_t messageType = 0;  ///< 0 for any.
    int slot = kAllSlots;
};

/// The events posted on one part. Each lasts for the rest of its frame and for the next.
class JorPeekBuffer {
public:
    static constexpr int kCapacity = 59;

    /// A full buffer drops the event, with a fatal stop.
    void Post(JorEventCode code, const JORWND_WEVENT_DAT* record);
    bool Receive(JorEventCode code, JORWND_WEVENT_DAT* out, const JorEventSearch& search);
    /// At the end of each frame.
    void Refresh();
    int Count() const { return iPeekNum; }

private:
    struct Slot {
        int frame = 0;
        JorEventCode code = WEVENT_HIT;
        JORWND_WEVENT_DAT record;
    };

    bool IsValid(JorEventCode code, const JORWND_WEVENT_DAT* out, const JorEventSearch& search) const;
    void Remove(int slot);

    int iEventFrame = 0;
    int iPeekNum = 0;
    std::array<Slot, kCapacity> m_Peek;
};
