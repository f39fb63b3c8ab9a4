#include <gmock/gmock.h>

#include <bit>

#include "platform/os/file.h"
#include "support/hex_bytes.h"
#include "support/temp_dir.h"
#include "updater/config/config_cipher.h"
#include "updater/config/updater_config.h"
#include "updater/stored_paths.h"
#include "updater/transfer/notices.h"

namespace {

using testing::ElementsAre;

TEST(ProfileLine, IsWrittenBackInItsOwnFormOrRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"  # note ", "  # note "},
        {"[a_1]#x", "[a_1]\t#x"},
        {"k=0xfF", " k\t= 0x000000ff"},
        {"k = 0b0101", " k\t= 0b101"},
        {"k = 0d012", " k\t= 12"},
        {"k = -+5", " k\t= 5"},
        {"k = 4294967295", " k\t= -1"},
        {"k = -0.25 # c", " k\t= -0.250000\t# c"},
        {"k = 012", " k\t= 12.000000"},
        {R"(k = "x\"y#")", " k\t= \"x\\\"y#\""},
        {"k = \"\x95\x5C\"", " k\t= \"\x95\x5C\""},
        {"[a-b]", nullptr},
        {"[a", nullptr},
        {"[a] =", nullptr},
        {"k = \"open", nullptr},
        {"k = 1e3", nullptr},
        {"k = 1.2.3", nullptr},
        {"k = 1 2", nullptr},
        {"k 1", nullptr},
        {"k", nullptr},
        {"= 1", nullptr},
    };
    for (const auto& [read, written] : cases) {
        const auto line = ProfileLine::Parse(read);
        EXPECT_STREQ(line ? line->Text().c_str() : nullptr, written) << read;
    }
}

TEST(Profile, KeepsItsLinesAndTypesAndStopsAtABadLine) {
    IPrivateProfile profile;
    ASSERT_TRUE(profile.OpenBuffer("[b]\n\nn = 0x1\r\n\r\n[a]\nt = \"x\"\n?\nlost = 1\n"));
    EXPECT_TRUE(profile.SetInt("b", "n", 16));
    EXPECT_FALSE(profile.SetInt("a", "t", 1));
    EXPECT_FALSE(profile.AddInt("a", "t", 1));
    EXPECT_TRUE(profile.AddFloat("b", "f", 0.5f));
    EXPECT_TRUE(profile.AddText("c", "t", "y"));
    EXPECT_EQ(profile.SectionName(0), "a");
    EXPECT_EQ(profile.Serialize(), "[b]\n f\t= 0.500000\n n\t= 0x00000010\n\n[a]\n t\t= \"x\"\n[c]\n t\t= \"y\"\n");

    for (const char* unindexable : {"k = 1\n", "[a]\n[a]\n", "[a]\nk = 1\nk = 2\n"}) {
        EXPECT_FALSE(IPrivateProfile().OpenBuffer(unindexable)) << unindexable;
    }
}

TEST(ProfileLine, ReadsAFloatRoundedOnceFromItsDigits) {
    // 1.00000017881393432617187 lies just below the midpoint of 0x3f800001 and 0x3f800002, and is a double's
    // distance away from it.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"1.00000017881393432617187", 0x3f800001},
        {"1.000000178813934326171876", 0x3f800002},
        {"-0.1", 0xbdcccccd},
        {".5", 0x3f000000},
        {"3.", 0x40400000},
        {"-+2.5", 0x40200000},
    };
    for (const auto& [text, bits] : cases) {
        const auto line = ProfileLine::Parse(std::string("k = ") + text);
        const float* value = line ? std::get_if<float>(&line->content) : nullptr;
        ASSERT_NE(value, nullptr) << text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), bits) << text;
    }
}

TEST(Profile, OpensAFileAsTextAndOnlyWhileNothingIsOpen) {
    const TempDir folder;
    IPrivateProfile profile;
    ASSERT_TRUE(profile.OpenFile(folder.Write("a.ini", "[s]\r\n#a\r\nk = 1\n#b\r")));
    const char* const read = "[s]\n#a\n k\t= 1\n#b\r\n";
    EXPECT_EQ(profile.Serialize(), read);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(profile.OpenFile(folder / "missing.ini"));
    EXPECT_FALSE(profile.OpenBuffer("[t]\n"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "既にファイルが開かれている\n既にファイルが開かれている\n");
    EXPECT_EQ(profile.Serialize(), read);
}

TEST(UpdaterConfig, StoresSixteenBytesAsTheseTwentyFour) {
    const TempDir folder;
    folder.Write("patchdesk.key", "eighteen-char-key!01234567");
    UpdaterConfig config;
    ASSERT_EQ(config.Open(folder.Write("patchdesk.conf", "[notify]\n#12345\n")), ConfigError::None);
    // From another implementation of Blowfish-CBC.
    EXPECT_EQ(platform::ReadFile(folder / "patchdesk.conf"), Hex("18c7edbcfe4a9c89 12c7492ac4ce7cd4 4de9ce179692c0c0"));
}

TEST(UpdaterConfig, KeepsValuesUnderAPrivateKeyAndForcesTheLobbyEntry) {
    const TempDir folder;
    const auto path = folder.Write("patchdesk.conf",
                                   "[exe]\nexecute_file = \"evil\"\n[exe1]\nargument = \"lb\"\n"
                                   "[notify]\ndirectory = \"%s%n\"\n[updater]\ncontent_id = 5\n");
    UpdaterConfig first, second;
    ASSERT_EQ(first.Open(path), ConfigError::None);
    first.SetNoticeNumber(12);
    ASSERT_EQ(first.Save(), ConfigError::None);
    EXPECT_FALSE(LooksLikePlainText(*platform::ReadFile(path)));
    EXPECT_EQ(std::filesystem::status(folder / "patchdesk.key").permissions(), std::filesystem::perms{0600});

    ASSERT_EQ(second.Open(path), ConfigError::None);
    EXPECT_EQ(second.GetNoticeNumber(), 12);
    EXPECT_EQ(second.GetExecuteFile(0), ".\\QX\\roomdesk.exe");
    EXPECT_EQ(second.GetArgument(1), "lb");
    EXPECT_EQ(second.GetNoticeDirectory(), "./information/%06d.txt");
    EXPECT_EQ(second.GetUpdaterContentId(), "zynu");
    EXPECT_FALSE(second.GetTitle(2));
}

TEST(UpdaterConfig, LeavesAFileUnderAnotherKeyAloneButReadsOneWithATab) {
    const TempDir folder;
    folder.Write("patchdesk.key", "eighteen-char-key!01234567");
    for (std::uint8_t other = 0; other < 200; ++other) {
        const Bytes foreign = EncryptBuffer("[notify]\nlatest_number = 3\n", {.text{other}});
        const auto path = folder.Write("patchdesk.conf", foreign);
        EXPECT_NE(UpdaterConfig().Open(path), ConfigError::None);
        EXPECT_NE(UpdaterConfig().OpenPlain(path), ConfigError::None);
        EXPECT_EQ(platform::ReadFile(path), foreign);
    }
    UpdaterConfig config;
    EXPECT_EQ(config.Open(folder.Write("patchdesk.conf", "[notify]\nlatest_number\t= 123456\n")), ConfigError::None);
    EXPECT_EQ(config.GetNoticeNumber(), 123456);
}

TEST(StoredPaths, SplitAtSeparatorsButNotAtTrailBytes) {
    EXPECT_EQ(SplitPath(".\\QX\\a.b.exe"), (PathParts{"", ".\\QX\\", "a.b", ".exe"}));
    EXPECT_EQ(SplitPath("c:\x95\x5Cx"), (PathParts{"c:", "", "\x95\x5Cx", ""}));
    EXPECT_THAT(GetCommandLineArgs(" a \"b c\"d  e"), ElementsAre("a", "b c", "d", "e"));

    EXPECT_EQ(FormatNoticePath("100%%/%04x", 26), "100%/001a");
    for (const char* bad : {"none", "%d%d", "%s", "%ld", "%*d", "%999999999d", "%d%"})
        EXPECT_FALSE(FormatNoticePath(bad, 1)) << bad;
}

}  // namespace
