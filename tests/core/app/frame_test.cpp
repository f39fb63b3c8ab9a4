#include <gmock/gmock.h>

#include <cmath>
#include <thread>

#include "core/app/command_line.h"
#include "core/app/frame_textures.h"
#include "core/app/small_stage.h"
#include "core/app/window_sizing.h"
#include "core/input/win_global_input.h"
#include "core/util/config_file.h"
#include "core/view/view_scale.h"
#include "game/camera/pel_camera_mng.h"
#include "game/world/host_world_seq.h"
#include "game/world/net_frame.h"
#include "platform/os/file.h"
#include "renderer/textures/texture_loader.h"
#include "ui2d/screens/wseq_impl.h"
#include "ui2d/text/jor_font.h"
#include "ui2d/virtual_screen/virtual_screen.h"

namespace {

using platform::Extent;
using platform::Rect;
using Words = std::vector<std::string>;

TEST(CommandLine, NoWordsAskForAWholeLocalNetwork) {
    const NetStartParams params = ParseCommandLine({});
    EXPECT_EQ(params.mode, 112u);
    EXPECT_TRUE(params.IsSinglePlayer());
    EXPECT_EQ(params.lb_port + " " + params.rs_port, "49010 49000");
    EXPECT_TRUE(params.loopbackOnly);
}

TEST(CommandLine, ReadsTheLobbyClientsLines) {
    const NetStartParams owner = ParseCommandLine(Words{"cs", "lid", "7", "rn", "2", "lgcnt", "3"});
    EXPECT_EQ(std::tuple(owner.mode, owner.lid, owner.rn, owner.lgcnt), std::tuple(64u, 7, 2, 3));
    EXPECT_TRUE(owner.standalone);
    EXPECT_FALSE(owner.IsSinglePlayer());

    const NetStartParams member = ParseCommandLine(Words{"cl", "rsa", "10.0.0.1", "rsp", "5000"});
    EXPECT_EQ(std::tuple(member.mode, member.standalone), std::tuple(8u, false));
    EXPECT_EQ(member.rs_addr + " " + member.rs_port + " " + member.lb_addr, "10.0.0.1 5000 localhost");

    // With words, the servers are for other machines too, on the addresses and ports that the line gives.
    for (const NetStartParams& params : {owner, member, ParseCommandLine(Words{"lb", "rs", "cs"})})
        EXPECT_FALSE(params.loopbackOnly);
}

TEST(CommandLine, PassesOverWhatItCannotUse) {
    const NetStartParams params =
        ParseCommandLine(Words{"LB", "lbx", "rn", "cs", "lba", std::string(500, 'a'), "lid", "12x", "rsa"});
    EXPECT_EQ(std::tuple(params.mode, params.rn, params.lid), std::tuple(0u, 0, 12));
    EXPECT_EQ(params.lb_addr.size(), 127u);
    EXPECT_EQ(params.rs_addr, "localhost");
}

TEST(WindowSizing, KeepsFourToThreeAndTheMinimum) {
    using enum platform::SizingEdge;
    const struct {
        platform::SizingEdge edge;
        Rect proposed, expected;
    } cases[] = {
        {Right, {0, 0, 400, 600}, {0, 150, 400, 450}},      {Right, {0, 0, 200, 600}, {0, 210, 240, 390}},
        {Right, {0, 0, 201, 150}, {0, -15, 239, 165}},      {Top, {0, 300, 800, 600}, {200, 300, 600, 600}},
        {TopLeft, {0, 0, 700, 600}, {-100, 0, 700, 600}},   {TopRight, {0, 0, 800, 500}, {0, -100, 800, 500}},
        {BottomLeft, {0, 0, 100, 60}, {-140, 0, 100, 179}}, {BottomRight, {0, 0, 800, 600}, {0, 0, 800, 600}},
    };
    for (auto [edge, area, expected] : cases) {
        ConstrainSizing(edge, area);
        EXPECT_EQ(std::tuple(area.left, area.top, area.right, area.bottom),
                  std::tuple(expected.left, expected.top, expected.right, expected.bottom));
    }
}

TEST(LoaderThread, RunsOneStepForEachHandOffAndNoneOnceStopped) {
    int steps = 0;
    LoaderThread loader;
    loader.Start([&] {
        while (loader.Step([&] { ++steps; })) {
        }
    });
    for (int frame = 0; frame < 200; ++frame) {
        std::this_thread::yield();
        ASSERT_EQ(steps, frame);
        loader.HandOff();
    }
    loader.Stop();
    EXPECT_EQ(steps, 200);
}

using FrameTest = SmallStageTest;

TEST_F(FrameTest, ServicesExistOnlyWhileTheGameRuns) {
    game.emplace(installation.Path());
    EXPECT_TRUE(GetWSeq() && GetHostWorldSeq() && GetPelCameraMng() && GetGlobalInput() && GetZynKrFrame());
    const int singlePlayerText = GetJorFont()->GetFontHeight();
    game.reset();
    EXPECT_FALSE(GetWSeq() || GetHostWorldSeq() || GetPelCameraMng() || GetGlobalInput() || GetKrFrame() ||
                 GetJorFont() || FindNetFrame());

    Start({.words = {"cs", "lgcnt", "3"}});
    EXPECT_LT(GetJorFont()->GetFontHeight(), singlePlayerText);
}

TEST_F(FrameTest, AWindowWithoutOpenGlEndsTheProgramWithAFailure) {
    installation.Enter();
    Services services(ParseCommandLine({}),
                      [](const auto& options) { return std::make_unique<HeadlessWindow>(options); });
    EXPECT_FALSE(services.Started());
    EXPECT_EQ(services.Run(), EXIT_FAILURE);
}

TEST_F(FrameTest, TheSettingsChooseThePasses) {
    const struct {
        const char* settings;
        bool shadows, hdr, effects;
    } cases[] = {{"", false, false, false},
                 {"QUALITY=3x\nSHADOW=1\n", true, true, true},
                 {"QUALITY=1\nSHADOW=01\n", false, false, true},
                 {"QUALITY=7\nSHADOW=1\n", true, false, false}};
    StartAndLoad();
    for (const auto& [settings, shadows, hdr, effects] : cases) {
        WriteConfig(settings);
        Frame().RebuildDevice();
        const PostProcess& passes = Frame().postProcess;
        EXPECT_EQ(std::tuple(!!passes.RunningShadows(), !!passes.RunningHdr(), !!passes.RunningEffects()),
                  std::tuple(shadows, hdr, effects))
            << settings;
        EXPECT_TRUE(game->RunFrames(2));
    }
}

TEST_F(FrameTest, StartsInFullScreenWhenTheSettingIsZeroAndEscapeLeavesIt) {
    const std::string settings = "WINDOW=off\nHEIGHT=480\n";
    WriteConfig(settings);
    Start();
    EXPECT_EQ(game->Window().fullScreenOn, 0);
    EXPECT_EQ(Frame().GetBackBufferSize(), (Extent{1024, 480}));

    game->Tap(platform::key::kEscape);  // Without a desktop the dialog counts as cancelled.
    EXPECT_TRUE(Frame().IsWindowed());
    EXPECT_TRUE(Frame().IsActive());
    EXPECT_EQ(platform::ReadTextFile("config.ini"), "[ZYN DEMO]\n" + settings);
}

TEST_F(FrameTest, AModeBelowTheDesktopsIsLaidOutAndClickedInItsOwnPixels) {
    struct Listener final : InputListener {
        void OnPointerMove(int, int) override {}
        void OnClick(int x, int y) override { click = {x, y}; }
        void OnKeyDown(platform::KeyCode) override {}
        void OnChar(char16_t) override {}
        platform::Point click;
    } listener;
    WriteConfig("WINDOW=0\nWIDTH=640\nHEIGHT=480\n");
    Start().Resize({1024, 768});
    GetWinGlobalInput()->SetListener(&listener);
    game->Click({512, 384});
    EXPECT_EQ(listener.click, (platform::Point{320, 240}));
    EXPECT_FLOAT_EQ(GetScreenScaleX(), 0.8f);
}

TEST_F(FrameTest, AFullScreenModeThatMakesNoSenseEndsTheProgramInAWindow) {
    WriteConfig("WINDOW=0\nWIDTH=-5\n");
    EXPECT_FALSE(Start().Started());
    EXPECT_FALSE(game->Window().fullScreenOn);
    EXPECT_EQ(game->Window().messages.size(), 1u);
}

TEST_F(FrameTest, TheVirtualScreenFollowsTheWindowButNotItsMinimising) {
    Start().Resize({1600, 1200});
    EXPECT_EQ(std::tuple(GetScreenScaleX(), GetScreenScaleY()), std::tuple(2.0f, 2.0f));
    EXPECT_EQ(GetViewRect(), (Rect{0, 0, 1600, 1200}));

    game->Window().size = {};
    game->Window().Dispatch(platform::Resized{platform::SizeState::Minimised, {}});
    EXPECT_EQ(GetScreenScaleX(), 2.0f);

    // Each factor is the size times the float nearest 1/800 or 1/600; at 1280 that product is one step below 1.6.
    game->Resize({1280, 960});
    EXPECT_EQ(GetScreenScaleX(), std::nextafter(1.6f, 0.0f));
    EXPECT_EQ(GetScreenScaleY(), 1.6f);
}

TEST_F(FrameTest, TheGameGoesOnWhileAMenuIsOpen) {
    Start().Frame().StartLoad(true);
    game->Window().Post(platform::MenuOpened{});
    EXPECT_TRUE(game->RunUntil([this] { return !Frame().IsLoading(); }, 2.0));
    EXPECT_FALSE(Frame().IsActive());
    EXPECT_NEAR(Frame().GetElapsedTime(), 1.0f / 60, 1e-5f);
}

TEST_F(FrameTest, HoldsTheScreenSaverOffExactlyWhileTheWindowHasTheFocus) {
    Start();
    EXPECT_TRUE(game->Window().screenSaverHeld) << "the window had the focus from the start";
    for (const bool focused : {false, true, false}) {
        game->Window().Dispatch(platform::FocusChanged{focused});
        EXPECT_EQ(game->Window().screenSaverHeld, focused);
    }
}

TEST_F(FrameTest, ProjectsPointsOfThePhysicsFrameIntoTheClientArea) {
    EXPECT_EQ(ProjectToScreen({1, 2, 3}), Vec3{});
    Start();
    agSetViewMatrix(Mat4::Identity());
    agSetProjection(2, 2, 1, 100);
    EXPECT_EQ(ProjectToScreen({2, -2, 4}), (Vec3{600, 150, 4}));
    EXPECT_LT(ProjectToScreen({0, 0, -4}).z, 0);
}

TEST_F(FrameTest, TexturesAreFoundInTheTextureFolderByTheirFileNameAlone) {
    installation.Write("data/media/texture/a.tga", "colour");
    installation.Write("data/b.tga", "elsewhere");
    Start();
    // The interface's image sprites have each made their own folder the texture folder; a stage sets it back.
    agSetTexturePath(kTextureDirectory);
    const TextureRecord* pair = CreateTexturePair("C:\\art\\a.tga", "", kPlainTextureTag);
    EXPECT_EQ(std::tuple(pair->data.size(), pair->alphaData.size()), std::tuple(6u, 0u));
    EXPECT_EQ(CreateTextureFromFile("/../data/b.tga")->data.size(), 9u);
}

}  // namespace
