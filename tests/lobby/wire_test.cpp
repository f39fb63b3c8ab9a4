// The client's messages against bytes written by hand.

#include "lobby/desk_rig.h"

namespace lobby {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Wire = DeskRig;

/// A length prefix, then the bytes padded with zeros to that width.
Bytes Field(const char* prefix, const char* text, std::size_t width) {
    Bytes bytes = Hex(text);
    bytes.resize(width);
    return Hex(prefix) + bytes;
}

/// Without sender value and route, which the server sets.
std::vector<Bytes> Anonymous(std::vector<Bytes> messages) {
    for (Bytes& message : messages) message.erase(message.begin() + 4, message.begin() + 10);
    return messages;
}

TEST_F(Wire, RequestsCarryEveryTextAtItsFullWidth) {
    Client& client = LoggedIn("あb");
    client.newRoom = {"表", "c", 3, "k"};
    client.desk->CreateOrDeleteRoom();
    Settle();
    client.session().SendJoinSession(0x0102, "k");
    // The 128th byte would be half a character.
    client.session().SendChatOrCommand(Channel::Room, std::string(127, 'a') + "あ", 0x123456);
    client.desk->CreateOrDeleteRoom();
    Settle();

    EXPECT_THAT(Anonymous(Requests(0xA003)),
                ElementsAre(Hex("03a0 5700 6c000000 00000000") + Field("10", "82a0 62", 16) +
                            Field("22", "4230 6200", 34) + Field("10", "7077", 16)));
    EXPECT_THAT(Anonymous(Requests(0xA001)), ElementsAre(Hex("01a0 0e00 00000000")));
    EXPECT_THAT(Anonymous(Requests(0xA006)),
                ElementsAre(Hex("06a0 e302") + Field("40", "955c", 64) + Field("82", "6888", 130) +
                            Field("0002", "63", 512) + Hex("0300") + Field("10", "6b", 16)));
    EXPECT_THAT(Anonymous(Requests(0xA008)), ElementsAre(Hex("08a0 1f00 02010000") + Field("10", "6b", 16)));
    EXPECT_THAT(Anonymous(Requests(0xA00E)), ElementsAre(Hex("0ea0 2300 01000000 01000000") + Field("10", "", 16)));
    EXPECT_THAT(Anonymous(Requests(0xA017)),
                ElementsAre(Hex("17a0 bc00 01000000 01000000 56341200 00000000") + Field("20", "", 32) + Hex("80") +
                            Bytes(127, 'a') + Hex("00")));
}

TEST_F(Wire, BadMessagesAreLostAloneAndGoodOnesReadWithinTheirBounds) {
    Client& client = LoggedIn("a");
    const Bytes member = Hex("07000000 02000000 02 82a0");
    const auto room = [&](const char* number, const char* counts) {
        // The empty title still takes a byte, and the description fills its field.
        return Hex("01000000") + Hex(number) + Hex("00000000 00000000 00 ee 0002") + Bytes(512, 'd') + member +
               Hex("0101 0400") + Hex(counts);
    };
    PushBytes(0xA002, room("05000000", "0900 09") + member);
    PushBytes(0xA0AA, Hex("00000000"));
    PushBytes(0xA017, Hex("00000000 00000000 00000000 00000000 21") + Bytes(40, 'x'));
    PushBytes(0xA002, room("06000000", "ffff 01") + member);
    PushBytes(0xA017, Hex("00000000 00000000 00000000 00000000 01 6e 50 6375"));
    Settle();

    EXPECT_EQ(client.desk->FindRoom(5), nullptr);
    const Room* shown = client.desk->FindRoom(6);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "");
    EXPECT_EQ(shown->description, std::string(512, 'd'));
    EXPECT_TRUE(shown->Locked() && shown->Running());
    EXPECT_EQ(shown->currentMembers, 0xFFFF);
    ASSERT_EQ(shown->members.size(), 1u);
    EXPECT_EQ(shown->members[0].name, "あ");
    EXPECT_THAT(client.global, ElementsAre("n : cu"));
    EXPECT_THAT(client.boxes, IsEmpty());
}

TEST(WireFields, AnOverLongFieldIsNamedInTheError) {
    const auto write = [] {
        parser_req_login().write(0, 0, [] {
            req_login login;
            login.login_id.size = 17;
            return login;
        }());
    };
    EXPECT_THAT(write,
                testing::ThrowsMessage<std::runtime_error>("[_write_req_login] login_id_size[17] is over than 16.\n"));

    const auto read = [] {
        MemberList list;
        orv::field_reader(Hex("09"))(list);
    };
    EXPECT_THAT(read, testing::ThrowsMessage<std::runtime_error>(
                          "[_read_send_session_list] member_list_size[9] is over than 8.\n"));
}

TEST_F(Wire, CommandsNeedTheAdministratorFlagAndNeverGoOutAsChat) {
    setenv("TZ", "UTC", 1);
    Client& client = LoggedIn("a");
    const auto typeAll = [&] {
        for (const char* line :
             {"/maintenance on t", "/maintenance  on", "/setlimit 9 t", "/setlimit x", "/reload", "/loginterval 5",
              "/loginterval", "/disconnect 0", "/disconnect 1 7", "/disconnect 2 7", "/announce 1 t 3",
              "/announce 2 t n", "/announce 0", "/countdown start 2001/9/9 1:46:40 t", "/countdown start 2001/9/9",
              "/countdown stop", "/Who", "/"}) {
            client.desk->SendChat(line);
        }
        Settle();
    };
    typeAll();
    for (const std::uint16_t id : {0xA017, 0xA023, 0xA027, 0xA029, 0xA02E, 0xA030})
        EXPECT_THAT(Requests(id), IsEmpty()) << id;

    client.session().SetAdministrator(true);
    typeAll();
    const auto control = [](const char* numbers, const char* text) {
        return Hex("27a0 9300") + Hex(numbers) + Field("80", text, 128);
    };
    EXPECT_THAT(Anonymous(Requests(0xA027)),
                ElementsAre(control("01000000 c8000000", "74"), control("02000000 09000000", "74"),
                            control("04000000 c8000000", ""), control("05000000 05000000", "")));
    EXPECT_THAT(Anonymous(Requests(0xA023)),
                ElementsAre(Hex("23a0 1600 00000000 ffffffff ffffffff"), Hex("23a0 1600 01000000 07000000 ffffffff")));
    const auto announce = [](const char* target, const char* name) {
        return Hex("29a0 ba00") + Hex(target) + Hex("eb820000 00000000") + Field("20", name, 32) +
               Field("80", "74", 128);
    };
    EXPECT_THAT(Anonymous(Requests(0xA029)),
                ElementsAre(announce("0130 03000000", ""), announce("0230 ffffffff", "6e")));
    EXPECT_THAT(Anonymous(Requests(0xA030)),
                ElementsAre(Hex("30a0 9700 01000000 00ca9a3b 00000000") + Field("80", "74", 128),
                            Hex("30a0 9700") + Bytes(12) + Field("80", "", 128)));
    EXPECT_THAT(Requests(0xA017), IsEmpty());
}

}  // namespace
}  // namespace lobby
