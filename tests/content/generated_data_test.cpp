#include <gtest/gtest.h>

#include <cstdlib>

#include "core/util/pel_file_mng.h"
#include "platform/os/file.h"
#include "renderer/model/model_image.h"
#include "renderer/textures/dds_file.h"
#include "support/content/installation.h"

namespace {

namespace fs = std::filesystem;

TEST(GeneratedData, AnotherRunGivesTheBytesThatTheGameFindsInTheInstallation) {
    const TempDir plain;
    ASSERT_EQ(std::system(("'" MAKE_CONTENT "' --plain '" + plain.Path().string() + "'").c_str()), 0);

    test::Installation installation;
    installation.Enter("QX");
    int archived = 0;
    for (const fs::path& file : fs::recursive_directory_iterator(plain.Path())) {
        if (fs::is_directory(file)) continue;
        const fs::path stored = "../data" / file.lexically_relative(plain.Path());
        EXPECT_TRUE(PelLoadFile(stored.string()) == platform::ReadFile(file)) << stored;
        archived += !fs::exists(stored);

        const bool readPlainOnly = file.extension() == ".zws" || file.extension() == ".gsd" ||
                                   file.extension() == ".mds" || file.extension() == ".wav";
        EXPECT_TRUE(!readPlainOnly || fs::exists(stored)) << stored;
    }
    EXPECT_GT(archived, 80);
}

TEST(GeneratedData, TheToolFailsWhenItCannotWrite) {
    const TempDir folder;
    const fs::path notAFolder = folder.Write("data", "a file");
    EXPECT_NE(std::system(("'" MAKE_CONTENT "' '" + notAFolder.string() + "'").c_str()), 0);
}

TEST(GeneratedData, TheSkyIsBlueAboveAndSandBelowAndTheSunShines) {
    test::Installation installation;
    installation.Enter("QX");
    const auto blueOverRed = [](const gfx::Image& face) {
        float sum = 0;
        for (const gfx::Color& texel : face.pixels) sum += texel.b - texel.r;
        return sum;
    };
    constexpr int kUp = 2, kDown = 3;
    for (const std::string name : {"sky_001", "sky_001_sh_projection"}) {
        const auto faces = agDecodeDds(PelLoadFile("../data/media/texture/" + name + ".dds").value());
        ASSERT_EQ(faces.size(), 6u) << name;
        EXPECT_GT(blueOverRed(faces[kUp]), 0) << name;
        EXPECT_LT(blueOverRed(faces[kDown]), 0) << name;
    }

    const auto model = agLoadMeshData(PelLoadFile("../data/media/light.mdx").value());
    ASSERT_TRUE(model);
    ASSERT_FALSE(model->lights.empty());
    EXPECT_EQ(model->lights[0].kind, AgModelLightKind::Directional);
    EXPECT_TRUE(model->cameras.empty());
}

}  // namespace
