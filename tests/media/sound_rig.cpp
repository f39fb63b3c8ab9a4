#include "media/sound_rig.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

#include "platform/os/file.h"
#include "support/wait.h"

Bytes SteadyWave(std::size_t frames, std::int16_t value) {
    return content::WriteWav(Samples(frames, value), kRate);
}

Samples Ramp(std::size_t count) {
    Samples samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(1 + i % 32749);
    return samples;
}

Samples Tone(double hertz, std::uint32_t rate, std::size_t frames) {
    Samples samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>(kSteady * std::cos(2 * std::numbers::pi * hertz * i / rate));
    }
    return samples;
}

Bytes Encode(int format, const Samples& samples, std::uint32_t rate, int channels) {
    const TempDir dir;
    SF_INFO info{.samplerate = static_cast<int>(rate), .channels = channels, .format = format};
    SNDFILE* file = sf_open((dir / "sound").c_str(), SFM_WRITE, &info);
    if (!file) return {};
    sf_write_short(file, samples.data(), std::ssize(samples));
    sf_close(file);
    return platform::ReadFile(dir / "sound").value();
}

Samples Decode(const Bytes& bytes) {
    const TempDir dir;
    SF_INFO info{};
    SNDFILE* file = sf_open(dir.Write("sound", bytes).c_str(), SFM_READ, &info);
    Samples samples(info.frames * info.channels);
    sf_read_short(file, samples.data(), std::ssize(samples));
    sf_close(file);
    return samples;
}

Samples Trimmed(Samples samples) {
    while (!samples.empty() && samples.back() == 0) samples.pop_back();
    samples.erase(samples.begin(), std::ranges::find_if(samples, [](int sample) { return sample != 0; }));
    return samples;
}

SoundRig::SoundRig() {
    UvFile_Init();
    Start(Params());
}

SoundRig::~SoundRig() {
    Uvsound_Term();
    UvFile_Term();
}

UvsoundInitParams SoundRig::Params(UvsoundListenerMode mode) {
    return {.groupCount = 1,
            .channelCount = 120,
            .bankCount = 100,
            .window = this,
            .listenerMode = mode,
            .offlineMixer = &mixer};
}

void SoundRig::Start(const UvsoundInitParams& params) {
    EXPECT_TRUE(Uvsound_Init(&params));
    Uvsound_SetDistanceRange(1, 20);
}

UvOwnedFile SoundRig::OnDisk(const Bytes& bytes) {
    return UvOwnedFile(
        UvFile_Open(UvFileDevice::Host, dir.Write(std::to_string(++fileCount_), bytes).c_str(), kUvFileRead));
}

GsdBank* SoundRig::Await(GsdBank* bank, GsdBuildMode mode) {
    Uvsound_BankLoad(bank, mode);
    EXPECT_TRUE(WaitUntil([&] {
        UvFile_Update();
        Uvsound_Update();
        return Uvsound_BankIsReady(bank);
    }));
    return bank;
}

GsdBank* SoundRig::Load(Bytes image, GsdBuildMode mode) {
    Bytes& kept = images_.emplace_back(std::move(image));
    return Await(Uvsound_CreateBankFromMemory(kept.data(), static_cast<std::uint32_t>(kept.size())), mode);
}

UvsoundChannel* SoundRig::PrepareSteady(bool positional, std::uint32_t group) {
    GsdBank* bank = Load(content::WriteGsdBank({SteadyWave(1000)}));
    UvsoundChannel* channel = (positional ? Uvsound_PlayBankSound3D : Uvsound_PlayBankSound)(group, bank, 0);
    Uvsound_ChannelSetLoopCount(channel, kUvsoundLoopForever);
    return channel;
}

Samples SoundRig::Tick() {
    Uvsound_Update();
    clock.Advance(std::chrono::milliseconds(25));
    return mixer.Render(kTickFrames);
}

audio::Stereo SoundRig::Gains() {
    const Samples samples = Tick();
    return {static_cast<float>(samples[0]) / kSteady, static_cast<float>(samples[1]) / kSteady};
}

Samples SoundRig::Record(UvsoundChannel* channel, int maxTicks) {
    const auto state = [&] { return Uvsound_ChannelGetState(channel); };
    EXPECT_TRUE(WaitUntil([&] { return Uvsound_Update() && state() >= UvsoundState::Playing; }));
    Samples left;
    for (int tick = 0; tick < maxTicks && state() == UvsoundState::Playing; ++tick) {
        const Samples stereo = Tick();
        for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    }
    return left;
}
