#include "renderer/post/hdr_pipeline.h"

#include <algorithm>
#include <utility>

#include "core/util/debug.h"
#include "renderer/core/render_states.h"
#include "renderer/core/renderer_state.h"
#include "renderer/post/shader_files.h"
#include "renderer/post/streak_kernel.h"

namespace {

constexpr gfx::Format kHdrFormat = gfx::Format::A16B16G16R16F;
constexpr GlareType kGlare = GlareType::CrossScreenFilter;
constexpr float kBloomScale = 1, kStarScale = 0.5f;
constexpr float kBloomDeviation = 3, kBloomGain = 2;

std::string MergeTechnique(std::size_t textureCount) {
    return "MergeTextures_" + std::to_string(textureCount);
}

/// A streak's taps up to the last with a weight; those after it add nothing.
int TapsToSum(const SampleKernel& kernel) {
    const auto last = std::ranges::find_if(kernel.weights.rbegin(), kernel.weights.rend(),
                                           [](const gfx::Color& weight) { return weight != gfx::Color{}; });
    return static_cast<int>(std::max<std::ptrdiff_t>(kernel.weights.rend() - last, 1));
}

/// The star program that sums just those.
std::string StarTechnique(const SampleKernel& kernel) {
    const int taps = TapsToSum(kernel);
    return taps >= kStreakSampleCount ? "Star" : "Star_" + std::to_string(taps);
}

/// The slot of line `line` in a row of star pictures of `picture`'s size.
gfx::Rect StarSlot(const gfx::Texture& picture, std::size_t line) {
    const int width = picture.Width(), left = width * static_cast<int>(line);
    return {left, 0, left + width, picture.Height()};
}

/// How the star techniques find the slots in `row`, `slots` pictures wide.
gfx::Color StarRow(const gfx::Texture& row, int slots) {
    const float slotWidth = static_cast<float>(row.Width()) / static_cast<float>(slots);
    return {static_cast<float>(slots), 0.5f / slotWidth, 0.5f / static_cast<float>(row.Height()), 0};
}

std::vector<std::string> Techniques() {
    std::vector<std::string> names = {"DownScale4x4",
                                      "DownScale2x2",
                                      "GaussBlur5x5",
                                      "SampleAvgLum",
                                      "ResampleAvgLum",
                                      "ResampleAvgLumExp",
                                      "CalculateAdaptedLum",
                                      "BrightPassFilter",
                                      "BrightPassFilter_2",
                                      "Bloom",
                                      "Star",
                                      "StarLines",
                                      "FinalScenePass"};
    for (int count = 1; count <= HdrTargets::kMaxStarLines; ++count) names.push_back(MergeTechnique(count));
    for (int taps = 1; taps < kStreakSampleCount; ++taps) names.push_back("Star_" + std::to_string(taps));
    return names;
}

QuadCoords MapInsides(const gfx::Texture& source, const gfx::Texture& destination) {
    return MapTextureCoords(source, InsideBorder(source), destination, InsideBorder(destination));
}

SampleKernel BlockOf16(const gfx::Texture& source) {
    return {MakeDownScale4x4Offsets(source.Width(), source.Height())};
}

SampleKernel GaussBlur(const gfx::Texture& source) {
    return MakeGaussBlur5x5Kernel(source.Width(), source.Height(), 1);
}

/// 3 x 3 samples spread evenly over one texel of `target`.
SampleKernel NinthsOfTexel(const gfx::Texture& target) {
    SampleKernel kernel;
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
        for (const float y : {-1.0f, 0.0f, 1.0f}) {
            kernel.offsets.push_back({x / (3 * target.Width()), y / (3 * target.Height())});
        }
    }
    return kernel;
}

}  // namespace

bool HdrPipeline::CheckFormats() {
    return CheckTextureFormat(kHdrFormat, gfx::FormatUse::RenderTarget) &&
           CheckTextureFormat(kHdrFormat, gfx::FormatUse::Filter) &&
           CheckTextureFormat(kHdrFormat, gfx::FormatUse::Blend);
}

void HdrPipeline::CreateEffect() {
    gfx::Device* device = agDevice();
    if (!device) return;
    const bool halfFloats = CheckTextureFormat(gfx::Format::R16F, gfx::FormatUse::RenderTarget);
    lumFormat_ = halfFloats ? gfx::Format::R16F : gfx::Format::R32F;
    effect_ = gfx::Effect::Create(*device, {"hdr.glsl", {post_glsl::kHdr}}, Techniques());
    if (!effect_) DebugOutputF("%s\n", device->LastError().c_str());
}

bool HdrPipeline::Restore() {
    Invalidate();
    glare_ = GetGlareDef(kGlare);
    if (!agDevice() || !effect_) return false;
    effect_->SetFloat("g_fBloomScale", kBloomScale);
    effect_->SetFloat("g_fStarScale", kStarScale);
    const gfx::Texture& backBuffer = *agDevice()->BackBuffer();
    targets_ = HdrTargets::Create(backBuffer.Width(), backBuffer.Height(), kHdrFormat, lumFormat_);
    return targets_.has_value();
}

void HdrPipeline::Invalidate() {
    targets_.reset();
    savedTarget_.reset();
}

void HdrPipeline::SetToneMapParams(float elapsedSeconds) {
    adaptSeconds_ += elapsedSeconds;
    adaptPending_ = true;
}

void HdrPipeline::Begin() {
    gfx::Device* device = agDevice();
    if (!device || !effect_ || !targets_ || savedTarget_) return;
    savedTarget_ = device->RenderTarget();
    device->SetRenderTarget(targets_->sceneTex);
}

void HdrPipeline::End() {
    if (!savedTarget_) return;
    agSetRenderStatePreset();
    effect_->SetFloat("g_fMiddleGray", middleGray);
    effect_->SetBool("g_bEnableToneMap", toneMapOn);
    effect_->SetBool("g_bEnableBlueShift", blueShiftOn);

    ScaleSceneDown();
    if (toneMapOn) MeasureLuminance();
    if (std::exchange(adaptPending_, false)) AdaptLuminance();
    KeepBrightParts();
    MakeStarSource();
    MakeBloomSource();
    BloomPass();
    StarPass();
    ComposePicture();
    savedTarget_.reset();
}

void HdrPipeline::Run(const Pass& pass) {
    gfx::Device& device = *agDevice();
    gfx::RenderState& state = device.State();
    device.SetRenderTarget(pass.target);
    for (std::size_t i = 0; i < pass.sources.size(); ++i) {
        device.SetTexture(static_cast<int>(i), pass.sources[i].texture);
        state.samplers[i].SetFilter(pass.sources[i].filter);
        state.samplers[i].SetAddress(gfx::Address::Clamp);
    }
    effect_->SetArray("g_avSampleOffsets", pass.kernel.offsets);
    effect_->SetArray("g_avSampleWeights", pass.kernel.weights);

    if (pass.keepBorder) state.scissor = {true, InsideBorder(*pass.target)};
    device.SetPixelProgram(effect_->Technique(pass.technique));
    pass.area ? DrawQuadOver(*pass.area, pass.coords) : DrawFullScreenQuadCoords(pass.coords);
    device.SetPixelProgram(nullptr);
    state.scissor.enabled = false;
}

void HdrPipeline::ScaleSceneDown() {
    const HdrTargets& t = *targets_;
    Run({"DownScale4x4",
         t.sceneQuarterTex,
         {{t.sceneTex}},
         BlockOf16(*t.sceneTex),
         MapTextureCoords(*t.sceneTex, t.crop, *t.sceneQuarterTex, std::nullopt)});
}

void HdrPipeline::MeasureLuminance() {
    const auto& chain = targets_->lumTex;
    Run({"SampleAvgLum",
         chain.back(),
         {{targets_->sceneQuarterTex, gfx::Filter::Linear}},
         NinthsOfTexel(*chain.back())});
    for (std::size_t i = chain.size() - 1; i > 0; --i) {
        Run({i > 1 ? "ResampleAvgLum" : "ResampleAvgLumExp", chain[i - 1], {{chain[i]}}, BlockOf16(*chain[i])});
    }
}

void HdrPipeline::AdaptLuminance() {
    HdrTargets& t = *targets_;
    std::swap(t.adaptedLumTex, t.prevAdaptedLumTex);
    effect_->SetFloat("g_fElapsedTime", std::exchange(adaptSeconds_, 0.0f));
    Run({"CalculateAdaptedLum", t.adaptedLumTex, {{t.prevAdaptedLumTex}, {t.lumTex[0]}}});
}

void HdrPipeline::KeepBrightParts() {
    const HdrTargets& t = *targets_;
    Run({.technique = toneMapOn ? "BrightPassFilter" : "BrightPassFilter_2",
         .target = t.brightTex,
         .sources = {{t.sceneQuarterTex}, {t.adaptedLumTex}},
         .coords = MapInsides(*t.sceneQuarterTex, *t.brightTex),
         .keepBorder = true});
}

void HdrPipeline::MakeStarSource() {
    const HdrTargets& t = *targets_;
    Run({.technique = "GaussBlur5x5",
         .target = t.starSourceTex,
         .sources = {{t.brightTex}},
         .kernel = GaussBlur(*t.brightTex),
         .coords = MapTextureCoords(*t.brightTex, std::nullopt, *t.starSourceTex, InsideBorder(*t.starSourceTex)),
         .keepBorder = true});
}

void HdrPipeline::MakeBloomSource() {
    const HdrTargets& t = *targets_;
    Run({.technique = "DownScale2x2",
         .target = t.bloomSourceTex,
         .sources = {{t.starSourceTex}},
         .kernel = {MakeDownScale2x2Offsets(t.starSourceTex->Width(), t.starSourceTex->Height())},
         .coords = MapInsides(*t.starSourceTex, *t.bloomSourceTex),
         .keepBorder = true});
}

void HdrPipeline::BloomPass() {
    const gfx::TexturePtr& source = targets_->bloomSourceTex;
    const auto& [bloom, widened, softened] = targets_->bloomTex;
    ClearTexture(bloom);
    if (glare_.glareLevel <= 0 || glare_.bloomLevel <= 0) return;

    const QuadCoords inside = MapInsides(*source, *softened);
    Run({.technique = "GaussBlur5x5",
         .target = softened,
         .sources = {{source}},
         .kernel = GaussBlur(*source),
         .coords = inside,
         .keepBorder = true});
    Run({.technique = "Bloom",
         .target = widened,
         .sources = {{softened}},
         .kernel = MakeBloomKernel(softened->Width(), BloomAxis::Horizontal, kBloomDeviation, kBloomGain),
         .coords = inside,
         .keepBorder = true});
    Run({.technique = "Bloom",
         .target = bloom,
         .sources = {{widened}},
         .kernel = MakeBloomKernel(widened->Height(), BloomAxis::Vertical, kBloomDeviation, kBloomGain),
         .coords = MapTextureCoords(*widened, InsideBorder(*widened), *bloom, std::nullopt)});
}

// Each line is blurred along itself in passes that reach ever further, and the lines are averaged. A line's passes
// follow one another, but those of different lines do not: they are drawn side by side, each line in its slot of a
// row, and the last passes of all lines are summed straight into the star, a share each. That is the average of the
// finished lines without a picture for each and a merge after them. It is the same only because the star pictures
// are high-range: in an 8-bit picture each finished line would be clipped at 1 before the average. They are never
// 8-bit, since the pipeline runs only where the high-range format can be drawn into.
void HdrPipeline::StarPass() {
    const gfx::TexturePtr& star = targets_->starTex[0];
    const std::vector<StarLine>& lines = glare_.star.lines;
    ClearTexture(star);
    if (glare_.glareLevel <= 0 || glare_.starLevel <= 0 || lines.empty()) return;
    // The lines of a star all take the same number of passes.
    const int passes = lines.front().passes;
    if (passes < 1 || lines.size() > HdrTargets::kMaxStarLines) return;

    const gfx::TexturePtr& picture = targets_->starSourceTex;
    const auto passKernels = [&](int pass) {
        std::vector<SampleKernel> kernels;
        for (const StarLine& line : lines) {
            kernels.push_back(MakeStreakKernel(glare_, line, pass, picture->Width(), picture->Height()));
        }
        return kernels;
    };

    gfx::TexturePtr source = picture;
    for (int pass = 0; pass + 1 < passes; ++pass) {
        const gfx::TexturePtr& row = targets_->starRows[pass % 2];
        const std::vector<SampleKernel> lineKernels = passKernels(pass);
        if (pass > 0) effect_->SetArray("g_vStarRow", std::array{StarRow(*source, HdrTargets::kMaxStarLines)});
        for (std::size_t line = 0; line < lines.size(); ++line) {
            Pass streak{.target = row, .sources = {{source, gfx::Filter::Linear}}, .area = StarSlot(*star, line)};
            if (pass == 0) {
                streak.technique = StarTechnique(lineKernels[line]);
                streak.kernel = lineKernels[line];
            } else {
                streak.technique = "StarLines";
                SetStarLines(std::span(lineKernels).subspan(line, 1), static_cast<int>(line), 1);
            }
            Run(streak);
        }
        source = row;
    }

    const bool fromRow = source != picture;
    effect_->SetArray("g_vStarRow", std::array{StarRow(*source, fromRow ? HdrTargets::kMaxStarLines : 1)});
    SetStarLines(passKernels(passes - 1), fromRow ? 0 : -1, 1.0f / static_cast<float>(lines.size()));
    Run({"StarLines", star, {{source, gfx::Filter::Linear}}});
}

// Line i reads slot `firstSlot` + i of the row, or slot 0 for a negative `firstSlot`.
void HdrPipeline::SetStarLines(std::span<const SampleKernel> kernels, int firstSlot, float share) {
    std::vector<gfx::Color> entries;
    std::vector<gfx::Float2> offsets;
    std::vector<gfx::Color> weights;
    for (std::size_t i = 0; i < kernels.size(); ++i) {
        const SampleKernel& kernel = kernels[i];
        const int slot = firstSlot < 0 ? 0 : firstSlot + static_cast<int>(i);
        entries.push_back({static_cast<float>(slot), static_cast<float>(TapsToSum(kernel)), share, 0});
        offsets.insert(offsets.end(), kernel.offsets.begin(), kernel.offsets.end());
        weights.insert(weights.end(), kernel.weights.begin(), kernel.weights.end());
        offsets.resize(entries.size() * kStreakSampleCount);
        weights.resize(entries.size() * kStreakSampleCount);
    }
    effect_->SetFloat("g_fStarLineCount", static_cast<float>(kernels.size()));
    effect_->SetArray("g_avStarLines", entries);
    effect_->SetArray("g_avStarOffsets", offsets);
    effect_->SetArray("g_avStarWeights", weights);
}

void HdrPipeline::ComposePicture() {
    const HdrTargets& t = *targets_;
    Run({"FinalScenePass",
         savedTarget_,
         {{t.sceneTex}, {t.bloomTex[0], gfx::Filter::Linear}, {t.starTex[0], gfx::Filter::Linear}, {t.adaptedLumTex}}});
}
