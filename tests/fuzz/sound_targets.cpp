// Waves, sound banks and stream files, played through a mixer that no device hears.

#include <sndfile.h>

#include <thread>

#include "content/formats/gsd/gsd_writer.h"
#include "content/formats/gsd/wav_writer.h"
#include "fuzz/target.h"
#include "media/sound/uvsound.h"
#include "media/sound/wave/ogg_decoder.h"
#include "media/sound/wave/wave_source.h"
#include "platform/audio/mixer.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "support/temp_dir.h"

namespace fuzz {
namespace {

constexpr int kRate = 8000;

/// Starting it costs more than a run, so all runs share one, and each releases what it made.
class SoundSystem {
public:
    static SoundSystem& Running() {
        static SoundSystem system;
        return system;
    }

    static void PumpUntil(const auto& done) {
        for (; !done(); std::this_thread::yield()) {
            UvFile_Update();
            Uvsound_Update();
        }
    }

    void PlayAWhile() {
        for (int tick = 0; tick < 4; ++tick) {
            UvFile_Update();
            Uvsound_Update();
            clock_.Advance(std::chrono::milliseconds(25));
            mixer_.Render(128);
        }
    }

private:
    SoundSystem() {
        // Most inputs are no Ogg stream, and each would wait between its attempts to open one.
        OggDecoder::SetRetryPause(std::chrono::milliseconds(0));
        UvFile_Init();
        const UvsoundInitParams params{.groupCount = 1,
                                       .channelCount = 4,
                                       .bankCount = 1,
                                       .window = this,
                                       .listenerMode = UvsoundListenerMode::Mixer3D,
                                       .offlineMixer = &mixer_};
        Uvsound_Init(&params);
    }
    ~SoundSystem() {
        Uvsound_Term();
        UvFile_Term();
    }

    platform::ManualClock clock_;
    audio::Mixer mixer_;
};

/// A short sawtooth as a whole file in one of libsndfile's formats.
Bytes Encode(int format, int channels = 1) {
    std::vector<std::int16_t> samples(40);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i % 8 * 4000);

    const TempDir folder;
    SF_INFO info{.samplerate = kRate, .channels = channels, .format = format};
    SNDFILE* file = sf_open((folder / "sound").c_str(), SFM_WRITE, &info);
    sf_write_short(file, samples.data(), std::ssize(samples));
    sf_close(file);
    return platform::ReadFile(folder / "sound").value();
}

bool ReadWave(ByteSpan input) {
    UvWaveSource wave;
    if (!wave.OpenFromMemory(input)) return false;
    wave.ReadAll();
    wave.SeekFrame(wave.GetTotalFrames() / 2);
    wave.ReadAll();
    wave.GetPosition();
    return true;
}

Seeds WaveSeeds() {
    return {Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2), Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_U8),
            Encode(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM),  Encode(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2),
            Encode(SF_FORMAT_WAV | SF_FORMAT_ULAW, 2),   Encode(SF_FORMAT_WAV | SF_FORMAT_ALAW),
            Encode(SF_FORMAT_WAV | SF_FORMAT_GSM610)};
}

bool PlayBank(ByteSpan input, GsdBuildMode mode) {
    Bytes image(input.begin(), input.end());
    SoundSystem& system = SoundSystem::Running();
    GsdBank* bank = Uvsound_CreateBankFromMemory(image.data(), static_cast<std::uint32_t>(image.size()));
    Uvsound_BankLoad(bank, mode);
    system.PumpUntil([&] { return Uvsound_BankIsReady(bank); });

    const bool started = Uvsound_ChannelStart(Uvsound_PlayBankSound(0, bank, 0), true);
    Uvsound_ChannelStart(Uvsound_PlayBankSound3D(0, bank, 1), true);
    system.PlayAWhile();
    Uvsound_BankRelease(bank);
    Uvsound_ReleaseAll();
    return started;
}

bool ReadBank(ByteSpan input) {
    PlayBank(input, GsdBuildMode::WhenPlayed);
    return PlayBank(input, GsdBuildMode::AllAtOnce);
}

Seeds BankSeeds() {
    using enum gsd::Op;
    const content::GsdSound random{{CreateTracks, 0, 2},       {RandomGroup, 0, 2}, {SelectWave},
                                   {SelectWave, 0, 0, 1},      {Wait, 0, 0, 99},    {StartHere},
                                   {VolumeRamp, 0, 0, 5, 999}, {Loops, 0, 0, 3},    {Finish}};
    const content::GsdSound endless{{CreateTracks, 0, 1},
                                    {SelectWave, 0, 0, 2},
                                    {Loops},
                                    {PanLevel, 0, 0, 9},
                                    {PanRamp, 0, 0, 5, 999},
                                    {Wait, 0, 0, 999},
                                    {FadeStopHere},
                                    {EndHere},
                                    {Finish}};
    return {content::WriteGsdBank(WaveSeeds()), content::WriteGsdBank(WaveSeeds(), {random, endless})};
}

bool ReadStream(ByteSpan input) {
    SoundSystem& system = SoundSystem::Running();
    UvsoundChannel* channel = Uvsound_PlayFromMemory(0, input.data(), static_cast<std::uint32_t>(input.size()));
    Uvsound_ChannelSetLoopCount(channel, kUvsoundLoopForever);
    if (!Uvsound_ChannelStart(channel, false)) return false;
    system.PlayAWhile();
    Uvsound_ChannelGetPlayPosition(channel);
    const bool hasSound = Uvsound_ChannelGetLength(channel) > 0;
    Uvsound_ChannelRelease(channel);
    system.PumpUntil([&] { return Uvsound_ChannelGetState(channel) == UvsoundState::Free; });
    return hasSound;
}

Seeds StreamSeeds() {
    const UvsoundStreamHeader::LoopPoints loop{3, 17};
    Seeds seeds{
        content::WriteStreamFile({loop, UvsoundStreamKind::OggVorbis}, Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS))};
    for (const Bytes& wave : WaveSeeds()) seeds.push_back(content::WriteStreamFile({loop}, wave));
    return seeds;
}

}  // namespace

Targets SoundTargets() {
    return {{"wav", ReadWave, WaveSeeds, {".wav"}},
            {"gsd", ReadBank, BankSeeds, {".gsd"}},
            {"stream_file", ReadStream, StreamSeeds}};
}

}  // namespace fuzz
