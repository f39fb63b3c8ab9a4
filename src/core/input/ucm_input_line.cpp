#include "core/input/ucm_input_line.h"

#include <algorithm>
#include <utility>

#include "platform/text/encoding.h"

namespace key = platform::key;

namespace {

constexpr std::size_t kMaxKeysPerFrame = 10;
constexpr std::size_t kMaxCommitBytes = 255;

}  // namespace

/// Printable ASCII, half-width katakana and the line ends. Any other byte begins a two-byte character.
bool UcmInputLine::IsCharAccepted(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return (code >= ' ' && code <= '~') || (code >= 0xA1 && code <= 0xDF) || byte == '\n' || byte == '\r';
}

std::size_t UcmInputLine::CharSize(std::string_view text, std::size_t position) {
    return position + 1 < text.size() && !IsCharAccepted(text[position]) ? 2 : 1;
}

std::size_t UcmInputLine::CharStart(std::size_t position) const {
    std::size_t start = 0;
    while (start < text_.size() && start + CharSize(text_, start) <= position) start += CharSize(text_, start);
    return start;
}

void UcmInputLine::SetText(std::string_view text) {
    text_ = text;
    cursor_ = CharStart(cursor_);
}

void UcmInputLine::SetCursor(int position) {
    cursor_ = CharStart(static_cast<std::size_t>(std::max(position, 0)));
}

UcmInputLine::LineColumn UcmInputLine::GetLineColumn(int position) const {
    LineColumn place;
    for (std::size_t i = 0; i < text_.size() && std::cmp_less(i, position); i += CharSize(text_, i)) {
        place = text_[i] == '\n' ? LineColumn{0, place.line + 1} : LineColumn{place.column + 1, place.line};
    }
    return place;
}

bool UcmInputLine::SetCursorLineColumn(int column, int line) {
    LineColumn place;
    for (std::size_t i = 0; i < text_.size(); i += CharSize(text_, i)) {
        if (place.line >= line && (place.column >= column || text_[i] == '\n')) {
            cursor_ = i;
            return true;
        }
        place = text_[i] == '\n' ? LineColumn{0, place.line + 1} : LineColumn{place.column + 1, place.line};
    }
    return false;
}

int UcmInputLine::CountChars(std::string_view text, int byteLimit) {
    int count = 0;
    for (std::size_t i = 0; i < text.size() && (byteLimit == kNoLimit || std::cmp_less(i, byteLimit)); ++count) {
        i += CharSize(text, i);
    }
    return count;
}

bool UcmInputLine::IsSingleByteText(std::string_view text) {
    return std::ranges::all_of(text, IsCharAccepted);
}

bool UcmInputLine::IsDoubleByteText(std::string_view text) {
    return static_cast<std::size_t>(CountChars(text)) * 2 == text.size();
}

bool UcmInputLine::IsFullWidthKatakana(std::string_view text) {
    const auto isKatakana = [](char16_t c) { return c >= u'\u30A0' && c <= u'\u30FF'; };
    return IsDoubleByteText(text) && std::ranges::all_of(platform::Cp932ToUtf16(text), isKatakana);
}

platform::KeyCode UcmInputLine::GetKey(int index) const {
    return index >= 0 && index < GetKeyCount() ? shown_.keys[static_cast<std::size_t>(index)] : key::kNone;
}

void UcmInputLine::BeginTextFrame() {
    shown_ = std::exchange(pending_, {});
}

void UcmInputLine::CountIdleFrames() {
    idleFrames_ = shown_.textInput ? 0 : std::min(idleFrames_ + 1, kQuietFrames);
}

void UcmInputLine::RecordKey(platform::KeyCode code) {
    if (pending_.keys.size() < kMaxKeysPerFrame) pending_.keys.push_back(code);
}

void UcmInputLine::OnKeyDown(platform::KeyCode code) {
    pending_.textInput = true;
    pending_.enter |= pending_.emptyCommit || shown_.emptyCommit;
    lastKey_ = code;
    RecordKey(code);

    switch (code) {
        case key::kEnter: pending_.enter |= !shiftHeld_; break;
        case key::kShift: shiftHeld_ = true; break;
        case key::kLeft: MoveCursorChars(-1); break;
        case key::kRight: MoveCursorChars(+1); break;
        case key::kDown: MoveCursorLines(+1); break;
        case key::kDelete: EraseAtCursor(); break;
        case key::kUp:
            pending_.up = true;
            MoveCursorLines(-1);
            break;
        case key::kBackspace:
            if (MoveCursorChars(-1)) EraseAtCursor();
            break;
        default: break;
    }
}

void UcmInputLine::OnKeyUp(platform::KeyCode code) {
    pending_.keyUp = true;
    RecordKey(key::kNone);
    if (code == key::kShift) shiftHeld_ = false;
}

void UcmInputLine::OnChar(char16_t character) {
    pending_.textInput = true;
    const std::string bytes = platform::Utf16ToCp932({&character, 1});
    const bool hasNoCode = bytes == "?" && character != u'?';
    if (bytes.size() == 1 && !hasNoCode && IsCharAccepted(bytes[0])) InsertChar(bytes[0] == '\r' ? '\n' : bytes[0]);
}

void UcmInputLine::CommitResult(std::u16string_view result) {
    pending_.textInput = true;
    pending_.emptyCommit |= result.empty() && !shiftHeld_;

    // An input method may commit a line feed or a tab, which the keyboard path never lets into the line, and a cut at
    // exactly the byte limit could split a double-byte character: the controls are dropped and the cut falls on a
    // character's start, so a committed text is always one that could have been typed.
    std::u16string printable(result);
    std::erase_if(printable, [](char16_t c) { return c < u' ' || c == u'\x7F'; });
    InsertString(platform::Cp932Prefix(platform::Utf16ToCp932(printable), kMaxCommitBytes));
}

void UcmInputLine::InsertChar(char byte) {
    idleFrames_ = 0;
    if (byte != '\n' || multiline_) InsertString({&byte, 1});
}

void UcmInputLine::InsertString(std::string_view bytes) {
    if (maxLength_ != kNoLimit && CountTextChars() + CountChars(bytes) > maxLength_) return;
    text_.insert(cursor_, bytes);
    cursor_ = CharStart(cursor_ + bytes.size());
}

void UcmInputLine::EraseAtCursor() {
    text_.erase(cursor_, CharSize(text_, cursor_));
}

bool UcmInputLine::MoveCursorChars(int step) {
    if (cursor_ == (step < 0 ? 0 : text_.size())) return false;
    cursor_ = step < 0 ? CharStart(cursor_ - 1) : cursor_ + CharSize(text_, cursor_);
    return true;
}

void UcmInputLine::MoveCursorLines(int step) {
    if (!multiline_) return;
    const LineColumn place = GetLineColumn(GetCursor());
    SetCursorLineColumn(place.column, place.line + step);
}
