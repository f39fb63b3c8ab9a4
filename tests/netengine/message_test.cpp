#include <gmock/gmock.h>

#include "netengine/host/host_messages.h"
#include "netengine/message/callback.h"
#include "netengine/message/parser_abstract.h"
#include "support/hex_bytes.h"

namespace orv_qsp {
namespace {

using orv::element;
using orv::origin;

TEST(MemoryStream, GrowsToTwiceTheRoundedRequestAndKeepsItsContent) {
    orv::memory_stream stream;
    stream.write_u8(0x11);
    EXPECT_EQ(stream.capacity(), 32u);
    EXPECT_EQ(stream.seek(33), 1u);
    EXPECT_EQ(stream.seek(30, origin::end), 31u);
    stream.write_u16(0x3322);
    EXPECT_EQ(stream.capacity(), 96u);
    EXPECT_EQ(ToBytes(stream.bytes()), Hex("11") + Bytes(30, 0) + Hex("2233"));

    stream.clear();
    EXPECT_FALSE(stream.write_u8(1));
}

TEST(MemoryStream, AnAttachedBufferClipsWritesAndReadsToWholeElements) {
    Bytes buffer = Hex("00010203040506070809");
    orv::memory_stream stream;
    stream.attach(buffer.data(), 10);
    std::uint32_t words[4] = {};
    stream.seek(8);
    EXPECT_EQ(stream.write(words, 4, element::i32), 0u);
    EXPECT_EQ(stream.write(words, 4, element{8}), 4u);

    std::uint32_t offset = 1;
    EXPECT_EQ(stream.read(words, 4, element::u32, offset), 2u);
    EXPECT_EQ(words[1], 0x08070605u);
    EXPECT_FALSE(stream.read_u32(words[0], offset));
    EXPECT_EQ(offset, 9u);

    std::uint8_t byte = 0;
    EXPECT_TRUE(stream.read_u8(byte, offset = 11));
    EXPECT_EQ(byte, 8) << "an offset beyond the capacity reads at the position";
    EXPECT_TRUE(stream.write_u16(0));
    EXPECT_FALSE(stream.write_u8(0));
}

struct Greeting {
    std::string text;
    std::uint32_t number = 0;
    std::uint8_t mood = 0;
    static void fields(auto& self, auto& io) {
        io.counted8(self.text);
        io(self.number, self.mood);
    }
};

TEST(TypedMessage, AnApplicationMessageIsLaidOutAndReadUpToItsEnd) {
    contents_message<0xA123, Greeting> message;
    ASSERT_TRUE(message.write(0x01020304, 0xffff, Greeting{"hi", 5, 6}));
    EXPECT_EQ(ToBytes(message.message()), Hex("23a1 1200 04030201 ffff 02 6869 05000000 06"));
    EXPECT_THROW(message.write(0, 0, refusal{}), std::logic_error);

    Bytes cut = Hex("23a1 0f00 04030201 ffff 02 6869 0500");
    message.load(cut);
    Greeting greeting{"old", 77, 78};
    message.get_param(greeting);
    EXPECT_THAT(greeting, testing::FieldsAre("hi", 77, 78));
}

TEST(TypedMessage, AFixedMessageTakesOnlyWhatHoldsItsHeadAndFits) {
    parser_factory factory;
    link_messages::regist(factory);
    const auto message = factory.create_parser(0x0801);
    message->set_param({.value = 9, .destination = 0x8000, .source = 1}, link_grant{1, 0x8000});
    const Bytes expected = Hex("0108 1000 09000000 0080 0100 0100 0080");
    EXPECT_EQ(ToBytes(message->message()), expected);

    Bytes tooLong(17, 0xff);
    EXPECT_EQ(message->load(tooLong), 16u);
    EXPECT_FALSE(message->accepts(17) || message->accepts(11));

    const auto raw = parser_abstract::copy_of(*message);
    EXPECT_EQ(ToBytes(raw->message()), expected);
    EXPECT_THROW(raw->read<link_grant>(), std::runtime_error);
    EXPECT_THROW(raw->set_param({}, {}), std::runtime_error);

    link_messages::unregist(factory);
    EXPECT_EQ(factory.create_parser(0x0801), nullptr);
}

TEST(CallbackMap, OffersInOrderUntilConsumedEvenWhileCallbacksLeave) {
    orv::callback_map<int> callbacks;
    std::string calls;
    const auto add = [&](char name, int consumes) {
        return callbacks.add(orv::FunctionCallback<int>([&calls, &callbacks, name, consumes](int message) {
            if (name == 'a') callbacks.remove(0);
            calls += name;
            return message == consumes;
        }));
    };
    add('a', 0);
    add('b', 1);
    EXPECT_EQ(add('c', 2), 2u);
    EXPECT_TRUE(callbacks.offer(1));
    EXPECT_EQ(add('d', 0), 3u);
    EXPECT_FALSE(callbacks.offer(5));
    EXPECT_EQ(calls, "abbcd");
}

}  // namespace
}  // namespace orv_qsp
