#include "core/util/byte_reader.h"
#include "game/camera/wq_effect.h"
#include "platform/os/file.h"
#include "play/playground.h"
#include "support/gfx/pictures.h"
#include "support/wait.h"

namespace test {
namespace {

constexpr gfx::Argb kSparkOrange = 0xFF6410;
constexpr gfx::Argb kPullBlue = 0x20B4FF;

/// Comes first among the bases, so that the file's folder outlives the game.
struct SoundFile {
    TempDir folder;
    std::filesystem::path soundPath = folder / "sound.raw";
};

class Effects : protected SoundFile, public Playground {
protected:
    Effects() : Playground({.draw = false, .frameSeconds = SoloGame::kStepSeconds, .soundFile = soundPath}) {}

    /// Draws that many frames, and gives the most pixels of that colour that one of them had.
    int MostSeen(gfx::Argb colour, int frames) {
        int most = 0;
        game.Frame().drawFrames = true;
        while (frames-- > 0 && game.RunFrames()) most = std::max(most, CountPixels(game.Picture(), colour, 12));
        game.Frame().drawFrames = false;
        return most;
    }

    /// The loudest sample from the last call until half a second of sound from now.
    int Listen() {
        constexpr std::size_t kHalfASecond = 44100 * sizeof(std::int16_t);
        const std::size_t end = platform::FileSize(soundPath).value_or(0) + kHalfASecond;
        EXPECT_TRUE(WaitUntil([&] { return platform::FileSize(soundPath) >= end; }));

        const Bytes sound = platform::ReadFile(soundPath).value();
        ByteReader samples(sound);
        int loudest = 0;
        for (samples.Seek(heard_); heard_ + 2 <= sound.size(); heard_ += 2)
            loudest = std::max(loudest, std::abs(samples.I16()));
        return loudest;
    }

    bool AwaitSilence() {
        return WaitUntil([&] { return Listen() == 0; });
    }

    bool IsFlashing() const { return game.Frame().GetEffects()->IsFlashing(); }

private:
    std::size_t heard_ = 0;
};

TEST_F(Effects, APullStreamsAndHums) {
    ASSERT_EQ(MostSeen(kPullBlue, 1), 0);
    ASSERT_TRUE(AwaitSilence());

    game.Tap(kGrabKey, 3);
    ASSERT_TRUE(game.RunUntil([&] { return IsFlashing(); }, 2));
    EXPECT_GT(MostSeen(kPullBlue, 12), 30);
    EXPECT_GT(Listen(), 1000);
}

TEST_F(Effects, AHardHitSparksFlashesAndSounds) {
    const int before = MostSeen(kSparkOrange, 1);
    ASSERT_TRUE(AwaitSilence());

    const CNetTag& ball = *StageObjects("ball").back();
    Put(ball, Player().GetPosition() + Vec3{-1.5f, -0.4f, 0}, {18, 0, 0});
    ASSERT_TRUE(game.RunUntil([&] { return IsFlashing(); }, 0.5));
    Put(ball, {24, -0.4f, -30});
    EXPECT_GT(MostSeen(kSparkOrange, 6), before + 300);
    EXPECT_GT(Listen(), 1000);
    game.RunSeconds(0.5);
    EXPECT_FALSE(IsFlashing());
}

}  // namespace
}  // namespace test
