#pragma once

#include <span>
#include <string>
#include <string_view>

namespace JSTR {

/// The calling thread's scratch space for wide text, at least `length` code units long. It never shrinks.
std::span<char16_t> GetWorkBuffer(std::size_t length);

/// Code page 932 to terminated wide text in the work buffer, valid until that is next used. Null gives null.
///
/// Bytes that are no character are a fatal stop, and give "-". Only text that was typed here, or made here from wide
/// text, comes this way: chat arrives wide, and the names and notices from other machines take the platform's
/// conversion, which makes such bytes '?'.
const char16_t* MbToWide(const char* mbText);
/// The same for a counted text; one of no bytes gives null.
const char16_t* MbToWide(std::string_view mbText);

/// Conversions to terminated code page 932 text, and the parsing of markers in object names.
class CJorStringUtil {
public:
    /// Characters that the code page lacks are replaced. The result lasts until the next conversion.
    const char* ToMb(const char16_t* text);
    const char* ToCString(std::string_view mbText);

    /// Finds match number `n` (from 0) of `pattern`; matches may overlap.
    static bool FindNth(std::string_view text, std::string_view pattern, int n = 0, int* position = nullptr);

    /// Reads the three numbers of `<open>a,b,c<close>` within `text`.
    ///
    /// Returns false when a marker is missing. Any fault behind the open marker is a fatal stop.
    static bool ParseFloatList(std::string_view text, std::string_view open, std::span<float, 3> values,
                               std::string_view close);

private:
    std::string buffer_;
};

extern CJorStringUtil gJorStringUtil;

}  // namespace JSTR
