#include "game/world/chat_notices.h"

#include "platform/text/encoding.h"

namespace {

// Each pair of codes switches its colour on, and off again.
constexpr const char16_t* kServerColour = u"\x0008\x0003";
constexpr const char16_t* kMemberColour = u"\x0008\x0004";

std::u16string Coloured(const char16_t* colour, const std::u16string& text) {
    return colour + text + colour;
}

}  // namespace

std::u16string WideName(const MemberName& name) {
    return platform::Cp932ToUtf16(FieldText(name));
}

std::u16string LoginNotice(const MemberName& name) {
    return Coloured(kMemberColour, u"\n⇒" + WideName(name) + u"さんが、ログインしました");
}

std::u16string LogoutNotice(const MemberName& name) {
    return Coloured(kMemberColour, WideName(name) + u"さんは、ログアウトしました⇒");
}

std::u16string AnnouncementNotice(std::string_view text) {
    return Coloured(kServerColour, platform::Cp932ToUtf16(text));
}
