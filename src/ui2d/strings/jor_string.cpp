#include "ui2d/strings/jor_string.h"

#include "platform/text/encoding.h"
#include "ui2d/strings/jor_string_util.h"

namespace JSTR {

CJorString::CJorString() {
    CreateStrBuf().Attach(*this);
}

CJorString::CJorString(const char* mbText) : CJorString() {
    SetMbText(mbText);
}

CJorString::CJorString(const char16_t* text) : CJorString() {
    AssignWide(text);
}

CJorString::CJorString(const CJorString& other) : CJorString() {
    *this = other;
}

CJorString& CJorString::operator=(const CJorString& other) {
    LoadWChar(other.GetText());
    return *this;
}

CJorString::~CJorString() {
    if (!GetStrBuf()->Detach(*this)) DestroyStrBuf();
}

void CJorString::LoadWChar(const char16_t* text, int maxLength) {
    if (!text) {
        ReleaseIndex();
        return;
    }
    const std::u16string_view whole = text;
    AssignWide(maxLength < 0 ? whole : whole.substr(0, maxLength));
}

void CJorString::AssignWide(std::u16string_view text) {
    GetStrBuf()->Store(*this, text);
}

void CJorString::SetMbText(const char* mbText, int maxLength) {
    LoadWChar(MbToWide(mbText), maxLength);
}

void CJorString::SetMbText(std::string_view mbText, int maxLength) {
    LoadWChar(MbToWide(mbText), maxLength);
}

void CJorString::Append(const char16_t* text) {
    if (text) Append(std::u16string_view(text));
}

void CJorString::Append(std::u16string_view text) {
    GetStrBuf()->StoreJoined(*this, View(), text);
}

void CJorString::Append(const CJorString& other) {
    Append(other.GetText());
}

void CJorString::AppendMb(const char* mbText) {
    Append(MbToWide(mbText));
}

void CJorString::DropLines(int n) {
    const std::u16string_view text = View();
    int breaks = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\n' && breaks++ == n) {
            AssignWide(text.substr(i + 1));
            return;
        }
    }
}

void CJorString::ReleaseIndex() {
    GetStrBuf()->Release(*this);
}

const char16_t* CJorString::GetText() const {
    const IndexRecord* record = GetRecord();
    return record ? GetStrBuf()->TextOf(*record) : nullptr;
}

int CJorString::GetLength() const {
    const IndexRecord* record = GetRecord();
    return record ? record->length : 0;
}

std::u16string_view CJorString::View() const {
    return {GetText(), static_cast<std::size_t>(GetLength())};
}

const IndexRecord* CJorString::GetRecord() const {
    return index_ > 0 ? &GetStrBuf()->RecordOf(index_) : nullptr;
}

void CJorString::CopyToMb(std::span<char> destination) const {
    if (index_ == 0 || destination.empty()) return;
    const std::string text = GetMbText();
    const std::string_view fitting = platform::Cp932Prefix(text, destination.size() - 1);
    destination[fitting.copy(destination.data(), fitting.size())] = '\0';
}

std::string CJorString::GetMbText() const {
    return platform::Utf16ToCp932(View());
}

}  // namespace JSTR
