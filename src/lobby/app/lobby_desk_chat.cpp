// The two chats.

#include <new>

#include "core/util/format.h"
#include "lobby/app/lobby_desk.h"

namespace lobby {
namespace {

constexpr char kSystemName[] = "SYSTEM";
constexpr Colour kSystemColour = Rgb(0, 150, 0);
constexpr Colour kNoticeColour = Rgb(230, 0, 0);
constexpr std::size_t kRuleLength = 40;

// A channel word names the list, and perhaps a kind of line.
constexpr std::uint32_t kNibble = 0xF;
constexpr int kKindShift = 12;

}  // namespace

void LobbyDesk::SendChat(const std::string& line) {
    // The line appears when the server sends it back.
    if (!line.empty()) session_.SendChatOrCommand(panel_.channel, line, panel_.textColour);
}

void LobbyDesk::SelectChannel(Channel channel) {
    ChangePanel().channel = channel;
}

void LobbyDesk::OnChatLine(std::uint32_t channel, int, const std::string& name, const std::string& line,
                           Colour colour) {
    const std::uint32_t list = channel & kNibble;
    const std::uint32_t kind = channel >> kKindShift & kNibble;
    AddEntry(Channel{list}, {name, line, LineKind{kind != 0 ? kind : list}, colour});
}

void LobbyDesk::AddSystemLine(Channel list, const std::string& line) {
    AddEntry(list, {kSystemName, line, LineKind::System, kSystemColour});
}

void LobbyDesk::AddNotice(const std::string& line) {
    AddEntry(Channel::Room, {kSystemName, Framed(line), LineKind::Notice, kNoticeColour});
}

void LobbyDesk::AddEntry(Channel list, const ChatEntry& entry) {
    try {
        if (list == Channel::Global || list == Channel::Room) view_.AddChatLine(list, entry.Line());
        app_.WriteChatLog(list, entry);
    } catch (const std::bad_alloc&) {
        app_.ShowErrorCode(ErrorCode::ChatNotShown);
    }
}

void LobbyDesk::ShowAnnouncement(const std::string& announcement) {
    const std::string rule(kRuleLength, '=');
    for (const std::string& line : {rule, announcement, rule}) AddSystemLine(Channel::Global, line);
}

void LobbyDesk::ShowUserLine(const user_information& user) {
    const Room* room = FindRoom(user.room);
    const std::string place =
        user.room == kNoRoom ? text::kUserInNoRoom : Format("%s(%d)", room ? room->title.c_str() : "", user.room);
    const std::string name = "<" + user.member_name.Text() + ">";
    const std::string who = session_.IsAdministrator()
                                ? Format("%4d %s(%d)", user.login_id, name.c_str(), static_cast<int>(user.phase))
                                : name;
    AddSystemLine(Channel::Global, who + " : " + place);
}

}  // namespace lobby
