#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui2d/strings/jor_str_buf.h"

namespace JSTR {

/// As a maximum length: do not cut the text.
inline constexpr int kWholeText = -1;

/// A UTF-16 string whose text lives in the process-wide pool. Main thread only.
///
/// A string is either *empty* (it holds no text, and GetText is null) or holds a text, which may
/// have length 0. Any assignment to any string may move every text, so pointers and views into a
/// string last only until the next assignment; they may be that assignment's source.
/// "Mb" stands for multibyte text in code page 932.
class CJorString {
public:
    CJorString();
    explicit CJorString(const char* mbText);
    explicit CJorString(const char16_t* text);
    CJorString(const CJorString& other);
    CJorString& operator=(const CJorString& other);
    ~CJorString();

    /// Takes at most `maxLength` code units of `text`. A null text makes the string empty.
    void LoadWChar(const char16_t* text, int maxLength = kWholeText);
    void AssignWide(const char16_t* text) { LoadWChar(text); }
    void AssignWide(std::u16string_view text);

    /// `maxLength` counts characters, not bytes.
    void SetMbText(const char* mbText, int maxLength = kWholeText);
    /// A text of no bytes makes the string empty.
    void SetMbText(std::string_view mbText, int maxLength = kWholeText);

    void Append(const char16_t* text);
    void Append(std::u16string_view text);
    void Append(const CJorString& other);
    void AppendMb(const char* mbText);

    /// Drops everything up to and including line break number `n` + 1, unless nothing would be left.
    void DropLines(int n);

    /// Makes the string empty.
    void ReleaseIndex();

    /// The terminated text, or null when the string is empty.
    const char16_t* GetText() const;
    int GetLength() const;
    std::u16string_view View() const;
    const IndexRecord* GetRecord() const;

    /// Writes the text, terminated, as far as whole characters fit. An empty string writes nothing.
    void CopyToMb(std::span<char> destination) const;
    std::string GetMbText() const;

private:
    friend class CJorStrBuf;

    static constexpr int kNoEntry = -1;

    int index_ = 0;         ///< The pool's index number of the text; 0 for none.
    int entry_ = kNoEntry;  ///< Position in the pool's table of live strings.
};

}  // namespace JSTR
