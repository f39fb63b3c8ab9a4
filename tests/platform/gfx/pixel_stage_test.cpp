#include "platform/gfx/effect.h"
#include "platform/gfx/quad_test.h"
#include "platform/gfx/texture_fill.h"

namespace gfx {
namespace {

using PixelStageTest = QuadTest;
using test::PixelIs;

TEST_F(PixelStageTest, CombinesTextureAndColourAsEachStageOperationSays) {
    using enum StageOp;
    using enum StageArg;
    const TexturePtr texture = MakeTexture(1, {0x4080FF40});
    const struct {
        Combiner color, alpha;
        bool textured;
        Argb expected;
    } cases[] = {
        {{Disable}, {SelectArg1}, true, 0x80C08040},
        {{SelectArg1, Texture}, {SelectArg1, Diffuse}, true, 0x8080FF40},
        {{SelectArg2, Texture, Diffuse}, {SelectArg1, Texture}, true, 0x40C08040},
        {{Modulate, Texture, Current}, {Modulate, Texture, Diffuse}, true, 0x20608010},
        {{Modulate2x, Texture, Diffuse}, {Disable}, true, 0x80C1FF20},
        {{Add, Texture, Diffuse}, {Add, Texture, Diffuse}, true, 0xC0FFFF80},
        {{Modulate2x, Texture, Diffuse}, {SelectArg1, Texture}, false, 0x80C08040},
    };
    for (const auto& c : cases) {
        state.stages[0].color = c.color;
        state.stages[0].alpha = c.alpha;
        device.SetTexture(0, c.textured ? texture : nullptr);
        Cover(0x80C08040);
        EXPECT_TRUE(CentreIs(c.expected));
        EXPECT_NEAR(ReadBack().At(0, 0).a, ToColor(c.expected).a, 0.005f) << std::hex << c.expected;
    }
}

TEST_F(PixelStageTest, ClampsEachStageEvenOnAFloatTargetAndEndsAtTheFirstDisabledOne) {
    const TexturePtr target = Texture::CreateTarget(kSize, kSize, Format::A16B16G16R16F);
    device.SetRenderTarget(target);
    state.stages[0].color.op = StageOp::Modulate2x;
    state.stages[1].color.op = state.stages[2].color.op = state.stages[4].color.op = StageOp::Modulate;
    device.SetTexture(0, MakeTexture(1, {kWhite}));
    device.SetTexture(2, MakeTexture(1, {0xFF804020}));
    device.SetTexture(4, MakeTexture(1, {0}));
    Cover();
    EXPECT_TRUE(PixelIs(device.ReadPixels(target), 5, 5, 0x804020));
}

TEST_F(PixelStageTest, BlendsWithEachPairOfFactors) {
    using enum BlendFactor;
    constexpr float kSource = 0.4f, kAlpha = 0.2f, kTarget = 0.6f;
    const std::tuple<BlendFactor, BlendFactor, float> cases[] = {
        {One, Zero, kSource},
        {One, One, kSource + kTarget},
        {SrcAlpha, One, kSource * kAlpha + kTarget},
        {SrcAlpha, InvSrcAlpha, kSource * kAlpha + kTarget * (1 - kAlpha)},
        {Zero, InvSrcColor, kTarget * (1 - kSource)},
        {Zero, InvSrcAlpha, kTarget * (1 - kAlpha)},
        {DestColor, Zero, kSource * kTarget},
        {DestColor, SrcAlpha, kSource * kTarget + kTarget * kAlpha},
        {Zero, One, kTarget},
    };
    for (const auto& [source, destination, expected] : cases) {
        ClearTo(0xFF999999);
        state.blend = {true, source, destination};
        Cover(0x33666666);
        EXPECT_NEAR(ReadBack().At(9, 9).g, expected, 0.005f);
    }
}

TEST_F(PixelStageTest, KeepsTheSmallerOfEachChannelWithMinAndAddsAgainAfterwards) {
    ClearTo(0xFF996633);
    state.blend = {.enabled = true, .source = BlendFactor::One, .destination = BlendFactor::One, .op = BlendOp::Min};
    Cover(0xFF33CC66);
    EXPECT_TRUE(CentreIs(0x336633));
    state.blend = {true, BlendFactor::One, BlendFactor::One};
    Cover(0xFF111111);
    EXPECT_TRUE(CentreIs(0x447744));
}

TEST_F(PixelStageTest, TestsAlphaWithEachComparison) {
    // Counted from Never, a comparison's number has one bit each for less, equal and greater.
    for (int outcomes = 0; outcomes < 8; ++outcomes) {
        ClearTo(0);
        state.alphaTest = {true, static_cast<Compare>(outcomes + 1), 100};
        for (int i = 0; i < 3; ++i) DrawRect({i, 0, i + 1, 1}, static_cast<Argb>(99 + i) << 24 | 0xFFFFFF);
        const Image image = ReadBack();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(PixelIs(image, i, 0, outcomes >> i & 1 ? kWhite : 0)) << outcomes;
    }
}

TEST_F(PixelStageTest, AddressesBeyondTheTextureInEachMode) {
    constexpr Argb kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
    device.SetTexture(0, MakeTexture(2, {kRed, kGreen}));
    const std::tuple<Address, Argb, Argb> cases[] = {{Address::Wrap, kRed, kGreen},
                                                     {Address::Mirror, kGreen, kRed},
                                                     {Address::Clamp, kGreen, kGreen},
                                                     {Address::Border, 0, 0}};
    for (const auto& [address, third, fourth] : cases) {
        state.samplers[0].addressU = address;
        DrawRect({0, 0, 4, 4}, kWhite, 0.5f, 2);
        EXPECT_TRUE(PixelIs(ReadBack(), 2, 3, third));
        EXPECT_TRUE(PixelIs(ReadBack(), 3, 3, fourth));
    }
}

TEST_F(PixelStageTest, PicksMipLevelsByScaleFromTheFirstLevelOn) {
    const TexturePtr texture = Texture::Create(8, 8, Texture::kAllLevels, Format::A8R8G8B8);
    FillTexture(*texture, [](Float2, Float2 texelSize) { return Color{0, 0, texelSize.x, 1}; });
    device.SetTexture(0, texture);
    const auto texelSizeAt = [&](int pixels) {
        DrawRect({0, 0, pixels, pixels}, kWhite);
        return ReadBack().At(0, 0).b;
    };
    EXPECT_NEAR(texelSizeAt(2), 0.125f, 0.005f);
    state.samplers[0].mipFilter = MipFilter::Point;
    EXPECT_NEAR(texelSizeAt(2), 0.5f, 0.005f);
    texture->SetFirstLevel(1);
    EXPECT_NEAR(texelSizeAt(8), 0.25f, 0.005f);
}

TEST_F(PixelStageTest, SamplesEveryFormatAsItDecodes) {
    for (const Format format : {Format::A8R8G8B8, Format::X8R8G8B8, Format::A1R5G5B5, Format::A4R4G4B4, Format::R16F,
                                Format::R32F, Format::A16B16G16R16F}) {
        const TexturePtr texture = Texture::Create(3, 3, 1, format);
        FillTexture(*texture, [](Float2 at, Float2) { return Color{at.y, 0.2f, 0.6f, 0}; });
        const Color expected = DecodeTexel(format, &texture->Read().Bytes()[texture->Pitch()]);
        EXPECT_NEAR(expected.r, 0.5f, 0.04f);
        device.SetTexture(0, texture);
        Cover();
        EXPECT_TRUE(CentreIs(Image{1, 1, {expected}}.ArgbAt(0, 0))) << static_cast<int>(format);
        EXPECT_EQ(ReadBack().At(0, 0).a, expected.a) << static_cast<int>(format);
    }
}

TEST_F(PixelStageTest, ColoursAPaletteTextureWithTheCurrentPalette) {
    const TexturePtr texture = Texture::Create(1, 1, 1, Format::P8);
    texture->Lock().Bytes()[0] = std::byte{7};
    device.SetTexture(0, texture);
    for (const Argb color : {0xFF112233, 0xFF998877}) {
        Palette palette{};
        palette[7] = color;
        device.SetPalette(palette);
        Cover();
        EXPECT_TRUE(CentreIs(color));
    }
}

TEST_F(PixelStageTest, FindsInACubeWhatWasFilledInForThatDirection) {
    const TexturePtr cube = Texture::CreateCube(64, 1, Format::X8R8G8B8);
    FillCubeTexture(*cube, [](Float3 p) { return Color{p.x / 2 + 0.5f, p.y / 2 + 0.5f, p.z / 2 + 0.5f, 0}; });
    device.SetTexture(0, cube);
    device.SetPixelProgram(device.CreatePixelProgram({"cube", {"vec4 Main() { return Sample0(c[0].xyz); }"}}));
    for (const Float4 p : {Float4{1, 0.5f, -0.3f},
                           {-1, 0.5f, -0.3f},
                           {0.5f, 1, -0.3f},
                           {0.5f, -1, -0.3f},
                           {0.5f, -0.3f, 1},
                           {0.5f, -0.3f, -1}}) {
        device.SetPixelConstants(0, p);
        Cover();
        const Color found = ReadBack().At(0, 0);
        EXPECT_NEAR(2 * found.r - 1, p[0], 0.03f);
        EXPECT_NEAR(2 * found.g - 1, p[1], 0.03f);
        EXPECT_NEAR(2 * found.b - 1, p[2], 0.03f);
        EXPECT_EQ(found.a, 1);
    }
}

TEST_F(PixelStageTest, ComparesADepthTargetWithTheThirdCoordinate) {
    const TexturePtr depths = Texture::CreateTarget(kSize, kSize, Format::D24S8);
    device.SetDepthTarget(depths);
    device.Clear({.depth = 0.5f});
    device.SetDepthTarget(nullptr);
    device.SetTexture(0, depths);
    device.SetPixelProgram(device.CreatePixelProgram({"depth", {"vec4 Main() { return Sample0(c[0]); }"}}));
    for (const auto& [depth, expected] : {std::pair{0.49f, kWhite}, {0.51f, 0u}}) {
        device.SetPixelConstants(0, Float4{1, 1, 2 * depth * 16777215, 2});
        Cover();
        EXPECT_TRUE(CentreIs(expected));
    }
}

TEST_F(PixelStageTest, RunsEffectTechniquesUnclampedOnTheirOwnEffectsParameters) {
    const ProgramSource source{"effect", {R"(
        uniform float scale;
        uniform bool flip;
        uniform vec2 pairs[16];
        uniform vec4 colors[16];
        vec4 Pairs() { return vec4(flip ? pairs[1].yx : pairs[1], 0.0, Sample5(texCoord5).a) * scale; }
        vec4 Colors() { return colors[0] + colors[1]; })"}};
    const auto effect = Effect::Create(device, source, {"Pairs", "Colors"}),
               other = Effect::Create(device, source, {"Colors"});
    ASSERT_TRUE(effect && other) << device.LastError();
    const TexturePtr target = Texture::CreateTarget(kSize, kSize, Format::A16B16G16R16F);
    device.SetRenderTarget(target);
    const auto run = [&](const Effect& which, const char* technique) {
        device.SetPixelProgram(which.Technique(technique));
        Cover();
        return device.ReadPixels(target).At(0, 0);
    };

    effect->SetFloat("scale", 4);
    effect->SetBool("flip", true);
    effect->SetArray("pairs", std::array{Float2{}, Float2{1, 2}});
    effect->SetArray("colors", std::array{Color{9, 9, 9, 9}, Color{1, 2, 3, 4}});
    effect->SetArray("colors", std::array{Color{1, 1, 1, 1}});
    EXPECT_EQ(run(*effect, "Pairs"), (Color{8, 4, 0, 4}));
    EXPECT_EQ(run(*effect, "Colors"), (Color{2, 3, 4, 5}));
    EXPECT_EQ(run(*other, "Colors"), Color{});
}

TEST_F(PixelStageTest, ReportsAFaultyProgramAndDrawsOn) {
    Cover(0xFF0000FF);
    EXPECT_EQ(device.CreatePixelProgram({"broken", {"vec4 Main() { return nonsense; }"}}), nullptr);
    EXPECT_NE(device.LastError().find("nonsense"), std::string::npos);
    EXPECT_EQ(device.CreateVertexProgram({"no entry", {"void Other() {}"}}), nullptr);
    Cover();
    EXPECT_TRUE(CentreIs(kWhite));
}

}  // namespace
}  // namespace gfx
