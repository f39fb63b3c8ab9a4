#include "lobby/app/chat_entry.h"

#include "lobby/app/texts.h"
#include "platform/text/encoding.h"

namespace lobby {
namespace {

/// In bytes of code page 932. A longer label leaves no room for a whole mark.
constexpr std::size_t kMaxLabelBytes = 14;

constexpr Colour kLaunchingColour = Rgb(230, 100, 0);
constexpr Colour kPlayingColour = Rgb(0, 0, 255);

}  // namespace

ListLine ChatEntry::Line() const {
    const bool nameless = kind == LineKind::System || kind == LineKind::Notice;
    return {nameless ? text : name + " : " + text, colour};
}

std::string MemberLabel(const Room& room, const Member& member) {
    return (member.loginId == room.owner.loginId ? "> " : "  ") + member.name;
}

ListLine MemberLine(const Room& room, const Member& member) {
    const std::string label = MemberLabel(room, member);
    const bool cut = platform::Utf8ToCp932(label).size() > kMaxLabelBytes;
    switch (member.phase) {
        case MemberPhase::Launching:
            return {label + (cut ? text::kLaunchingMarkCut : text::kLaunchingMark), kLaunchingColour};
        case MemberPhase::Playing: return {label + (cut ? text::kPlayingMarkCut : text::kPlayingMark), kPlayingColour};
        default: return {label};
    }
}

}  // namespace lobby
