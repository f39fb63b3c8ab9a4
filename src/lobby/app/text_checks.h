#pragma once

// Rules for what the player types and the server announces. Narrow texts are UTF-8.

#include <string>
#include <string_view>

namespace lobby {

enum class TextUse { HandleName = 0, RoomTitle = 1 };

/// Judges the text by its first 32 bytes of code page 932.
bool CheckHandleName(std::string_view text, TextUse use);

/// A handle name holds no blank, comma or quote; a title holds something besides blanks.
bool IsAllowedText(std::u16string_view text, TextUse use);

/// As much of the text as fits that many bytes of code page 932. Characters that the code page lacks become '?'.
std::string CutToBytes(std::string_view text, std::size_t maxBytes);

/// A server notice with a line break for each '$'.
std::string NoticeLines(std::string_view notice);

}  // namespace lobby
