#include <sndfile.h>

#include "media/sound/voice/ring_buffer.h"
#include "media/sound_rig.h"
#include "support/wait.h"

namespace {

using enum UvsoundState;

using Stream = SoundRig;

constexpr std::uint32_t kFrames = 4 * kRate;
constexpr UvsoundStreamHeader::LoopPoints kLoop{30'011, 150'001};

/// Three passes: to the loop end, round the loop, and from the loop start to the end.
Samples ThreePasses(const Samples& sound) {
    Samples passes(sound.begin(), sound.begin() + kLoop.end);
    passes.insert(passes.end(), sound.begin() + kLoop.start, sound.begin() + kLoop.end);
    passes.insert(passes.end(), sound.begin() + kLoop.start, sound.end());
    return passes;
}

std::int32_t Push(UvsoundChannel* channel, std::span<const std::int16_t> samples) {
    return Uvsound_ChannelPushData(channel, samples.data(), static_cast<std::uint32_t>(samples.size_bytes()));
}

TEST_F(Stream, WaveLoopsToTheFrameFromDiskAndFromMemory) {
    const Samples sound = Ramp(kFrames);
    const Bytes file = content::WriteStreamFile({kLoop}, content::WriteWav(sound, kRate));
    for (UvsoundChannel* channel :
         {Uvsound_Play(0, OnDisk(file).get()), Uvsound_PlayFromMemory(0, file.data(), file.size())}) {
        Uvsound_ChannelSetLoopCount(channel, 3);
        Uvsound_ChannelStart(channel, false);
        EXPECT_EQ(Trimmed(Record(channel)), ThreePasses(sound));
        EXPECT_EQ(Uvsound_ChannelGetState(channel), Ended);
        EXPECT_EQ(Uvsound_ChannelGetLoopsDone(channel), 2);
        EXPECT_EQ(Uvsound_ChannelGetLength(channel), 2 * kFrames);
    }
}

TEST_F(Stream, OggLoopsWithoutAGap) {
    const Bytes ogg = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, Tone(97, kRate, kFrames), kRate);
    UvsoundChannel* channel =
        Uvsound_Play(0, OnDisk(content::WriteStreamFile({kLoop, UvsoundStreamKind::OggVorbis}, ogg)).get());
    Uvsound_ChannelSetLoopCount(channel, 3);
    Uvsound_ChannelStart(channel, false);

    const Samples left = Trimmed(Record(channel));
    const Samples expected = ThreePasses(Decode(ogg));
    EXPECT_EQ(Uvsound_ChannelGetState(channel), Ended);
    ASSERT_EQ(left.size(), expected.size());
    // A seek may miss by a frame, in which this tone moves by up to 254.
    for (std::size_t i = 0; i < left.size(); ++i) ASSERT_NEAR(left[i], expected[i], 400) << i;
}

TEST_F(Stream, KeepsLoopPointsGivenBeforeItsHeaderAndStartsAtItsVolume) {
    UvsoundChannel* channel = Uvsound_Play(0, OnDisk(content::WriteStreamFile({kLoop}, SteadyWave(kFrames))).get());
    Uvsound_ChannelSetLoopPoints(channel, 5, kFrames);
    Uvsound_ChannelSetVolume(channel, 0.1F);
    Uvsound_ChannelStart(channel, false);
    ASSERT_TRUE(WaitUntil([&] { return Uvsound_Update() && Uvsound_ChannelGetRate(channel) == kRate; }));
    EXPECT_NEAR(mixer.Render(1)[0], kSteady / 10, 3);
    EXPECT_EQ(Uvsound_ChannelGetLoopStart(channel), 5U);
    EXPECT_EQ(Uvsound_ChannelGetLoopEnd(channel), kFrames);
}

TEST_F(Stream, StaysSilentWhenStoppedOrPausedBeforeItHasBegun) {
    const Bytes file = content::WriteStreamFile({}, SteadyWave(kRate));
    UvsoundChannel* stopped = Uvsound_Play(0, OnDisk(file).get());
    UvsoundChannel* const paused[] = {Uvsound_Play(0, OnDisk(file).get()),
                                      Uvsound_PlayFromMemory(0, file.data(), file.size())};
    Uvsound_ChannelStart(stopped, false);
    EXPECT_TRUE(Uvsound_ChannelStop(stopped));
    for (UvsoundChannel* channel : paused) {
        Uvsound_ChannelStart(channel, false);
        Uvsound_ChannelPause(channel, UvsoundPauseMode::Pause);
    }
    for (UvsoundChannel* onDisk : {stopped, paused[0]}) {
        ASSERT_TRUE(WaitUntil([&] { return Uvsound_Update() && Uvsound_ChannelGetRate(onDisk) == kRate; }));
    }
    for (int tick = 0; tick < 5; ++tick) EXPECT_THAT(Gains(), AreGains(0, 0));
    EXPECT_EQ(Uvsound_ChannelGetState(stopped), Stopped);

    for (UvsoundChannel* channel : paused) {
        EXPECT_EQ(Uvsound_ChannelGetState(channel), Paused);
        Uvsound_ChannelPause(channel, UvsoundPauseMode::Toggle);
        EXPECT_EQ(Trimmed(Record(channel)), Samples(kRate, kSteady));
    }
}

TEST_F(Stream, ThatCannotPlayGivesBackItsChannelAndItsFiles) {
    const Bytes wave = SteadyWave(2000);
    for (const Bytes& bad : {wave, Bytes(64), content::WriteStreamFile({.kind = UvsoundStreamKind{2}}, wave),
                             content::WriteStreamFile({.kind = UvsoundStreamKind::OggVorbis}, wave),
                             content::WriteStreamFile({}, Bytes(99))}) {
        EXPECT_EQ(Uvsound_PlayFromMemory(0, bad.data(), bad.size()), nullptr);
        UvsoundChannel* channel = Uvsound_Play(0, OnDisk(bad).get());
        EXPECT_TRUE(Uvsound_ChannelStart(channel, true));
        EXPECT_TRUE(WaitUntil([&] { return Uvsound_Update() && Uvsound_ChannelGetState(channel) == Free; }));
    }
    EXPECT_EQ(Uvsound_Play(0, OnDisk(Bytes(63)).get()), nullptr);

    std::vector<UvOwnedFile> files;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(files.emplace_back(UvFile_OpenBlock("x", 1)));
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(files.emplace_back(OnDisk({})));
}

TEST_F(Stream, PushedPcmComesOutBitForBit) {
    const Samples sound = Ramp(30 * kRate);
    const UvsoundPcmFormat format{.rate = kRate, .channels = 1, .bitsPerSample = 16};
    UvsoundChannel* channel = Uvsound_OpenStream(0, &format);
    std::span<const std::int16_t> rest = sound;
    rest = rest.subspan(Push(channel, rest) / 2);
    EXPECT_EQ(sound.size() - rest.size(), 1U << 20);
    EXPECT_EQ(Push(channel, rest), 0);

    Uvsound_ChannelStart(channel, false);
    Samples left;
    while (Uvsound_ChannelGetState(channel) != Ended && left.size() < 2 * sound.size()) {
        std::ranges::copy(Record(channel, 40), std::back_inserter(left));
        rest = rest.subspan(Push(channel, rest) / 2);
        if (rest.empty()) Uvsound_ChannelEndOfData(channel);
    }
    EXPECT_EQ(Trimmed(left), sound);
}

TEST_F(Stream, PlaysItsEndInFullAfterRunningDry) {
    const UvsoundPcmFormat format{.rate = kRate, .channels = 1, .bitsPerSample = 16};
    UvsoundChannel* channel = Uvsound_OpenStream(0, &format);
    Push(channel, Samples(2 * kRate, -1));
    Uvsound_ChannelStart(channel, false);
    Record(channel, 200);

    const Samples ending = Ramp(3 * kRate);
    Push(channel, ending);
    Uvsound_ChannelEndOfData(channel);
    Samples left = Record(channel);
    std::erase(left, -1);
    EXPECT_EQ(Trimmed(left), ending);
}

TEST_F(Stream, OfEightBitsEndsInSilence) {
    const UvsoundPcmFormat format{.rate = kRate, .channels = 1, .bitsPerSample = 8};
    UvsoundChannel* channel = Uvsound_OpenStream(0, &format);
    const Bytes sound(3 * kRate + 7, 0xC0);
    Uvsound_ChannelPushData(channel, sound.data(), sound.size());
    Uvsound_ChannelEndOfData(channel);
    Uvsound_ChannelStart(channel, false);
    EXPECT_EQ(Trimmed(Record(channel)), Samples(sound.size(), 0x4000));
}

TEST_F(Stream, RefusesFormatsItCannotPlay) {
    const UvsoundPcmFormat formats[] = {
        {1, kRate, 1, 0, 16}, {2, 0, 1, 0, 16}, {2, kRate, 3, 0, 16}, {2, kRate, 0, 0, 16}, {2, kRate, 1, 0, 4}};
    for (const UvsoundPcmFormat& format : formats) EXPECT_EQ(Uvsound_OpenStream(0, &format), nullptr);
    const UvsoundPcmFormat good{2, kRate, 2, 0, 16};
    EXPECT_EQ(Uvsound_OpenStream(1, &good), nullptr);
    EXPECT_EQ(Push(PrepareSteady(), Ramp(4)), -1);
}

TEST(RingBuffer, ReservesWholeBlocksUpToItsEnd) {
    UvsoundRingBuffer ring;
    EXPECT_TRUE(ring.BeginWrite(4).empty());
    ASSERT_TRUE(ring.Create(10, 4));
    // Less than a block reserves nothing, yet holds the producer's place until it is cancelled.
    const std::span none = ring.BeginWrite(3);
    EXPECT_TRUE(none.empty());
    EXPECT_NE(none.data(), nullptr);
    EXPECT_EQ(ring.BeginWrite(4).data(), nullptr);
    EXPECT_EQ(ring.EndWrite(0), 0U);
    const std::span whole = ring.BeginWrite(100);
    EXPECT_EQ(whole.size(), 40U);
    EXPECT_TRUE(ring.BeginWrite(4).empty());
    EXPECT_EQ(ring.EndWrite(14), 12U);
    EXPECT_EQ(ring.EndWrite(32), 0U);
    EXPECT_EQ(ring.EndWrite(28), 28U);

    ring.EndRead(ring.BeginRead(34).size());
    ring.EndWrite(ring.BeginWrite(12).size());
    EXPECT_EQ(ring.GetFilledBytes(), 20U);
    EXPECT_EQ(ring.EndRead(ring.BeginRead(100).size()), 8U);
    EXPECT_EQ(ring.BeginRead(100).data(), whole.data());
    EXPECT_EQ(ring.EndRead(12), 12U);
    EXPECT_EQ(ring.BeginWrite(100).size(), 40U);
}

}  // namespace
