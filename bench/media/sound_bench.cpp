#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/formats/gsd/gsd_writer.h"
#include "content/formats/gsd/wav_writer.h"
#include "media/sound/uvsound.h"
#include "platform/audio/mixer.h"

namespace {

constexpr std::uint32_t kChannelCount = 120;
constexpr std::uint32_t kWaveRate = 44100;

/// The game's sound system, offline, with a bank of one 0.3 s wave.
class LoadedSystem {
public:
    LoadedSystem() {
        std::vector<float> tone(kWaveRate * 3 / 10);
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(static_cast<float>(i) / 10);
        image_ = content::WriteGsdBank({content::WriteWav(tone, kWaveRate)});

        const UvsoundInitParams params{.groupCount = 1,
                                       .channelCount = kChannelCount,
                                       .bankCount = 1,
                                       .window = this,
                                       .listenerMode = UvsoundListenerMode::Mixer3D,
                                       .offlineMixer = &mixer};
        UvFile_Init();
        Uvsound_Init(&params);
        Uvsound_SetDistanceRange(1, 20);
        bank = Uvsound_CreateBankFromMemory(image_.data(), static_cast<std::uint32_t>(image_.size()));
        Uvsound_BankLoad(bank, GsdBuildMode::WhenPlayed);
        while (!Uvsound_BankIsReady(bank)) Uvsound_Update();
    }

    ~LoadedSystem() {
        Uvsound_Term();
        UvFile_Term();
    }

    audio::Mixer mixer;
    GsdBank* bank = nullptr;

private:
    Bytes image_;
};

void MixOneSecondOf120Voices(benchmark::State& state) {
    LoadedSystem system;
    for (std::uint32_t i = 0; i < kChannelCount; ++i) {
        UvsoundChannel* channel = Uvsound_PlayBankSound3D(0, system.bank, 0);
        Uvsound_ChannelSetPosition(channel, {static_cast<float>(i) / 10, 0, 3, 1});
        Uvsound_ChannelSetLoopCount(channel, kUvsoundLoopForever);
        Uvsound_ChannelStart(channel, false);
    }
    std::vector<std::int16_t> second(audio::kOutputFormat.rate * audio::kOutputFormat.channels);
    for (auto _ : state) system.mixer.Render(second);
    state.SetLabel("target: 100 ms, a tenth of one core");
}
BENCHMARK(MixOneSecondOf120Voices)->Unit(benchmark::kMillisecond);

void PrepareBankSound3D(benchmark::State& state) {
    LoadedSystem system;
    for (auto _ : state) {
        if (!Uvsound_ChannelRelease(Uvsound_PlayBankSound3D(0, system.bank, 0))) state.SkipWithError("no sound");
    }
    state.SetLabel("target: 100 us");
}
BENCHMARK(PrepareBankSound3D)->Unit(benchmark::kMicrosecond);

}  // namespace
