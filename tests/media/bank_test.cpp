#include <sndfile.h>

#include <atomic>
#include <random>
#include <thread>

#include "core/util/byte_writer.h"
#include "media/sound/bank/gsd_layout.h"
#include "media/sound_rig.h"

namespace {

using enum gsd::Op;

using Bank = SoundRig;

const content::GsdSound kLoopedWave{{CreateTracks, 0, 1}, {SelectWave}, {Loops, 0, 0, 0}, {Finish}};

Bytes WithWord(const Bytes& bytes, std::size_t offset, std::uint32_t word) {
    ByteWriter out;
    out.Append(bytes);
    out.WriteAt(offset, word);
    return out.Finish();
}

TEST(GsdFile, AlignsItsTables) {
    const Bytes file = content::WriteGsdBank({Bytes(5, 0xAA)}, {{{Wait, 0, 7, 8, 9}, {}, {}}, {{Finish}}});
    Bytes expected(213);
    for (const auto& [offset, word] : std::initializer_list<std::pair<std::size_t, std::uint32_t>>{{0, 0x00445347},
                                                                                                   {8, 208},
                                                                                                   {20, 2},
                                                                                                   {28, 1},
                                                                                                   {56, 3},
                                                                                                   {72, 1},
                                                                                                   {80, 6},
                                                                                                   {88, 7},
                                                                                                   {92, 8},
                                                                                                   {96, 9},
                                                                                                   {144, 15},
                                                                                                   {184, 5}}) {
        expected = WithWord(expected, offset, word);
    }
    std::fill(expected.begin() + 208, expected.end(), 0xAA);
    EXPECT_EQ(file, expected);

    const GsdLayout layout = ParseGsdLayout(expected, expected.size()).value();
    EXPECT_THAT(layout.sounds, testing::ElementsAre(testing::FieldsAre(80, 60), testing::FieldsAre(144, 20)));
    EXPECT_THAT(layout.waves, testing::ElementsAre(testing::FieldsAre(208, 5)));
}

TEST_F(Bank, PlaysAWaveExactlyAsOftenAsAsked) {
    const Samples wave = Ramp(333);
    for (const GsdBuildMode mode : {GsdBuildMode::AllAtOnce, GsdBuildMode::WhenPlayed}) {
        GsdBank* bank = Load(content::WriteGsdBank({SteadyWave(1), content::WriteWav(wave, kRate)}), mode);
        for (const std::uint32_t count : {1, 2, 7}) {
            UvsoundChannel* channel = Uvsound_PlayBankSound(0, bank, 1);
            EXPECT_EQ(Uvsound_ChannelGetTotalFrames(channel), 333U);
            EXPECT_EQ(Uvsound_ChannelGetRate(channel), kRate);
            Uvsound_ChannelSetLoopCount(channel, count);
            Uvsound_ChannelStart(channel, false);
            Samples expected;
            for (std::uint32_t pass = 0; pass < count; ++pass)
                expected.insert(expected.end(), wave.begin(), wave.end());
            EXPECT_EQ(Trimmed(Record(channel)), expected);
        }
    }
}

TEST_F(Bank, PlaysACompressedWaveDecodedAndInFull) {
    const Bytes wave = Encode(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, Tone(440, kRate, 20'000), kRate);
    UvsoundChannel* channel = Uvsound_PlayBankSound(0, Load(content::WriteGsdBank({wave})), 0);
    Uvsound_ChannelStart(channel, false);
    EXPECT_EQ(Trimmed(Record(channel)), Trimmed(Decode(wave)));
}

TEST_F(Bank, LoadsFromTheMiddleOfADiskFile) {
    const Samples wave = Ramp(100'000);
    Bytes bytes = content::WriteGsdBank({content::WriteWav(wave, kRate)});
    bytes.insert(bytes.begin(), 77, 0xEE);
    UvOwnedFile file = OnDisk(bytes);
    UvFile_Seek(file.get(), 77, UvSeekOrigin::Start);
    GsdBank* bank = Uvsound_CreateBank(file.get());
    file.reset();
    EXPECT_EQ(Uvsound_PlayBankSound(0, bank, 0), nullptr);
    EXPECT_FALSE(Uvsound_BankLoad(bank, GsdBuildMode{2}));

    UvsoundChannel* channel = Uvsound_PlayBankSound(0, Await(bank), 0);
    EXPECT_EQ(Uvsound_BankGetWaveCount(bank), 1U);
    Uvsound_ChannelStart(channel, false);
    Uvsound_BankRelease(bank);
    EXPECT_EQ(Trimmed(Record(channel)), wave);
}

TEST_F(Bank, ThatIsBadEndsTheWaitAndPlaysNothing) {
    const Bytes good = content::WriteGsdBank({SteadyWave(100)});
    const auto expectBad = [](GsdBank* bank) {
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(Uvsound_BankGetWaveCount(bank), 0U);
        EXPECT_EQ(Uvsound_PlayBankSound(0, bank, 0), nullptr);
        EXPECT_TRUE(Uvsound_BankRelease(bank));
    };
    for (const Bytes& bad :
         {Bytes(good.begin(), good.begin() + 47), Bytes(good.begin(), good.end() - 1), WithWord(good, 0, 0x01445347),
          WithWord(good, 8, 0), WithWord(good, 8, 79), WithWord(good, 8, 9999), WithWord(good, 20, 0x10000000),
          WithWord(good, 28, 2), WithWord(good, 52, 0xFFFFFFF0), WithWord(good, 56, 0xFFFFFFFF)}) {
        expectBad(Load(bad));
        expectBad(Await(Uvsound_CreateBank(OnDisk(bad).get())));
    }
    expectBad(Await(Uvsound_CreateBank(OnDisk({}).get())));

    const auto path = dir.Write("shrinking", good);
    const UvOwnedFile shrinking(UvFile_Open(UvFileDevice::Host, path.c_str(), kUvFileRead));
    std::filesystem::resize_file(path, 100);
    expectBad(Await(Uvsound_CreateBank(shrinking.get())));
}

TEST_F(Bank, SurvivesMutation) {
    const std::vector waves{content::WriteWav(Ramp(20), 8000),
                            Encode(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, Ramp(20), 8000)};
    const content::GsdSound sound{{CreateTracks, 0, 2},       {RandomGroup, 0, 2}, {SelectWave},
                                  {SelectWave, 0, 0, 1},      {Wait, 0, 0, 99},    {StartHere},
                                  {VolumeRamp, 0, 0, 5, 999}, {Loops, 0, 0, 3},    {Finish}};
    const Bytes seeds[] = {content::WriteGsdBank(waves), content::WriteGsdBank(waves, {sound})};
    std::mt19937 random(1);
    int played = 0;
    for (int round = 0; round < 1500; ++round) {
        Bytes bytes = seeds[round % 2];
        for (int i = 0; i < 3; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        GsdBank* bank = Await(Uvsound_CreateBankFromMemory(bytes.data(), bytes.size()), GsdBuildMode::AllAtOnce);
        for (const std::uint32_t number : {0, 1})
            played += Uvsound_ChannelStart(Uvsound_PlayBankSound(0, bank, number), true);
        Tick(), Tick();
        Uvsound_BankRelease(bank);
        Uvsound_ReleaseAll();
    }
    EXPECT_GT(played, 500);
}

TEST_F(Bank, ReleaseStopsTheSoundsThatReadItsMemory) {
    GsdBank* bank = Load(content::WriteGsdBank({SteadyWave(100)}, {kLoopedWave}), GsdBuildMode::AllAtOnce);
    UvsoundChannel* channel = Uvsound_PlayBankSound(0, bank, 0);
    Uvsound_ChannelStart(channel, true);
    EXPECT_EQ(Record(channel, 3).back(), kSteady);
    Uvsound_BankRelease(bank);
    EXPECT_THAT(Gains(), AreGains(0, 0));
    EXPECT_EQ(Uvsound_ChannelGetState(channel), UvsoundState::Free);
}

TEST_F(Bank, ComesAndGoesWhileOtherThreadsPlayAndTick) {
    const Bytes wave = content::WriteWav(Ramp(50'000), 8000);
    const UvOwnedFile files[] = {OnDisk(content::WriteGsdBank({wave})),
                                 OnDisk(content::WriteGsdBank({wave}, {kLoopedWave}))};
    std::atomic<GsdBank*> current = nullptr;
    std::atomic<int> started = 0;
    {
        const auto playAndTick = [&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                UvsoundChannel* channel = Uvsound_PlayBankSound3D(0, current, 0);
                Uvsound_ChannelSetPosition(channel, {1, 2, 3, 1});
                Uvsound_ChannelSetReleaseWhenSilent(channel, true);
                Uvsound_FadeChannelVolume(channel, 0, 0.1F, UvsoundFadeMode::Linear);
                started += Uvsound_ChannelStart(channel, true);
                Uvsound_SetListenerPosition({0, 1, 0, 1});
                Tick();
            }
        };
        const std::jthread players[] = {std::jthread(playAndTick), std::jthread(playAndTick)};
        for (int round = 0; round < 150 || started < 100; ++round) {
            current = Uvsound_CreateBank(files[round % 2].get());
            ASSERT_NE(current, nullptr);
            if (round % 3 != 0) Await(current, GsdBuildMode::AllAtOnce);
            std::this_thread::sleep_for(std::chrono::microseconds(round % 5 * 200));
            Uvsound_BankRelease(current);
        }
    }
    for (int tick = 0; tick < 10; ++tick) Tick();
    GsdBank* bank = Load(content::WriteGsdBank({SteadyWave(1)}));
    for (int i = 0; i < 120; ++i) ASSERT_NE(Uvsound_PlayBankSound(0, bank, 0), nullptr);
}

}  // namespace
