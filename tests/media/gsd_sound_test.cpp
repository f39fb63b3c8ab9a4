#include <set>

#include "media/sound/voice/envelope.h"
#include "media/sound_rig.h"

namespace {

using enum gsd::Op;
using gsd::kLevelOne;
using gsd::kSecond;

class GsdSound : public SoundRig {
protected:
    GsdBank* LoadSound(const std::vector<Bytes>& waves, const content::GsdSound& sound) {
        return Load(content::WriteGsdBank(waves, {sound}), GsdBuildMode::AllAtOnce);
    }

    Samples Play(GsdBank* bank, int maxTicks = 2000) {
        UvsoundChannel* channel = Uvsound_PlayBankSound(0, bank, 0);
        EXPECT_TRUE(Uvsound_ChannelStart(channel, false));
        const Samples left = Record(channel, maxTicks);
        Uvsound_ChannelRelease(channel);
        return left;
    }
};

TEST_F(GsdSound, WaitsStartsRampsAndStopsOnTime) {
    const Samples left = Play(LoadSound({SteadyWave(777)}, {{CreateTracks, 0, 1},
                                                            {SelectWave},
                                                            {Loops, 0, 0, 0},
                                                            {Wait, 0, 0, kSecond},
                                                            {StartHere},
                                                            {Wait, 0, 0, kSecond},
                                                            {VolumeRamp, 0, 0, 0, kSecond},
                                                            {Wait, 0, 0, kSecond},
                                                            {FadeStopHere},
                                                            {Wait, 0, 0, 5 * kSecond},
                                                            {Finish}}));
    ASSERT_NEAR(left.size(), 3 * kRate, kTickFrames);
    EXPECT_EQ(left[kRate - 1], 0);
    EXPECT_EQ(left[kRate], kSteady);
    EXPECT_EQ(left[2 * kRate], kSteady);
    EXPECT_NEAR(left[5 * kRate / 2], kSteady / 2, kSteady / 40);
}

TEST_F(GsdSound, LoopsItsWaveToTheFrameAndNoFurther) {
    const Samples wave = Ramp(100'001);
    const Bytes shortWave = content::WriteWav(Ramp(1000), kRate);
    const auto play = [&](content::GsdSound timeline) {
        timeline.insert(timeline.begin(), {{CreateTracks, 0, 1}, {SelectWave}});
        timeline.push_back({Finish});
        return Trimmed(Play(LoadSound({content::WriteWav(wave, kRate), shortWave}, timeline)));
    };
    const auto looped = [&](std::size_t frames) {
        Samples samples(frames);
        for (std::size_t i = 0; i < frames; ++i) samples[i] = wave[i % wave.size()];
        return samples;
    };
    EXPECT_EQ(play({}), wave);
    EXPECT_EQ(play({{Loops, 0, 0, 5}, {Wait, 0, 0, 1000}, {StartHere}}), looped(5 * wave.size()));
    EXPECT_EQ(play({{Loops, 0, 0, 0}, {Wait, 0, 0, 3 * kSecond}, {EndHere}}), looped(3 * kRate));
    EXPECT_EQ(play({{Loops, 0, 0, 1}, {Wait, 0, 0, 3 * kSecond}, {EndHere}}), wave);
    // A wave selected for a track that is open already sets the length of its loops, while the first one sounds on.
    EXPECT_EQ(play({{SelectWave, 0, 0, 1}, {Loops, 0, 0, 3}}), looped(3 * 1000));
    EXPECT_EQ(play({{SelectWaveAgain, 0, 0, 1}}), looped(1000));
}

TEST_F(GsdSound, MixesItsTracksAndEndsItsListAtAnUnknownCommand) {
    const Samples left =
        Play(LoadSound({SteadyWave(9000, 1000), SteadyWave(9000, 10000)}, {{CreateTracks, 0, 3},
                                                                           {SelectWave, 0, 0, 0},
                                                                           {SelectWave, 0, 1, 1},
                                                                           {SelectWave, 0, 2, 1},
                                                                           {SelectWave, 0, 3, 1},
                                                                           {VolumeLevel, 0, 1, kLevelOne / 10},
                                                                           {PanLevel, 0, 2, kLevelOne},
                                                                           {Finish},
                                                                           {gsd::Op{16}},
                                                                           {VolumeLevel, 0, 0, 0}}));
    EXPECT_NEAR(left.at(5000), 2000, 2);
}

TEST_F(GsdSound, RandomGroupPicksEveryMemberAndNoneTwiceInARow) {
    GsdBank* bank = LoadSound({SteadyWave(1, 1), SteadyWave(1, 2), SteadyWave(1, 3)}, {{CreateTracks, 0, 1},
                                                                                       {RandomGroup, 0, 3},
                                                                                       {SelectWave, 0, 0, 0},
                                                                                       {SelectWave, 0, 0, 1},
                                                                                       {SelectWave, 0, 0, 2},
                                                                                       {Finish}});
    Samples picks;
    for (int play = 0; play < 30; ++play) picks.push_back(Play(bank).at(0));
    EXPECT_EQ(std::ranges::adjacent_find(picks), picks.end());
    EXPECT_THAT(std::set(picks.begin(), picks.end()), testing::ElementsAre(1, 2, 3));
}

TEST_F(GsdSound, RandomGroupStaysInsideItsSoundAndFallsBackOnItsFirstMember) {
    GsdBank* bank = LoadSound({SteadyWave(kRate)}, {{CreateTracks, 0, 1}, {RandomGroup, 0, 1000}, {SelectWave}});
    for (int play = 0; play < 3; ++play) EXPECT_EQ(Play(bank, 1).at(0), kSteady);
}

TEST(GsdEnvelope, HoldsBetweenRampsAndIgnoresWhatDoesNotFit) {
    GsdEnvelope envelope(1);
    envelope.AddRamp(100, 100, 0);
    envelope.AddRamp(300, 100, 0.5F);
    envelope.AddLevel(500, 0.25F);
    envelope.AddRamp(500, 100, 0.75F);
    for (const auto& [frame, value] :
         {std::pair{50, 1.F}, {150, .5F}, {250, 0.F}, {350, .25F}, {450, 1.F}, {550, .5F}, {999, .75F}}) {
        EXPECT_FLOAT_EQ(envelope.ValueAt(frame), value) << frame;
    }
    for (int point = 6; point <= 20; ++point) envelope.AddLevel(point * 1000, static_cast<float>(point));
    envelope.AddRamp(30'000, 1, 0);
    EXPECT_EQ(envelope.ValueAt(99'999), 16);
}

}  // namespace
