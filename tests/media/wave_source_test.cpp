#include "media/sound/wave/wave_source.h"

#include <sndfile.h>

#include "media/sound_rig.h"

namespace {

Samples ReadSamples(UvWaveSource& source) {
    const Bytes pcm = source.ReadAll();
    return ByteReader(pcm).ReadArray<std::int16_t>(pcm.size() / 2);
}

/// A mono IMA ADPCM file of two 8-byte blocks, after a chunk of odd size. Of its 18 frames, "fact" keeps 11.
const Bytes kImaByHand = {'R', 'I', 'F', 'F', 78,   0,    0, 0, 'W',  'A', 'V', 'E', 'o',  'd', 'd', ' ',
                          1,   0,   0,   0,   0,    0,  //
                          'f', 'm', 't', ' ', 20,   0,    0, 0, 0x11, 0,   1,   0,   64,   31,  0,   0,
                          1,   0,   0,   0,   8,    0,    4, 0, 2,    0,   9,   0,  //
                          'f', 'a', 'c', 't', 4,    0,    0, 0, 11,   0,   0,   0,  //
                          'd', 'a', 't', 'a', 16,   0,    0, 0,                     //
                          100, 0,   0,   0,   0x77, 0x0F, 0, 0, 200,  0,   0,   0,   0x04, 0,   0,   0};

TEST(WaveSource, DecodesImaAsWorkedOutByHand) {
    UvWaveSource source;
    ASSERT_TRUE(source.OpenFromMemory(kImaByHand));
    EXPECT_EQ(source.GetFormat(), (audio::PcmFormat{1, 8000, 16}));
    // Steps 7, 16, 34: code 7 adds 15/8 of the step and 15 takes as much away. Steps 73, 66, 60...: 0 adds an eighth.
    EXPECT_THAT(ReadSamples(source), testing::ElementsAre(100, 111, 141, 78, 87, 95, 102, 108, 114, 200, 207));
}

TEST(WaveSource, SeeksToAnyFrameOfEveryEncoding) {
    for (const int encoding : {SF_FORMAT_PCM_16, SF_FORMAT_IMA_ADPCM, SF_FORMAT_MS_ADPCM}) {
        for (const int channels : {1, 2}) {
            const Bytes file = Encode(SF_FORMAT_WAV | encoding, Tone(440, 22050, 60'000), 22050, channels);
            Samples whole = Decode(file);
            UvWaveSource source;
            ASSERT_TRUE(source.OpenFromMemory(file));
            // The encoder writes only half the frames of a stereo IMA file into its "fact" chunk.
            ASSERT_GE(source.GetTotalFrames() * channels, channels == 2 ? 30'000U : 60'000U);
            whole.resize(source.GetTotalFrames() * channels);

            for (const std::size_t frame : {12'345, 0, 1, 999'999}) {
                source.SeekFrame(frame);
                const auto from = whole.begin() + std::min(frame * channels, whole.size());
                EXPECT_EQ(ReadSamples(source), Samples(from, whole.end()))
                    << encoding << " " << channels << " " << frame;
            }
        }
    }
}

TEST(WaveSource, IsAsLongAsTheDataOfACutOffFile) {
    const Bytes pcm = content::WriteWav(Ramp(1000), 8000, 2);
    UvWaveSource source;
    ASSERT_TRUE(source.OpenFromMemory(ByteSpan(pcm).first(44 + 403)));
    EXPECT_EQ(ReadSamples(source), Ramp(200));

    ASSERT_TRUE(source.OpenFromMemory(ByteSpan(kImaByHand).first(kImaByHand.size() - 3)));
    EXPECT_EQ(ReadSamples(source).size(), 10U);
}

TEST(WaveSource, RefusesBrokenImages) {
    const struct {
        const char* fault;
        std::size_t offset;
        std::uint8_t value;
    } cases[] = {{"not RIFF", 0, 'X'},   {"not WAVE", 8, 'X'},   {"short format", 16, 14},   {"long format", 17, 1},
                 {"unknown tag", 20, 7}, {"no channels", 22, 0}, {"wrong byte rate", 28, 1}, {"no block align", 32, 0},
                 {"odd align", 32, 3},   {"no bits", 34, 0},     {"no data chunk", 36, 'X'}};
    for (const auto& [fault, offset, value] : cases) {
        Bytes file = content::WriteWav(Ramp(1000), 8000);
        file[offset] = value;
        UvWaveSource source;
        EXPECT_FALSE(source.OpenFromMemory(file)) << fault;
        EXPECT_TRUE(source.ReadAll().empty());
    }
    EXPECT_FALSE(UvWaveSource().OpenFromMemory({}));
}

}  // namespace
