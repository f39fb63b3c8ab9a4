#include <gmock/gmock.h>

#include <bit>
#include <numeric>

#include "game/messages/game_messages.h"
#include "support/hex_bytes.h"

namespace {

Bytes Word(std::size_t value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8)};
}

Bytes PaddedName(std::string_view name) {
    return ToBytes(name) + Bytes(32 - name.size(), 0);
}

template <class Message>
typename Message::body_type Decode(Bytes bytes) {
    Message message;
    EXPECT_TRUE(message.accepts(bytes.size()));
    message.load(bytes);
    return message.template read<typename Message::body_type>();
}

/// Checks the written bytes, and that reading them gives a record that writes them again.
template <class Message>
void ExpectSessionBytes(std::uint16_t id, const typename Message::body_type& body, const Bytes& payload) {
    const Bytes expected = Word(id) + Word(10 + payload.size()) + Hex("44332211 ffff") + payload;
    for (const auto& record : {body, Decode<Message>(expected)}) {
        Message message;
        ASSERT_TRUE(message.write(0x11223344, 0xffff, record));
        EXPECT_EQ(ToBytes(message.message()), expected) << std::hex << id;
    }
}

Bytes GameBytes(std::uint16_t id, const Bytes& payload) {
    return Word(id) + Word(28 + payload.size()) + Hex("44332211 ffff 0700 04000000 feffffff 000000000000f0bf") +
           payload;
}

template <class Message>
void ExpectGameBytes(std::uint16_t id, bool queued, std::size_t bodySize, const typename Message::body_type& body,
                     const Bytes& payload) {
    SCOPED_TRACE(testing::Message() << std::hex << id);
    orv_qsp::parser_factory factory;
    GameMessages::regist(factory);
    const auto created = factory.create_parser(id);
    auto* message = dynamic_cast<Message*>(created.get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->queued(), queued);
    EXPECT_EQ(message->max_body_size(), bodySize);

    const GAME_MSG_HEADER header{.sessionValue = 0x11223344, .roomNumber = 7, .senderBit = 4, .receivers = kAllButHost};
    for (const auto& record : {body, Decode<Message>(GameBytes(id, payload))}) {
        ASSERT_TRUE(message->build(header, record));
        EXPECT_EQ(ToBytes(message->clone()->message()), GameBytes(id, payload));
    }
}

/// A record whose every byte tells its offset, modulo 251.
template <class Record>
Record Numbered() {
    std::array<std::uint8_t, sizeof(Record)> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 251;
    return std::bit_cast<Record>(bytes);
}

Bytes NumberedBytes(std::size_t offset, std::size_t count) {
    Bytes bytes;
    for (; count > 0; --count) bytes.push_back(offset++ % 251);
    return bytes;
}

Bytes Mask(std::uint32_t mask) {
    return Word(mask) + Word(mask >> 16);
}

struct Field {
    std::size_t offset;
    std::size_t bytes;
};

TEST(SessionMessages, TravelAsWrittenByHand) {
    ExpectSessionBytes<parser_session_create_request>(0xB000, {5, 7}, Hex("05000000 0700"));
    ExpectSessionBytes<parser_session_create_ok>(0xB001, {1}, Hex("01000000"));
    ExpectSessionBytes<parser_session_create_ng>(0xB002, {0xffff}, Hex("ffff"));
    ExpectSessionBytes<parser_session_login_request>(0xB010, {5, 7}, Hex("05000000 0700"));
    ExpectSessionBytes<parser_session_login_ok>(0xB011, {4, 2, {'a', 'b'}}, Hex("04000000 02 6162"));
    ExpectSessionBytes<parser_session_login_ok>(0xB011, {4, 32, MakeMemberName(std::string(40, 'a'))},
                                                Hex("04000000 20") + Bytes(32, 'a'));
    ExpectSessionBytes<parser_session_login_ng>(0xB012, {3}, Hex("0300"));
    ExpectSessionBytes<parser_session_client_closed>(0xB020, {8}, Hex("08000000"));
    ExpectSessionBytes<parser_session_logout_request>(0xB021, {9}, Hex("09000000"));
    ExpectSessionBytes<parser_session_announce_request>(0xB022, {{1, 2, 3, 4}, 1, {'n'}, 2, {'h', 'i'}},
                                                        Hex("01000000 02000000 03000000 04000000 01 6e 02 6869"));
}

TEST(SessionMessages, ATextLongerThanItsFieldIsAnError) {
    const auto throws = [](const char* text) {
        return testing::ThrowsMessage<std::runtime_error>(testing::StrEq(text));
    };
    EXPECT_THAT([] { parser_session_login_ok().write(0, 0, MEMBER_RECORD{.nameLength = 33}); },
                throws("[_write_session_login_ok] member_name_size[33] is over than 32.\n"));
    EXPECT_THAT([] { Decode<parser_session_login_ok>(Bytes(14, 0) + Hex("21")); },
                throws("[_read_session_login_ok] member_name_size[33] is over than 32.\n"));
    EXPECT_THAT([] { Decode<parser_session_announce_request>(Bytes(27, 0) + Hex("81")); },
                throws("[_read_session_announce_request] chat_message_size[129] is over than 128.\n"));
}

TEST(GameMessages, TheFixedKindsTravelAsWrittenByHand) {
    const ObjectKey key{ID_KEY_OBSTACLE, 9};
    ExpectGameBytes<parser_join_game_request>(0xD000, true, 32, {MakeMemberName("ab")}, PaddedName("ab"));
    ExpectGameBytes<parser_join_game_ok>(0xD001, false, 2, {3}, Hex("0300"));
    ExpectGameBytes<parser_join_game_ng>(0xD002, false, 1, {}, {});
    ExpectGameBytes<parser_change_zyn_object>(0xD011, true, 28, {key, {ID_KEY_OBSTACLE, 10}, 1.5f, 1, 5},
                                              Hex("01000000 09000000 01000000 0a000000 0000c03f 01000000 05000000"));
    ExpectGameBytes<parser_PLEASE_SLOW_DOWN>(0xD012, false, 8, {0.5}, Hex("000000000000e03f"));
    ExpectGameBytes<parser_REJOIN_OK>(0xD013, false, 8, {2.0}, Hex("0000000000000040"));
    ExpectGameBytes<parser_ECHO>(0xD014, false, 4, {258}, Hex("02010000"));
    ExpectGameBytes<parser_USER_DAT>(0xD015, false, 40, {4, 3, MakeMemberName("ab")},
                                     Hex("04000000 0300") + PaddedName("ab") + Hex("0000"));
    ExpectGameBytes<parser_from_session_leaveout>(0xD016, true, 4, {8}, Hex("08000000"));
    ExpectGameBytes<parser_dynamic_param>(0xD020, true, 316, {key, Numbered<DynamicParams>()},
                                          Hex("01000000 09000000") + NumberedBytes(0, 308));
    ExpectGameBytes<parser_leave_form_game_request>(0xD030, true, 1, {}, {});
    ExpectGameBytes<parser_leave_form_game_ok>(0xD031, false, 1, {}, {});
    ExpectGameBytes<parser_leave_form_game_ng>(0xD032, false, 1, {}, {});
    ExpectGameBytes<parser_TRANSUCTION_END>(0xD050, true, 1, {}, Hex("00"));
    ExpectGameBytes<parser_EXIT_ZYN_OBJECT>(0xD060, true, 8, key, Hex("01000000 09000000"));
    ExpectGameBytes<parser_STEP_TIME>(0xD070, false, 16, {2.0, 1.0f}, Hex("0000000000000040 0000803f 00000000"));
    ExpectGameBytes<parser_GLOBAL_CHAT>(0xD080, false, 2048, ChatText::From(u"aあ"), Hex("6100 4230") + Bytes(2044, 0));
    ExpectGameBytes<parser_PERFECT_SYNC>(0xD090, true, 1, {1}, Hex("01"));
}

TEST(GameMessages, ACommandCarriesExactlyTheValuesOfItsMask) {
    const Field fieldOfBit[] = {{12, 2}, {16, 4}, {20, 4}, {0, 0},  {24, 4}, {28, 4}, {32, 4}, {36, 4}, {40, 4},
                                {44, 4}, {48, 4}, {52, 4}, {56, 8}, {64, 4}, {68, 1}, {72, 4}, {76, 1}};
    auto command = Numbered<ZYN_COMMAND>();
    Bytes all;
    for (std::size_t bit = 0; bit < std::size(fieldOfBit); ++bit) {
        command.mask = 1u << bit;
        const Bytes value = NumberedBytes(fieldOfBit[bit].offset, fieldOfBit[bit].bytes);
        ExpectGameBytes<parser_ZYN_COMMAND>(0xD040, true, 80, command,
                                            NumberedBytes(0, 8) + Mask(command.mask) + value);
        all = all + value;
    }
    command.mask = 0x1ffff;
    ExpectGameBytes<parser_ZYN_COMMAND>(0xD040, true, 80, command, NumberedBytes(0, 8) + Mask(command.mask) + all);
    EXPECT_EQ(40 + all.size(), 100u);

    const auto cut = Decode<parser_ZYN_COMMAND>(GameBytes(0xD040, Bytes(8, 0) + Mask(0x1ffff) + Hex("ffff 030000")));
    EXPECT_EQ(cut, (ZYN_COMMAND{.mask = 0x1ffff, .values = {.repeat = 0xffff}}));
}

TEST(GameMessages, AnAnnouncementCarriesExactlyTheFieldsOfItsMask) {
    std::vector<Field> fieldOfBit;
    for (std::size_t offset = 124; offset <= 168; offset += 4) fieldOfBit.push_back({offset, 4});
    fieldOfBit.insert(fieldOfBit.end(), {{208, 36},
                                         {184, 4},
                                         {188, 4},
                                         {192, 4},
                                         {248, 48},
                                         {244, 4},
                                         {296, 1},
                                         {300, 4},
                                         {24, 1},
                                         {28, 12},
                                         {52, 36},
                                         {304, 4},
                                         {172, 4},
                                         {176, 4},
                                         {180, 4},
                                         {0, 4}});
    ObjectAnnouncement object{{ID_KEY_OBSTACLE, 9}, Numbered<DynamicParams>(), 1, 4};
    const Bytes lead = Hex("01000000 09000000 01 04000000");
    Bytes all;
    for (std::size_t bit = 0; bit < fieldOfBit.size(); ++bit) {
        object.params.fieldMask = 1u << bit;
        const Bytes value = NumberedBytes(fieldOfBit[bit].offset, fieldOfBit[bit].bytes);
        ExpectGameBytes<parser_came_zyn_object>(0xD010, true, 324, object, lead + Mask(1u << bit) + value);
        all = all + value;
    }
    object.params.fieldMask = param_bit::kAll;
    ExpectGameBytes<parser_came_zyn_object>(0xD010, true, 324, object, lead + Mask(param_bit::kAll) + all);
    EXPECT_EQ(45 + all.size(), 267u);

    const auto arrived = Decode<parser_came_zyn_object>(GameBytes(0xD010, lead + Mask(param_bit::kAll) + all)).params;
    EXPECT_EQ(arrived.posB, object.params.posA);
    EXPECT_EQ(arrived.rotB, object.params.rotA);
}

TEST(GameMessages, ChatNeverRunsPastItsField) {
    EXPECT_EQ(ChatText::From(std::u16string(2000, u'x')).Text().size(), 1023u);
    EXPECT_EQ(Decode<parser_GLOBAL_CHAT>(GameBytes(0xD080, Bytes(2048, 1))).Text().size(), 1024u);
}

}  // namespace
