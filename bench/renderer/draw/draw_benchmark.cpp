#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

#include "renderer/draw/pass_state.h"
#include "renderer/post/hdr_pipeline.h"
#include "renderer/post/offscreen_targets.h"
#include "renderer/post/post_effect.h"
#include "support/gfx/pictures.h"
#include "support/renderer/model_shapes.h"
#include "support/renderer/showcase.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 30;

/// The processor time of the calling thread, which sets up every draw on this renderer.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// The showcase at 800 x 600, drawn as the game draws its frames at one of its quality settings.
class GameFrame {
public:
    GameFrame(int quality, bool shadows)
        : postOn_(quality >= 1),
          hdrOn_(quality == 3),
          stage_({quality >= 2 ? kShaderLevelFull : kShaderLevelBasic, hdrOn_, 800, 600}),
          models_(test::BuildShowcase(stage_)) {
        agSettings().shadowPass = false;
        agSetEnvReflection(hdrOn_);
        if (postOn_) {
            post_.floatTargets = hdrOn_;
            post_.Create();
            post_.Restore();
        }
        if (hdrOn_) {
            hdr_.CreateEffect();
            hdr_.Restore();
            hdr_.SetToneMapParams(10);
        }
        if (shadows) {
            shadows_.shadowStrength = 0.45f;
            shadows_.sizeMode = hdrOn_    ? ShadowSizeMode::Large
                                : postOn_ ? ShadowSizeMode::Medium
                                          : ShadowSizeMode::Small;
            shadows_.floatMap = quality >= 2;
            shadows_.Restore();
        }
    }

    /// Returns when the picture is finished.
    void Draw() {
        stage_.BeginFrame();
        if (postOn_) {
            post_.Update(kFrameSeconds, models_[1]->node->WorldPosition());
            post_.SetRenderTarget0();
        }
        if (hdrOn_) hdr_.Begin();
        if (postOn_) agClearFrame();
        stage_.DrawScene();
        DrawShadows();
        if (postOn_) post_.Render(hdr_.SceneTex());
        if (hdrOn_) hdr_.End();
        if (postOn_) post_.RenderOverlay();
        stage_.EndFrame();

        const auto fence = stage_.Device().InsertFence();
        while (fence->Poll() == gfx::FenceStatus::Pending) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    gfx::Image Picture() const { return stage_.Device().ReadPixels(stage_.Device().BackBuffer()); }
    std::uint64_t Draws() const { return stage_.Device().GetStatistics().draws; }

private:
    void DrawShadows() {
        const std::span<AgModel* const> all = models_;
        const ShadowParams params{.lightVector = {0.45f, -0.7f, 0.5f},
                                  .position = InverseRigid(agState().view)[3].Xyz()};
        shadows_.floatMap ? shadows_.RenderPass(all, all, params)
                          : shadows_.RenderPass(all.first(1), all.subspan(1), params);
    }

    bool postOn_, hdrOn_;
    test::RenderStage stage_;
    std::vector<AgModel*> models_;
    PostEffect post_;
    HdrPipeline hdr_;
    OffscreenTargets shadows_;
};

void DrawFrames(benchmark::State& state, int quality, bool shadows, const char* label) {
    GameFrame frame(quality, shadows);
    frame.Draw();
    const std::uint64_t drawsBefore = frame.Draws();
    const double threadBefore = ThreadMilliseconds();
    for (auto _ : state) frame.Draw();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(frame.Draws() - drawsBefore) / frames;
    state.counters["thread_ms"] = (ThreadMilliseconds() - threadBefore) / frames;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.SetLabel(label);
    test::KeepPicture(frame.Picture(), "quality_" + std::to_string(quality) + (shadows ? "_shadows" : ""));
}

#define FRAME_BENCHMARK(name, ...)                   \
    BENCHMARK_CAPTURE(DrawFrames, name, __VA_ARGS__) \
        ->MeasureProcessCPUTime()                    \
        ->UseRealTime()                              \
        ->MinTime(2)                                 \
        ->Unit(benchmark::kMillisecond)

FRAME_BENCHMARK(Quality0, 0, false, "target: 60 frames a second");
FRAME_BENCHMARK(Quality0Shadows, 0, true, "");
FRAME_BENCHMARK(Quality1Shadows, 1, true, "");
FRAME_BENCHMARK(Quality2Shadows, 2, true, "");
FRAME_BENCHMARK(Quality3Shadows, 3, true, "target: 33 frames a second");

void LoadBumpMappedMesh(benchmark::State& state) {
    test::RenderStage stage({});
    stage.AddTexture("bumps.png", {0.5f, 0.5f, 0.5f, 1});
    AgModelImage ball = test::SphereModel(1, 100, 100);
    test::AddLayer(ball, AgLayerKind::Bump, "bumps.png");
    const Bytes file = content::WriteModel(ball);

    for (auto _ : state) {
        AgMeshSet* meshSet = agCreateRenderObject5(file);
        if (!meshSet) return state.SkipWithError("the model was refused");
        agDestroyRenderObject5(meshSet);
    }
    state.SetLabel("target: 200 ms for 20,000 faces");
}
BENCHMARK(LoadBumpMappedMesh)->Unit(benchmark::kMillisecond);

}  // namespace
