#include "media/sound/wave/wave_source.h"

#include <sndfile.h>

#include <algorithm>
#include <numeric>

#include "core/util/byte_writer.h"
#include "media/sound_rig.h"

namespace {

Samples ReadSamples(UvWaveSource& source) {
    const Bytes pcm = source.ReadAll();
    return ByteReader(pcm).ReadArray<std::int16_t>(pcm.size() / 2);
}

/// A compressed wave written by hand: the format's head, its extra bytes, "fact" when given, and the data.
Bytes CompressedWave(audio::WaveEncoding encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                     ByteSpan extra, ByteSpan data, std::optional<std::uint32_t> fact = {}) {
    const auto chunk = [](ByteWriter& out, std::string_view id, ByteSpan contents) {
        out.Append(AsBytes(id));
        out.U32(static_cast<std::uint32_t>(contents.size()));
        out.Append(contents);
        out.AlignTo(2);
    };
    ByteWriter format;
    format.Write(encoding);
    format.U16(channels);
    format.U32(rate);
    format.U32(rate * blockAlign);
    format.U16(blockAlign);
    format.U16(encoding == audio::WaveEncoding::MuLaw || encoding == audio::WaveEncoding::ALaw ? 8 : 0);
    format.U16(static_cast<std::uint16_t>(extra.size()));
    format.Append(extra);

    ByteWriter form;
    form.Append(AsBytes("WAVE"));
    chunk(form, "fmt ", format.View());
    if (fact) {
        ByteWriter frames;
        frames.U32(*fact);
        chunk(form, "fact", frames.View());
    }
    chunk(form, "data", data);
    ByteWriter file;
    chunk(file, "RIFF", form.View());
    return file.Finish();
}

/// G.711 in closed form. A byte holds a sign, a segment e and a step m; mu-law stores them inverted, A-law with every
/// other bit flipped. Both are scaled to 16 bits.
std::int16_t MuLawSample(std::uint8_t byte) {
    const int u = ~byte & 0xFF, e = u >> 4 & 7, m = u & 15;
    const int magnitude = 4 * ((2 * m + 33) * (1 << e) - 33);
    return static_cast<std::int16_t>(u & 0x80 ? -magnitude : magnitude);
}

std::int16_t ALawSample(std::uint8_t byte) {
    const int a = byte ^ 0x55, e = a >> 4 & 7, m = a & 15;
    const int magnitude = e == 0 ? 8 * (2 * m + 1) : 4 * (2 * m + 33) * (1 << e);
    return static_cast<std::int16_t>(a & 0x80 ? magnitude : -magnitude);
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

TEST(WaveSource, DecodesEveryMuLawAndALawByteByTheClosedForm) {
    Bytes everyByte(256);
    std::iota(everyByte.begin(), everyByte.end(), 0);
    const std::pair<audio::WaveEncoding, std::int16_t (*)(std::uint8_t)> laws[] = {
        {audio::WaveEncoding::MuLaw, MuLawSample}, {audio::WaveEncoding::ALaw, ALawSample}};
    for (const auto& [encoding, closedForm] : laws) {
        Samples expected(everyByte.size());
        std::ranges::transform(everyByte, expected.begin(), closedForm);
        for (const std::uint16_t channels : {1, 2}) {
            const Bytes file = CompressedWave(encoding, channels, 8000, channels, {}, everyByte);
            UvWaveSource source;
            ASSERT_TRUE(source.OpenFromMemory(file));
            EXPECT_EQ(source.GetFormat(), (audio::PcmFormat{channels, 8000, 16}));
            EXPECT_EQ(source.GetTotalFrames(), 256U / channels);
            EXPECT_EQ(ReadSamples(source), expected) << static_cast<int>(encoding) << " " << channels;
            source.SeekFrame(100);
            EXPECT_EQ(ReadSamples(source), Samples(expected.begin() + 100 * channels, expected.end()));
        }
    }
}

/// The frames that libsndfile decodes from the file, as far as the source says the sound goes, from any frame.
void ExpectTheLibrarysDecoding(const Bytes& file, std::uint32_t frames) {
    UvWaveSource source;
    ASSERT_TRUE(source.OpenFromMemory(file));
    EXPECT_EQ(source.GetTotalFrames(), frames);
    Samples whole = Decode(file);
    ASSERT_GE(whole.size(), frames);
    whole.resize(frames);
    for (const std::uint32_t frame : {0U, 4321U, 1U, frames / 2, 0U}) {
        source.SeekFrame(frame);
        EXPECT_EQ(ReadSamples(source), Samples(whole.begin() + frame, whole.end())) << frame;
    }
}

TEST(WaveSource, DecodesGsm) {
    const Bytes file = Encode(SF_FORMAT_WAV | SF_FORMAT_GSM610, Tone(440, 8000, 9000), 8000);
    ASSERT_FALSE(file.empty()) << "libsndfile writes no GSM 6.10";
    ASSERT_FALSE(Decode(file).empty()) << "libsndfile reads no GSM 6.10";
    // Whole blocks hold 9280 frames; "fact" tells where the sound ends.
    ExpectTheLibrarysDecoding(file, 9000);
}

TEST(WaveSource, DecodesMpegLayer3) {
    const std::uint32_t rate = 22050, frames = 30'000;
    const Bytes stream = Encode(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, Tone(440, rate, frames), rate);
    ASSERT_FALSE(stream.empty()) << "libsndfile writes no MPEG layer 3";

    // The layer's fields after the format's head: MPEG, no padding, 417-byte blocks of one frame, 1393 frames' delay.
    ByteWriter extra;
    for (const std::uint16_t field : {1, 2, 0, 417, 1, 1393}) extra.U16(field);
    const Bytes file = CompressedWave(audio::WaveEncoding::MpegLayer3, 1, rate, 1, extra.View(), stream, frames);
    ASSERT_FALSE(Decode(file).empty()) << "libsndfile reads no MPEG layer 3 wave";
    ExpectTheLibrarysDecoding(file, frames);

    // The stream declares its length, so where it is cut off the sound ends sooner than that.
    UvWaveSource source;
    ASSERT_TRUE(source.OpenFromMemory(ByteSpan(file).first(file.size() - stream.size() / 2)));
    const Samples cutOff = ReadSamples(source);
    EXPECT_THAT(cutOff.size(), testing::AllOf(testing::Gt(frames / 4), testing::Lt(frames * 3 / 4)));
    const Samples whole = Decode(file);
    EXPECT_EQ(cutOff, Samples(whole.begin(), whole.begin() + std::ssize(cutOff)));
    std::array<std::uint8_t, 4> more;
    EXPECT_EQ(source.Read(more), 0U);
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
    } cases[] = {{"not RIFF", 0, 'X'},       {"not WAVE", 8, 'X'},      {"short format", 16, 14},
                 {"long format", 17, 1},     {"unknown tag", 20, 0x99}, {"no channels", 22, 0},
                 {"wrong byte rate", 28, 1}, {"no block align", 32, 0}, {"odd align", 32, 3},
                 {"no bits", 34, 0},         {"no data chunk", 36, 'X'}};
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
