#include <cstdlib>

#include "media/sound_rig.h"
#include "platform/os/file.h"
#include "support/fatal_stop_log.h"
#include "support/wait.h"

namespace {

using namespace std::chrono_literals;
using enum UvsoundState;

using Channel = SoundRig;
using Listener = SoundRig;
using Device = SoundRig;

TEST_F(Channel, MultipliesVolumesAndAddsPansDownTheTree) {
    UvsoundChannel* channel = PrepareSteady();
    Uvsound_SetMasterVolume(0.5F);
    Uvsound_SetGroupVolume(0, 0.5F);
    Uvsound_ChannelSetVolume(channel, 0.8F);
    Uvsound_ChannelStart(channel, false);
    EXPECT_THAT(Gains(), AreGains(0.2, 0.2));

    Uvsound_ChannelSetPan(channel, 0.25F);
    EXPECT_THAT(Gains(), AreGains(0.2 * std::pow(10, -25 / 20.0), 0.2));
    Uvsound_SetMasterPan(0.9F);
    EXPECT_THAT(Gains(), AreGains(0, 0.2));
    EXPECT_EQ(Uvsound_ChannelGetPan(channel), 1);
}

TEST_F(Channel, OutsideTheGroupsFollowsNeitherGroupNorMaster) {
    UvsoundChannel* stray = PrepareSteady(false, 5);
    UvsoundChannel* member = PrepareSteady();
    Uvsound_ChannelStart(stray, false);
    Uvsound_ChannelStart(member, false);
    Uvsound_SetMasterVolume(0);
    Uvsound_StopGroup(0);
    EXPECT_THAT(Gains(), AreGains(1, 1));
    EXPECT_EQ(Uvsound_ChannelGetGroup(stray), 255);
    EXPECT_EQ(Uvsound_ChannelGetState(member), Stopped);
    EXPECT_FALSE(Uvsound_SetGroupVolume(5, 1));
}

TEST_F(Channel, FadesAlongItsCurve) {
    const struct {
        float from, to;
        UvsoundFadeMode mode;
        double halfway;
    } fades[] = {{1, 0, UvsoundFadeMode::Linear, 0.5},
                 {1, 0, UvsoundFadeMode::Curved, 0.293},
                 {0, 1, UvsoundFadeMode::Curved, 0.293}};
    UvsoundChannel* channel = PrepareSteady();
    Uvsound_ChannelStart(channel, false);
    for (const auto& fade : fades) {
        Uvsound_ChannelSetVolume(channel, fade.from);
        Uvsound_FadeChannelVolume(channel, fade.to, 2, fade.mode);
        EXPECT_THAT(Gains(), AreGains(fade.from, fade.from));
        EXPECT_FALSE(Uvsound_IsChannelFadeEnded(channel));
        clock.Advance(975ms);
        EXPECT_THAT(Gains(), AreGains(fade.halfway, fade.halfway));
        clock.Advance(975ms);
        EXPECT_THAT(Gains(), AreGains(fade.to, fade.to));
        EXPECT_TRUE(Uvsound_IsChannelFadeEnded(channel));
    }
}

TEST_F(Channel, CancelledFadeIsDoneAndBackAtItsStart) {
    Uvsound_FadeGroupVolume(0, 0, 1, UvsoundFadeMode::Linear);
    Tick(), Tick();
    EXPECT_FALSE(Uvsound_IsGroupFadeDone(0));
    Uvsound_FadeGroupVolume(0, 0, 1, UvsoundFadeMode::Cancel);
    Tick();
    EXPECT_TRUE(Uvsound_IsGroupFadeDone(0));
    EXPECT_EQ(Uvsound_GetGroupVolume(0), 1);
}

TEST_F(Channel, PausesInPlaceWhileTheSystemPauseOnlyMutes) {
    const Samples ramp = Ramp(kRate);
    UvsoundChannel* channel =
        Uvsound_PlayBankSound(0, Load(content::WriteGsdBank({content::WriteWav(ramp, kRate)})), 0);
    Uvsound_ChannelSetReleaseWhenSilent(channel, true);
    Uvsound_ChannelStart(channel, false);
    Tick();
    Uvsound_ChannelPause(channel, UvsoundPauseMode::Toggle);
    Uvsound_PauseAll(UvsoundPauseMode::Pause);
    EXPECT_EQ(Tick()[0], 0);
    EXPECT_FALSE(Uvsound_ChannelStop(channel));
    Uvsound_PauseGroup(0, UvsoundPauseMode::Toggle);
    EXPECT_EQ(Tick()[0], ramp[kTickFrames]);

    Uvsound_Pause();
    EXPECT_EQ(Tick()[0], 0);
    EXPECT_EQ(Tick()[0], 0);
    Uvsound_Resume();
    EXPECT_EQ(Tick()[0], ramp[4 * kTickFrames]);
}

TEST_F(Channel, ActsOnSilenceAsToldAndPassesNothingOnToTheNextSound) {
    UvsoundInitParams params = Params();
    params.channelCount = 1;
    Start(params);
    const auto stateWhenSilent = [&](auto setOption) {
        Uvsound_ReleaseAll();
        UvsoundChannel* channel = PrepareSteady();
        setOption(channel, true);
        Uvsound_ChannelStart(channel, false);
        Uvsound_ChannelSetVolume(channel, 0);
        Tick(), Tick();
        return Uvsound_ChannelGetState(channel);
    };
    EXPECT_EQ(stateWhenSilent(Uvsound_ChannelSetReleaseWhenSilent), Free);
    EXPECT_EQ(stateWhenSilent(Uvsound_ChannelSetPauseWhenSilent), Paused);
    EXPECT_EQ(stateWhenSilent(Uvsound_ChannelSetAutoRelease), Playing);
}

TEST_F(Channel, AllAreFreeAgainAfterTenThousandPlaysGoodAndBad) {
    GsdBank* waves = Load(content::WriteGsdBank({SteadyWave(100)}));
    const content::GsdSound sound{{gsd::Op::CreateTracks, 0, 1}, {gsd::Op::SelectWave}, {gsd::Op::Finish}};
    GsdBank* unplayable = Load(content::WriteGsdBank({SteadyWave(100)}, {sound}));
    for (int play = 0; play < 5000; ++play) {
        ASSERT_TRUE(Uvsound_ChannelStart(Uvsound_PlayBankSound3D(0, waves, 0), true));
        ASSERT_EQ(Uvsound_PlayBankSound(0, waves, 1), nullptr);
        UvsoundChannel* silent = Uvsound_PlayBankSound(0, unplayable, 0);
        ASSERT_NE(silent, nullptr);
        ASSERT_FALSE(Uvsound_ChannelStart(silent, true));
        if (play % 10 == 0) Tick();
    }
    Tick(), Tick(), Tick();
    for (int i = 0; i < 120; ++i) ASSERT_NE(Uvsound_PlayBankSound(0, waves, 0), nullptr);
    EXPECT_EQ(Uvsound_PlayBankSound(0, waves, 0), nullptr);
}

TEST_F(Channel, TakesReverbOnlyWhileAPresetIsSet) {
    GsdBank* bank = Load(content::WriteGsdBank({SteadyWave(100)}));
    const auto audibleFrames = [&](float amount) {
        UvsoundChannel* channel = Uvsound_PlayBankSound(0, bank, 0);
        Uvsound_ChannelSetReverb(channel, amount);
        Uvsound_ChannelStart(channel, false);
        return Trimmed(Record(channel)).size();
    };
    EXPECT_EQ(audibleFrames(1), 100U);
    Uvsound_SetReverbPreset(3);
    EXPECT_EQ(audibleFrames(0), 100U);
    EXPECT_NEAR(audibleFrames(1), 0.15 * kRate, 100);
}

TEST_F(Listener, HearsLessWithDistanceUpToTheMaximum) {
    UvsoundChannel* channel = PrepareSteady(true);
    Uvsound_SetListenerPosition({3, 4, 5, 1});
    Uvsound_ChannelStart(channel, false);
    for (const auto& [distance, gain] :
         {std::pair{0.F, 1.}, {1.F, 1.}, {2.F, .5}, {10.F, .1}, {20.F, .05}, {40.F, .05}}) {
        Uvsound_ChannelSetPosition(channel, {3, 4, 5 + distance, 1});
        EXPECT_THAT(Gains(), AreGains(gain, gain)) << distance;
    }
}

TEST_F(Listener, SwapsSidesOnTurningAndKeepsThemLookingDown) {
    UvsoundChannel* channel = PrepareSteady(true);
    Uvsound_ChannelSetPosition(channel, {1, 0, 0, 1});
    Uvsound_ChannelStart(channel, false);
    EXPECT_THAT(Gains(), AreGains(0.2, 1));
    for (const Vec4& front : {Vec4{0, 0, -1}, Vec4{0, -5, -1}, Vec4{0, -1, 0}}) {
        Uvsound_SetListenerOrientation(front, {0, 1, 0});
        EXPECT_THAT(Gains(), AreGains(1, 0.2));
    }
}

TEST_F(Listener, LeavesStereoWavesAndSystemsWithoutAListenerUnplaced) {
    for (const std::uint32_t channels : {2, 1}) {
        if (channels == 1) Start(Params(UvsoundListenerMode::None));
        GsdBank* bank = Load(content::WriteGsdBank({content::WriteWav(Samples(kRate, kSteady), kRate, channels)}));
        UvsoundChannel* channel = Uvsound_PlayBankSound3D(0, bank, 0);
        Uvsound_ChannelSetPosition(channel, {10, 0, 0, 1});
        Uvsound_ChannelStart(channel, false);
        EXPECT_THAT(Gains(), AreGains(1, 1));
    }
    EXPECT_FALSE(Uvsound_SetListenerPosition({}));
}

TEST_F(Listener, WithOwnPanningPlacesASoundOnce) {
    Start(Params(UvsoundListenerMode::OwnPanning));
    Uvsound_SetListenerPosition({5, 0, 0, 1});
    Uvsound_SetListenerOrientation({2, 0, 0}, {0, 1, 0});
    const struct {
        Vec4 position;
        double left, right;
    } cases[] = {
        {{5, 0, 1}, -0.871, 0.178}, {{5, 0, -1}, -0.178, 0.871}, {{15.5F, 0, 0}, -0.371, 0.371}, {{30, 0, 0}, 0, 0}};
    for (const auto& [position, left, right] : cases) {
        UvsoundChannel* channel = PrepareSteady(true);
        Uvsound_ChannelSetPosition(channel, position);
        Uvsound_ChannelSetPosition(channel, {5, 0, 0});
        Uvsound_ChannelStart(channel, false);
        EXPECT_THAT(Gains(), AreGains(left, right));
        EXPECT_EQ(Uvsound_ChannelGetLength(channel), 1000 + kRate / 200);
        Uvsound_ChannelRelease(channel);
    }

    const FatalStopLog stops;
    UvsoundChannel* oddRate =
        Uvsound_PlayBankSound3D(0, Load(content::WriteGsdBank({content::WriteWav(Ramp(9), 12345)})), 0);
    EXPECT_TRUE(stops.Empty());
    EXPECT_FALSE(Uvsound_ChannelStart(oddRate, false));
    EXPECT_EQ(Uvsound_ChannelGetState(oddRate), Ended);
    EXPECT_THAT(stops.Messages(), testing::ElementsAre("対応外の周波数です"));
}

TEST_F(Device, MissingLeavesASystemThatIsSilentButSafe) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    UvsoundInitParams params = Params();
    params.offlineMixer = nullptr;
    EXPECT_FALSE(Uvsound_Init(&params));

    EXPECT_EQ(Uvsound_GetChannelCount(), 0U);
    EXPECT_EQ(Load(content::WriteGsdBank({SteadyWave(10)})), nullptr);
    EXPECT_FALSE(Uvsound_ChannelStart(PrepareSteady(), true));
    EXPECT_FALSE(Uvsound_SetListenerPosition({}));
    EXPECT_TRUE(Uvsound_Update());
}

TEST_F(Device, PlaysASoundThatTheSoundThreadThenFrees) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "capture").c_str(), 1);
    UvsoundInitParams params = Params();
    params.offlineMixer = nullptr;
    params.startThread = true;
    Start(params);

    const Samples stereo = Ramp(4000);
    UvsoundChannel* channel =
        Uvsound_PlayBankSound(0, Load(content::WriteGsdBank({content::WriteWav(stereo, kRate, 2)})), 0);
    ASSERT_TRUE(Uvsound_ChannelStart(channel, true));
    ASSERT_TRUE(WaitUntil([&] { return Uvsound_ChannelGetState(channel) == Free; }));
    Uvsound_Term();

    const Bytes capture = platform::ReadFile(dir / "capture").value();
    EXPECT_EQ(Trimmed(ByteReader(capture).ReadArray<std::int16_t>(capture.size() / 2)), stereo);
    EXPECT_FALSE(Uvsound_ChannelStop(channel));
}

}  // namespace
