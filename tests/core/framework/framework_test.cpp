#include "core/framework/framework.h"

#include <gmock/gmock.h>

#include "core/framework/gl_display_system.h"
#include "core/framework/settings_form.h"
#include "platform/os/clock.h"
#include "renderer/core/renderer_state.h"
#include "support/gfx/offscreen_surface.h"
#include "support/window/headless_window.h"

namespace {

using namespace std::chrono_literals;
using namespace platform;
using testing::ElementsAre;
using testing::HasSubstr;

/// A machine with more to choose from than ours: a reference device, 16-bit depth, and a hardware device that can fail.
class RicherSystem final : public GlDisplaySystem {
public:
    RicherSystem(Window& window, bool hardwareFails) : GlDisplaySystem(window), hardwareFails_(hardwareFails) {}

    /// A second card of the same make, which describes itself as the first does.
    int AdapterCount() const override { return 2; }
    std::string AdapterDescription(int) const override { return GlDisplaySystem::AdapterDescription(0); }
    ScreenMode DesktopMode(int) const override { return GlDisplaySystem::DesktopMode(0); }
    std::vector<ScreenMode> Modes(int) const override { return GlDisplaySystem::Modes(0); }
    bool Supports(const SurfaceChoice& surface) const override { return GlDisplaySystem::Supports(OnFirst(surface)); }
    bool SupportsTexture(const SurfaceChoice& surface, gfx::Format format) const override {
        return GlDisplaySystem::SupportsTexture(OnFirst(surface), format);
    }
    int MultisampleQualities(const SurfaceChoice& surface, gfx::Format format, Multisampling type) const override {
        return GlDisplaySystem::MultisampleQualities(OnFirst(surface), format, type);
    }

    std::optional<DeviceTraits> Traits(int, DeviceType type) const override {
        if (type == DeviceType::Software) return std::nullopt;
        return DeviceTraits{.presentIntervals = {PresentInterval::Immediate, PresentInterval::Two}};
    }
    bool SupportsDepth(const SurfaceChoice&, gfx::Format format) const override {
        return format == FormatNamed("D16") || format == gfx::Format::D24S8;
    }
    AppResult CreateDevice(const PresentParameters& parameters, VertexProcessingType type,
                           std::unique_ptr<gfx::Device>& device) override {
        if (hardwareFails_ && parameters.surface.deviceType == DeviceType::Hardware) return AppResult::OutOfVideoMemory;
        return GlDisplaySystem::CreateDevice(parameters, type, device);
    }

private:
    static SurfaceChoice OnFirst(SurfaceChoice surface) { return surface.adapter = 0, surface; }

    bool hardwareFails_;
};

/// Writes a letter for each phase that it goes through.
class Application : public zapp::Framework, public testing::Test {
protected:
    Application() { allocStats_.reset(); }
    ~Application() override { CloseDevice(); }

    AppResult Start(bool withOpenGl = true) {
        return Create([&](const WindowOptions& options) {
            return std::make_unique<HeadlessWindow>(options, withOpenGl ? &Surface() : nullptr);
        });
    }
    HeadlessWindow& Desktop() const { return static_cast<HeadlessWindow&>(*GetWindow()); }
    std::string Phases() { return std::exchange(phases, {}); }
    void Frame(std::chrono::milliseconds later) {
        clock.Advance(later);
        RunOnce();
    }

    std::unique_ptr<DisplaySystem> CreateDisplaySystem() override {
        if (!richer) return Framework::CreateDisplaySystem();
        return std::make_unique<RicherSystem>(*GetWindow(), hardwareFails);
    }
    AppResult InitDeviceObjects() override { return phases += "I", Framework::InitDeviceObjects(); }
    AppResult RestoreDeviceObjects() override { return phases += "R", Framework::RestoreDeviceObjects(); }
    AppResult InvalidateDeviceObjects() override { return phases += "r", Framework::InvalidateDeviceObjects(); }
    AppResult DeleteDeviceObjects() override { return phases += "i", Framework::DeleteDeviceObjects(); }
    AppResult FrameMove() override { return phases += "F", queued = kPicture, AppResult::Ok; }
    /// Draws what the update queued and uses it up, as the game's 2D pass does: a draw with no update before it
    /// gives the bare fill.
    AppResult Render() override {
        if (GetDevice()) GetDevice()->Fill(GetDevice()->BackBuffer(), std::exchange(queued, kBareFill));
        return AppResult::Ok;
    }
    AppResult FinalCleanup() override { return phases += ".", AppResult::Ok; }

    static test::OffscreenSurface& Surface() {
        static test::OffscreenSurface surface({64, 64});
        return surface;
    }

    static constexpr gfx::Argb kPicture = 0xFF2080C0;
    static constexpr gfx::Argb kBareFill = 0xFF806040;

    ManualClock clock;
    std::string phases;
    gfx::Argb queued = kBareFill;
    bool richer = false;
    bool hardwareFails = false;
};

TEST_F(Application, RunsFramesOnlyWhileUnpausedAndLeavesPausesOutOfItsTime) {
    ASSERT_EQ(Start(), AppResult::Ok);
    Frame(0ms);
    Frame(20ms);
    EXPECT_EQ(Phases(), "IRF");
    const float start = GetTime();

    for (const WindowEvent& event :
         {WindowEvent(MenuOpened{}), {MenuOpened{}}, {Resized{SizeState::Minimised}}, {MenuClosed{}}}) {
        Desktop().Post(event);
    }
    Frame(0ms);
    Frame(5000ms);
    EXPECT_EQ(Phases(), "");

    Desktop().Dispatch(Resized{SizeState::Restored, Desktop().size});
    Frame(30ms);
    EXPECT_FLOAT_EQ(GetElapsedTime(), 0.03f);
    EXPECT_NEAR(GetTime() - start, 0.03f, 1e-5f);
    EXPECT_THAT(GetFrameStats(), HasSubstr("fps (640x480), backbuf A8R8G8B8, adapter X8R8G8B8 (D24S8)"));
    EXPECT_EQ(GetDevice()->GetStatistics().presents, 2U);

    Desktop().Post(MenuCommand{kExitCommand});
    EXPECT_EQ(CD3DApplication::Run(), 0);
    EXPECT_EQ(Phases(), "Fri.");
}

TEST_F(Application, ADragOfTheEdgeStopsTheClockAndTakesTheNewSizeWhenItEnds) {
    ASSERT_EQ(Start(), AppResult::Ok);
    Frame(20ms);
    Phases();
    const float start = GetTime();

    Desktop().Dispatch(SizingStarted{});
    Desktop().size = {320, 240};
    Frame(0ms);
    Frame(3000ms);
    EXPECT_EQ(Phases(), "") << "a frame ran during the drag";
    EXPECT_FALSE(IsActive());

    Desktop().Dispatch(SizingEnded{});
    EXPECT_EQ(Phases(), "rR");
    EXPECT_EQ(GetBackBufferSize(), (Extent{320, 240}));
    Desktop().Dispatch(Resized{SizeState::Restored, Desktop().size});
    Frame(30ms);
    EXPECT_EQ(Phases(), "F");
    EXPECT_NEAR(GetTime() - start, 0.03f, 1e-5f) << "the drag counted as the game's time";
}

TEST_F(Application, ARepaintDuringADragShowsTheLastPictureWithoutAnUpdateOrADraw) {
    ASSERT_EQ(Start(), AppResult::Ok);
    Frame(20ms);
    Phases();
    const float time = GetTime();
    const std::uint64_t presents = GetDevice()->GetStatistics().presents;

    Desktop().Dispatch(SizingStarted{});
    Desktop().size = {320, 240};
    Desktop().Dispatch(Exposed{});
    EXPECT_EQ(GetDevice()->GetStatistics().presents, presents + 1);
    const gfx::Image shown = Surface().Shown();
    for (const auto& [x, y] : {std::pair{0, 0}, {shown.width - 1, shown.height - 1}}) {
        EXPECT_EQ(shown.ArgbAt(x, y), kPicture) << "at " << x << ", " << y;
    }
    EXPECT_EQ(Phases(), "");
    EXPECT_EQ(GetTime(), time);
}

TEST_F(Application, ResetsForANewSizeOrModeAndRebuildsOnFocusInFullScreen) {
    Start();
    Phases();
    Desktop().size = {320, 240};
    Desktop().Dispatch(Resized{SizeState::Restored, Desktop().size});
    Desktop().Dispatch(FocusChanged{true});
    EXPECT_EQ(Phases(), "rR");
    EXPECT_EQ(GetDevice()->BackBuffer()->Width(), 320);

    EXPECT_EQ(SwitchWindowMode(), AppResult::Ok);
    Desktop().Dispatch(FocusChanged{true});
    EXPECT_EQ(Phases(), "rRriIR");
    EXPECT_EQ(GetBackBufferSize(), (Extent{1024, 768}));
    EXPECT_EQ(Desktop().fullScreenOn, 0);
    EXPECT_TRUE(Desktop().pointerConfined && IsActive());

    settings_.fullScreen.displayMode.width = -1;
    EXPECT_EQ(RebuildDevice(), AppResult::ResetFailed);
    EXPECT_FALSE(Desktop().fullScreenOn);
    EXPECT_EQ(CD3DApplication::Run(), 1);
}

TEST_F(Application, WithoutOpenGlSaysSoOnceAndExitsWithAnError) {
    EXPECT_EQ(Start(false), AppResult::NoCompatibleDevices);
    ShowErrorBox(AppResult::OutOfMemory, ErrorKind::Warning);
    EXPECT_THAT(Desktop().messages,
                ElementsAre("Could not find any compatible Direct3D\ndevices.\n\nThis sample will now exit."));
    EXPECT_EQ(CD3DApplication::Run(), 1);
    EXPECT_EQ(Phases(), ".");
}

TEST_F(Application, FallsBackToTheReferenceDeviceWithAStencilFromTheStart) {
    richer = hardwareFails = true;
    EXPECT_EQ(Start(), AppResult::Ok);
    EXPECT_THAT(Desktop().messages, ElementsAre(HasSubstr("Not enough video memory.\n\nSwitching to the reference")));
    EXPECT_EQ(GetDeviceStats(), "REF (simulated hw vp)");
    EXPECT_EQ(settings_.Current().combination->depthFormats.front(), FormatNamed("D16"));
    EXPECT_TRUE(agDeviceCapabilityFlags().stencilAvailable);
}

TEST_F(Application, SettingsFormCarriesEachChoiceThroughTheLaterLists) {
    using Field = SettingsForm::Field;
    richer = true;
    Start();
    SettingsForm form(catalog_, settings_);
    ASSERT_EQ(catalog_.Adapters().size(), 2u);
    EXPECT_THAT(form.Get(Field::Adapter).items, ElementsAre(catalog_.Adapters().front().description));
    EXPECT_THAT(form.Get(Field::Resolution).items, ElementsAre("1024 by 768"));
    EXPECT_FALSE(form.Get(Field::Resolution).enabled);
    EXPECT_THAT(form.Get(Field::Interval).items,
                ElementsAre("D3DPRESENT_INTERVAL_IMMEDIATE", "D3DPRESENT_INTERVAL_DEFAULT"));

    form.Select(Field::Screen, 0);
    EXPECT_THAT(form.Get(Field::Resolution).items, ElementsAre("640 by 480", "800 by 600", "1024 by 768"));
    EXPECT_EQ(form.Get(Field::Resolution).selected, 2);
    EXPECT_EQ(form.Get(Field::Interval).items.back(), "D3DPRESENT_INTERVAL_TWO");

    form.Select(Field::Resolution, 1);
    form.Select(Field::Device, 1);
    const DeviceChoice& choice = form.Settings().Current();
    EXPECT_EQ(choice.displayMode, (ScreenMode{800, 600, gfx::Format::X8R8G8B8, 60}));
    EXPECT_EQ(choice.combination->deviceType, DeviceType::Reference);
    EXPECT_FALSE(choice.combination->windowed);
}

TEST(AllocStats, CountsBytesAndPeaksByTag) {
    const AllocStatsHooks hooks;
    void* body = PhysPool::Alloc(100, PoolTag::Body);
    PhysPool::Free(PhysPool::Alloc(30, PoolTag::Joint));
    EXPECT_EQ(AllocStatsHooks::RowOf(PoolTag::Body).bytes, 100U);
    EXPECT_EQ(AllocStatsHooks::Totals().blocks, 1U);
    EXPECT_EQ(AllocStatsHooks::Totals().peakBytes, 130U);
    PhysPool::Free(body);
}

}  // namespace
