#include "platform/audio/mixer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace {

using Samples = std::vector<std::int16_t>;
using testing::ElementsAre;

std::unique_ptr<audio::Buffer> MonoBuffer(audio::Mixer& mixer, const Samples& samples, std::uint32_t rate = 48000,
                                          std::optional<audio::DistanceRange> range = {}) {
    auto buffer = mixer.CreateBuffer({{1, rate, 16}, static_cast<std::uint32_t>(samples.size()), range});
    buffer->Write(0, {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2});
    return buffer;
}

double Kilohertz(std::size_t frame, double rate) {
    return 10000 * std::sin(2 * std::numbers::pi * 1000 * frame / rate);
}

TEST(Mixer, KeepsPitchAndLengthAtAnyRateHoweverTimeIsDivided) {
    for (const std::uint32_t rate : {22050, 44100, 96000}) {
        Samples second(rate);
        for (std::size_t i = 0; i < rate; ++i) second[i] = static_cast<std::int16_t>(Kilohertz(i, rate));
        audio::Mixer mixer;
        const auto buffer = MonoBuffer(mixer, second, rate);
        buffer->Play(1);

        for (std::size_t frame = 0; frame < 47'990; frame += 10) {
            ASSERT_NEAR(mixer.Render(3)[0], Kilohertz(frame, 48000), 110) << rate << " " << frame;
            mixer.Render(7);
        }
        mixer.Render(9);
        EXPECT_TRUE(buffer->Status().playing);
        mixer.Render(1);
        EXPECT_FALSE(buffer->Status().playing);
    }
}

TEST(Mixer, SumsDuplicatesThatShareSamplesAndClips) {
    audio::Mixer mixer;
    auto source = mixer.CreateBuffer({{2, 48000, 8}, 2});
    const auto first = mixer.Duplicate(*source);
    const auto second = mixer.Duplicate(*source);
    source->Write(2, std::vector<std::uint8_t>{0xFF, 0x00, 0x81});
    source.reset();

    first->Play(audio::Buffer::kEndless);
    second->Play(1);
    EXPECT_THAT(mixer.Render(3), ElementsAre(512, 0, 32767, -32768, 256, 0));
    EXPECT_THAT(first->Status(), testing::FieldsAre(true, true, 1, 1));
}

TEST(Mixer, TakesLevelsInHundredthsOfADecibel) {
    audio::Mixer mixer;
    const auto buffer = MonoBuffer(mixer, {10000});
    buffer->Play(audio::Buffer::kEndless);
    buffer->SetVolume(-602);
    buffer->SetPan(-2000);
    EXPECT_THAT(mixer.Render(1), ElementsAre(5000, 500));
    buffer->SetVolume(audio::kSilentLevel);
    EXPECT_THAT(mixer.Render(1), ElementsAre(0, 0));
}

TEST(Mixer, MovesSourcesAndListenerOnlyAtACommit) {
    audio::Mixer mixer;
    const auto buffer = MonoBuffer(mixer, {10000}, 48000, audio::DistanceRange{1, 100});
    buffer->Play(audio::Buffer::kEndless);
    buffer->SetPosition({0, 0, 2});
    buffer->SetPositionDeferred({0, 0, 7});
    mixer.SetListenerDeferred({.position = {0, 0, -3}});
    EXPECT_THAT(mixer.Render(1), ElementsAre(5000, 5000));
    mixer.CommitDeferred();
    EXPECT_THAT(mixer.Render(1), ElementsAre(1000, 1000));
    buffer->SetPosition({NAN, 0, 0});
    EXPECT_THAT(mixer.Render(1), ElementsAre(0, 0));
}

}  // namespace
