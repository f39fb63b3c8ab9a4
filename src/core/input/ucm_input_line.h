#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/keys.h"

/// The program's one line of text entry. Whichever edit box has the focus sets it up and reads it.
///
/// The text is code page 932. Positions are in bytes, and the cursor always stands on the start of a character;
/// lengths and columns are in characters. What happened between two frames shows during exactly the second.
class UcmInputLine {
public:
    static constexpr int kNoLimit = -1;

    struct LineColumn {
        int column = 0;
        int line = 0;
        friend bool operator==(const LineColumn&, const LineColumn&) = default;
    };

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    void ClearText() { SetText({}); }
    /// Keeps a copy of the text, which stays as it is until the next snapshot.
    const std::string& SnapshotText() { return savedText_ = text_; }

    int GetCursor() const { return static_cast<int>(cursor_); }
    void SetCursor(int position);
    LineColumn GetLineColumn(int position) const;
    /// Stops at the end of a line that is too short. False, with the cursor unmoved, when the text ends first.
    bool SetCursorLineColumn(int column, int line);

    /// 0 at first, so that nothing can be typed until an edit box allows it.
    int GetMaxLength() const { return maxLength_; }
    void SetMaxLength(int characters) { maxLength_ = characters; }
    bool IsMultiline() const { return multiline_; }
    void SetMultiline(bool multiline) { multiline_ = multiline; }

    /// The characters that begin before `byteLimit`.
    static int CountChars(std::string_view text, int byteLimit = kNoLimit);
    int CountTextChars(int byteLimit = kNoLimit) const { return CountChars(text_, byteLimit); }
    static bool IsSingleByteText(std::string_view text);
    static bool IsDoubleByteText(std::string_view text);
    static bool IsFullWidthKatakana(std::string_view text);

    bool HadTextInput() const { return shown_.textInput; }
    bool HadKeyUp() const { return shown_.keyUp; }
    bool WasEnterPressed() const { return shown_.enter; }
    bool WasUpPressed() const { return shown_.up; }
    /// The frame's first ten key events in order, a release as 0.
    int GetKeyCount() const { return static_cast<int>(shown_.keys.size()); }
    platform::KeyCode GetKey(int index) const;
    /// Frames since the last input, counting up to `kQuietFrames` and staying there.
    int GetInputActivity() const { return idleFrames_; }
    /// Something was typed within the last `kQuietFrames` frames.
    bool HasRecentInput() const { return idleFrames_ < kQuietFrames; }

    static constexpr int kQuietFrames = 20;

protected:
    void BeginTextFrame();
    void CountIdleFrames();
    platform::KeyCode LastKey() const { return lastKey_; }

    void OnKeyDown(platform::KeyCode key);
    void OnKeyUp(platform::KeyCode key);
    void OnChar(char16_t character);
    void OnImeComposition() { pending_.textInput = true; }
    /// Inserts the input method's result whole, or not at all.
    void CommitResult(std::u16string_view result);
    /// For when the release of Shift will not be reported.
    void ForgetShift() { shiftHeld_ = false; }

private:
    struct FrameEvents {
        bool textInput = false;
        bool keyUp = false;
        bool enter = false;
        bool up = false;
        bool emptyCommit = false;
        std::vector<platform::KeyCode> keys;
    };

    static bool IsCharAccepted(char byte);
    static std::size_t CharSize(std::string_view text, std::size_t position);
    std::size_t CharStart(std::size_t position) const;

    void RecordKey(platform::KeyCode key);
    void InsertChar(char byte);
    void InsertString(std::string_view bytes);
    void EraseAtCursor();
    bool MoveCursorChars(int step);
    void MoveCursorLines(int step);

    std::string text_;
    std::string savedText_;
    std::size_t cursor_ = 0;
    int maxLength_ = 0;
    bool multiline_ = false;
    bool shiftHeld_ = false;
    int idleFrames_ = kQuietFrames;
    platform::KeyCode lastKey_ = platform::key::kNone;
    FrameEvents pending_;
    FrameEvents shown_;
};
