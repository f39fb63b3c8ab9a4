#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <random>

#include "platform/text/encoding.h"
#include "support/fatal_stop_log.h"
#include "ui2d/strings/jor_string_util.h"
#include "ui2d/strings/wide_format.h"

namespace JSTR {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(PooledString, MatchesPlainStringsAcrossCompactions) {
    FatalStopLog stops;
    const CJorString keepsThePool;
    std::mt19937 random(1);
    std::vector<std::unique_ptr<CJorString>> strings(200);
    std::vector<std::optional<std::u16string>> model(strings.size());
    for (auto& string : strings) string = std::make_unique<CJorString>();

    int compactions = 0;
    for (int step = 0; step < 100000; ++step) {
        const std::size_t i = random() % strings.size(), other = random() % strings.size();
        // Short texts run out of index numbers first, long ones out of characters.
        std::u16string text(random() % (step < 50000 ? 20 : 600), u'\0');
        for (char16_t& character : text) character = static_cast<char16_t>(1 + random() % 0xFFFF);
        const int usedBefore = GetStrBuf()->GetBufUsed();

        switch (model[i].value_or(u"").size() > 1000 ? 0 : random() % 6) {
            case 0:
                strings[i]->AssignWide(text.c_str());
                model[i] = text;
                break;
            case 1:
                strings[i]->Append(text.c_str());
                model[i] = model[i].value_or(u"") + text;
                break;
            case 2:
                strings[i]->Append(*strings[other]);
                if (model[other]) model[i] = model[i].value_or(u"") + *model[other];
                break;
            case 3:
                *strings[i] = *strings[other];
                model[i] = model[other];
                break;
            case 4:
                strings[i]->ReleaseIndex();
                model[i].reset();
                break;
            default: strings[i] = std::make_unique<CJorString>(text.c_str()); model[i] = text;
        }

        if (GetStrBuf()->GetBufUsed() >= usedBefore) continue;
        ++compactions;
        for (std::size_t k = 0; k < strings.size(); ++k) {
            const char16_t* stored = strings[k]->GetText();
            ASSERT_TRUE((stored ? std::optional<std::u16string>(stored) : std::nullopt) == model[k]) << "step " << step;
        }
    }
    EXPECT_GT(compactions, 20);
    EXPECT_TRUE(stops.Empty());
}

TEST(PooledString, ReusesItsPlaceAndTakesThePoolWithItWhenLast) {
    {
        CJorString string(u"abcdef");
        string.SetMbText("uvwxyz", 3);
        EXPECT_TRUE(string.View() == u"uvw");
        EXPECT_EQ(GetStrBuf()->GetBufUsed(), 7);
        string.AssignWide(u"abcd");
        EXPECT_EQ(GetStrBuf()->GetBufUsed(), 12);

        string.SetMbText("");
        EXPECT_NE(string.GetText(), nullptr);
        string.SetMbText(std::string_view());
        EXPECT_EQ(string.GetText(), nullptr);
    }
    EXPECT_EQ(GetStrBuf(), nullptr);
    FrameMove();
}

TEST(PooledString, StopsOnceAndStaysEmptyAtALimit) {
    FatalStopLog stops;
    std::vector<CJorString> strings(JORSTR_INDEX_MAXSIZE);
    for (CJorString& string : strings) string.AssignWide(u"x");
    EXPECT_EQ(strings.back().GetText(), nullptr);

    strings[0].AssignWide(std::u16string(JORSTR_BUF_MAXSIZE - 1000, u'y'));
    EXPECT_EQ(strings[0].GetText(), nullptr);
    EXPECT_THAT(stops.Messages(), ElementsAre(HasSubstr("JORSTR_INDEX_MAXSIZE"), HasSubstr("JORSTR_BUF_MAXSIZE")));

    strings.back().AssignWide(u"room again");
    EXPECT_TRUE(strings.back().View() == u"room again");
}

TEST(PooledString, ConvertsCodePage932AndSurvivesWhatItLacks) {
    FatalStopLog stops;
    CJorString string(u"한 ");
    string.AppendMb("\x82\xA0");
    string.Append(MbToWide("b?"));
    EXPECT_TRUE(string.View() == u"한 あb?");
    EXPECT_STREQ(gJorStringUtil.ToMb(string.GetText()),
                 "? \x82\xA0"
                 "b?");

    std::array<char, 4> small{'#', '#', '#', '#'};
    CJorString().CopyToMb(small);
    EXPECT_EQ(small[0], '#');
    string.CopyToMb(small);
    EXPECT_STREQ(small.data(), "? ");
    EXPECT_TRUE(stops.Empty());
}

TEST(PooledString, BytesThatAreNoCharacterStopAndGiveAHyphen) {
    for (const char* bytes : {"b\x82", "\x82?", "a\xFF", "\x81\x7F"}) {
        FatalStopLog stops;
        EXPECT_TRUE(std::u16string_view(MbToWide(bytes)) == u"-") << bytes;
        EXPECT_THAT(stops.Messages(), ElementsAre(HasSubstr("MBS→WC 変換失敗"))) << bytes;
    }
}

TEST(PooledString, DropsLinesUnlessNothingWouldBeLeft) {
    const std::tuple<const char16_t*, int, std::u16string_view> cases[] = {
        {u"a\nb\nc", 0, u"b\nc"}, {u"a\nb\nc", 1, u"c"}, {u"a\nb\nc", 2, u"a\nb\nc"}, {u"a\n", 0, u"a\n"}};
    for (const auto& [text, n, expected] : cases) {
        CJorString string(text);
        string.DropLines(n);
        EXPECT_TRUE(string.View() == expected) << n;
    }
}

TEST(StringUtil, FindsOverlappingMatches) {
    int position = -1;
    EXPECT_TRUE(CJorStringUtil::FindNth("aaa", "aa", 1, &position));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(CJorStringUtil::FindNth("aaa", "aa", 2));
    EXPECT_FALSE(CJorStringUtil::FindNth("a", "aa"));
}

TEST(StringUtil, ParsesTheNumbersBehindAMarker) {
    const struct {
        const char* text;
        bool found;
        std::array<float, 3> values;
        std::size_t stops;
    } cases[] = {
        {"big*m(1.5, -2,3e1)*x", true, {1.5f, -2, 30}, 0},
        {"*m(1,2)*", true, {1, 2, 9}, 2},
        {"*m(1,,3)*", true, {1, 9, 3}, 2},
        {"*m(1,2,)*", true, {1, 2, 0}, 0},
        {"*m(,2,)*", true, {9, 2, 0}, 2},
        {"*m()*", true, {0, 9, 9}, 2},
        {"*m(1,2,3,)*", true, {1, 2, 3}, 2},
        {"*m(1,2,3,4)*", true, {1, 2, 3}, 2},
        {"*m(1,2,3", false, {1, 2, 9}, 2},
        {"plain", false, {9, 9, 9}, 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text);
        FatalStopLog stops;
        std::array<float, 3> values{9, 9, 9};
        EXPECT_EQ(CJorStringUtil::ParseFloatList(expected.text, "*m(", values, ")*"), expected.found);
        EXPECT_EQ(values, expected.values);
        EXPECT_EQ(stops.Messages().size(), expected.stops);
    }
}

TEST(WideFormat, FormatsLikePrintf) {
    const auto format = [](auto... arguments) { return platform::Utf16ToUtf8(FormatWide(arguments...)); };
    EXPECT_EQ(format(u"%s：%-4s|%3.1s|%c%%", u"名前", "\x82\xA0", u"xyz", u'円'), "名前：あ   |  x|円%");
    EXPECT_EQ(format(u"%03d %+d %x %lld %*d|", 7, 7, -1, 1LL << 40, -3, 5), "007 +7 ffffffff 1099511627776 5  |");
    EXPECT_EQ(format(u"%.2f %g", 1.005f, 3), "1.00 3");
    EXPECT_EQ(format(u"%s %n %d %", 1, 2), "   ");
}

TEST(WideFormat, CutsAnOverlongResultWithAStop) {
    FatalStopLog stops;
    CJorString string;
    SetFormattedString(string, u"%2047d", 1);
    EXPECT_TRUE(stops.Empty());
    SetFormattedString(string, u"%s!", string);
    EXPECT_EQ(stops.Messages().size(), 1u);
    EXPECT_EQ(string.GetLength(), 2047);
    EXPECT_TRUE(string.View().ends_with(u" 1"));
}

}  // namespace
}  // namespace JSTR
