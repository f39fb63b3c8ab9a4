#include "media/sound/voice/gsd_voice.h"
#include "media/sound/voice/wav_stream_voice.h"
#include "media/sound_rig.h"
#include "support/counting_hooks.h"

namespace {

using enum gsd::Op;

class SoundMemory : public SoundRig {
protected:
    /// Starts the file and sound systems again, so that the hooks see all that they take.
    void Restart() {
        Stop();
        UvFile_Init();
        Start(Params());
    }
    static void Stop() {
        Uvsound_Term();
        UvFile_Term();
    }
};

// Two sounds alike but for the levels that the second sets: its track's two envelopes hold one block each.
TEST_F(SoundMemory, BankSoundsAndStreamsTakeTheirBlocksThroughTheHooksAndGiveThemAllBack) {
    const content::GsdSound plain{{CreateTracks, 0, 1}, {SelectWave}, {Finish}};
    const content::GsdSound levelled{
        {CreateTracks, 0, 1}, {SelectWave}, {VolumeLevel, 0, 0, gsd::kLevelOne / 2}, {PanLevel, 0, 0, 0}, {Finish}};
    const Bytes stream = content::WriteStreamFile({}, SteadyWave(kRate));
    {
        const CountingHooks hooks;
        Restart();
        GsdBank* bank = Load(content::WriteGsdBank({SteadyWave(kRate)}, {plain, levelled}), GsdBuildMode::AllAtOnce);
        UvOwnedFile file = OnDisk(stream);
        const std::size_t idle = hooks.LiveCount();
        struct Played {
            std::size_t blocks;
            std::int16_t level;
        };
        const auto play = [&](UvsoundChannel* channel) {
            const std::size_t blocks = hooks.LiveCount() - idle;
            EXPECT_TRUE(Uvsound_ChannelStart(channel, false));
            const Samples left = Record(channel, 10);
            Uvsound_ChannelRelease(channel);
            return Played{blocks, left.empty() ? std::int16_t{0} : left.back()};
        };

        const Played atFull = play(Uvsound_PlayBankSound(0, bank, 0));
        const Played atHalf = play(Uvsound_PlayBankSound(0, bank, 1));
        EXPECT_THAT(hooks.Sizes(), testing::Contains(sizeof(UvsoundGsdVoice)));
        EXPECT_GT(atFull.blocks, 0u);
        EXPECT_EQ(atHalf.blocks, atFull.blocks + 2);
        EXPECT_EQ(atFull.level, kSteady);
        EXPECT_NEAR(atHalf.level, kSteady / 2, 1);

        const Played streamed = play(Uvsound_Play(0, file.get()));
        EXPECT_THAT(hooks.Sizes(), testing::Contains(sizeof(WavStreamVoice)));
        EXPECT_GT(streamed.blocks, 0u);
        EXPECT_EQ(streamed.level, kSteady);
        // The rings that hold what a track or a stream has read ahead, 8 s of the track and 4 bytes a hertz of the
        // stream, are the exception: they come from the plain heap.
        for (const std::size_t ring : {8 * kRate * sizeof(std::int16_t), std::size_t{4 * kRate}}) {
            EXPECT_THAT(hooks.Sizes(), testing::Not(testing::Contains(ring))) << ring;
        }

        file.reset();
        Stop();
        EXPECT_EQ(hooks.LiveCount(), 0u) << "every block went back through the free hook";
    }
}

// Each block that the hooks refuse in turn leaves the sound unmade or silent, and nothing behind.
TEST_F(SoundMemory, ABankSoundWithoutMemoryForAnyOfItsBlocksDoesNotPlay) {
    GsdBank* bank = Load(content::WriteGsdBank(
                             {SteadyWave(kRate)},
                             {{{CreateTracks, 0, 1}, {SelectWave}, {VolumeLevel, 0, 0, gsd::kLevelOne / 2}, {Finish}}}),
                         GsdBuildMode::AllAtOnce);
    for (int budget = 0; budget < 100; ++budget) {
        SCOPED_TRACE(testing::Message() << budget << " blocks");
        const CountingHooks hooks(budget);
        UvsoundChannel* channel = Uvsound_PlayBankSound(0, bank, 0);
        const bool started = channel && Uvsound_ChannelStart(channel, false);
        const Samples left = started ? Record(channel, 10) : Samples{};
        Uvsound_ChannelRelease(channel);
        ASSERT_EQ(hooks.LiveCount(), 0u);
        if (!started) continue;
        ASSERT_FALSE(left.empty());
        EXPECT_NEAR(left.back(), kSteady / 2, 1);
        return;
    }
    ADD_FAILURE() << "the sound never played";
}

}  // namespace
