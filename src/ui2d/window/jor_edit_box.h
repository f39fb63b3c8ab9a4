#pragma once

#include "platform/window/keys.h"
#include "ui2d/window/jor_part.h"

/// A place to type. While it has the focus (`bActive`), its text follows the input object's line editor.
class CJORWND_EDITBOX final : public CJORWND_PARTS_TAG {
public:
    CJORWND_EDITBOX() : CJORWND_PARTS_TAG(PartKind::EditBox) {}

    bool bPassword = false;
    bool bMultiLine = false;
    bool bClearOnCommit = true;
    int iMaxLength = kNoLimit;     ///< In characters.
    int iCaret = 0;                ///< In bytes of code page 932, as the editor counts.
    JSTR::CJorString m_Committed;  ///< The text at the latest Enter.

    /// The key that opens the input method when the box gets the focus.
    platform::KeyCode imeStartKey = platform::key::kNone;
    bool bModeText = true;
    JSTR::CJorString m_ModeText;  ///< The input method's mode, shown to the right of the box.

    /// Kept for the owner.
    int iEditUserData = 0;
    bool bEditUserFlag = false;
};
