#pragma once

#include <gmock/gmock.h>

#include <list>
#include <vector>

#include "content/formats/gsd/gsd_writer.h"
#include "content/formats/gsd/wav_writer.h"
#include "media/file/owned_file.h"
#include "media/sound/uvsound.h"
#include "platform/audio/mixer.h"
#include "platform/os/clock.h"
#include "support/temp_dir.h"

using Samples = std::vector<std::int16_t>;

inline constexpr std::uint32_t kRate = audio::kOutputFormat.rate;
inline constexpr std::size_t kTickFrames = kRate / 40;
/// The sample of a steady wave, against which gains are measured.
inline constexpr std::int16_t kSteady = 20000;

/// A mono wave at the output rate that holds one value.
Bytes SteadyWave(std::size_t frames, std::int16_t value = kSteady);
/// Samples that are never 0 and differ from their neighbours, so that a lost or doubled frame shows.
Samples Ramp(std::size_t count);
Samples Tone(double hertz, std::uint32_t rate, std::size_t frames);
/// A whole file in one of libsndfile's formats; nothing where this libsndfile cannot write it.
Bytes Encode(int format, const Samples& samples, std::uint32_t rate, int channels = 1);
Samples Decode(const Bytes& file);
/// Without the silence before and after.
Samples Trimmed(Samples samples);

/// The sound system as the game sets it up, but with the mixer, the ticks and the clock driven by the test.
class SoundRig : public testing::Test {
protected:
    SoundRig();
    ~SoundRig() override;

    UvsoundInitParams Params(UvsoundListenerMode mode = UvsoundListenerMode::Mixer3D);
    void Start(const UvsoundInitParams& params);

    UvOwnedFile OnDisk(const Bytes& bytes);
    /// Loads as the game does, and fails the test if the wait does not end.
    static GsdBank* Await(GsdBank* bank, GsdBuildMode mode = GsdBuildMode::WhenPlayed);
    GsdBank* Load(Bytes image, GsdBuildMode mode = GsdBuildMode::WhenPlayed);
    /// A steady sound that has been prepared to loop for ever.
    UvsoundChannel* PrepareSteady(bool positional = false, std::uint32_t group = 0);

    /// Ticks once and gives the stereo output of the 25 ms that follow.
    Samples Tick();
    /// Ticks once and gives the level of each side, in units of `kSteady`.
    audio::Stereo Gains();
    /// The left side until the channel is over, or for `maxTicks`. Ticks that pass before it plays are left out.
    Samples Record(UvsoundChannel* channel, int maxTicks = 2000);

    platform::ManualClock clock;
    audio::Mixer mixer;
    TempDir dir;

private:
    std::list<Bytes> images_;
    int fileCount_ = 0;
};

MATCHER_P2(AreGains, left, right, "") {
    *result_listener << "which are " << arg.left << " and " << arg.right;
    return std::abs(arg.left - left) < 0.001 && std::abs(arg.right - right) < 0.001;
}
