#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/gfx/spherical_harmonics.h"
#include "platform/gfx/texture_fill.h"
#include "platform/gfx/transforms.h"
#include "platform/gfx/vertex_layout.h"

namespace gfx {
namespace {

TEST(HalfFloat, ConvertsKnownValuesAndEveryHalfBackToItself) {
    const std::pair<float, std::uint16_t> known[] = {{1, 0x3C00},        {-2, 0xC000},       {32, 0x5000},
                                                     {65504, 0x7BFF},    {0x1p-24f, 0x0001}, {1e9f, 0x7C00},
                                                     {1 / 3.0f, 0x3555}, {1.9999f, 0x4000}};
    for (const auto& [value, half] : known) EXPECT_EQ(FloatToHalf(value), half) << value;
    for (std::uint16_t half = 0; half <= 0x7C00; ++half) ASSERT_EQ(FloatToHalf(HalfToFloat(half)), half);
}

TEST(Texture, HasTheLevelsOfItsSizeAndRefusesWhatCannotBeMade) {
    const TexturePtr texture = Texture::Create(10, 3, 9, Format::A4R4G4B4);
    EXPECT_EQ(texture->LevelCount(), 4);
    EXPECT_EQ(texture->Lock(1).Bytes().size(), 5u * 1 * 2);
    EXPECT_TRUE(texture->Lock(4).Bytes().empty());
    EXPECT_TRUE(texture->Lock(0, CubeFace::NegativeZ).Bytes().empty());
    EXPECT_FALSE(Texture::Create(0, 4, 1, Format::A8R8G8B8));
    EXPECT_FALSE(Texture::Create(4, 4, 1, Format{1234}));
    EXPECT_FALSE(Texture::CreateTarget(4, 4, Format::P8));
}

TEST(Texture, CopiesALevelIntoAnotherFormat) {
    const TexturePtr source = Texture::Create(2, 2, 2, Format::A8R8G8B8),
                     copy = Texture::Create(1, 1, 1, Format::A1R5G5B5);
    source->Lock(1).As<Argb>()[0] = 0xFFFF8400;
    EXPECT_FALSE(CopyLevel(*copy, 0, *source, 0));
    EXPECT_TRUE(CopyLevel(*copy, 0, *source, 1));
    EXPECT_EQ(copy->Read().As<std::uint16_t>()[0], 0b1'11111'10000'00000);
}

TEST(VertexLayout, PlacesTheElementsOfAFormatInOrder) {
    const VertexLayout layout = VertexLayout::FromFormat(0x112FA);
    const std::pair<Attribute, int> offsets[] = {{Attribute::BlendWeights, 12}, {Attribute::BlendIndices, 20},
                                                 {Attribute::Normal, 24},       {Attribute::PointSize, 36},
                                                 {Attribute::Color0, 40},       {Attribute::Color1, 44},
                                                 {Attribute::TexCoord0, 48},    {Attribute::TexCoord1, 60}};
    for (const auto& [attribute, offset] : offsets) EXPECT_EQ(layout[attribute].offset, offset);
    EXPECT_FALSE(layout.Has(Attribute::TexCoord2));
}

TEST(SphericalHarmonics, ProjectEachBasisFunctionOntoItselfAlone) {
    EXPECT_NEAR(EvaluateShBasis({0, 0, 1})[2], std::sqrt(3 / (4 * std::numbers::pi)), 1e-6);
    const TexturePtr cube = Texture::CreateCube(32, 1, Format::A16B16G16R16F);
    for (std::size_t i = 0; i < ShVector().size(); ++i) {
        FillCubeTexture(*cube, [i](Float3 p) { return Color{0, EvaluateShBasis(Normalize(p))[i], 0, 1}; });
        const ShColor projected = ProjectCubeOntoSh(*cube);
        for (std::size_t j = 0; j < ShVector().size(); ++j)
            ASSERT_NEAR(projected.green[j], i == j, 0.01) << i << ' ' << j;
    }
}

TEST(Transforms, TakeTheViewVolumeToClipSpaceAndBack) {
    const auto project = [](const Matrix& matrix, Float3 p) {
        const float w = p.x * matrix.m[0][3] + p.y * matrix.m[1][3] + p.z * matrix.m[2][3] + matrix.m[3][3];
        const Float3 turned = TransformDirection(p, matrix);
        return Float3((turned.x + matrix.m[3][0]) / w, (turned.y + matrix.m[3][1]) / w,
                      (turned.z + matrix.m[3][2]) / w);
    };
    for (const Matrix& matrix : {Orthographic(8, 4, 2, 10), Perspective(8, 4, 2, 10),
                                 PerspectiveFov(std::numbers::pi_v<float> / 2, 2, 2, 10)}) {
        const Float3 corner = project(matrix, {4, -2, 2});
        EXPECT_NEAR(corner.x, 1, 1e-5);
        EXPECT_NEAR(corner.y, -1, 1e-5);
        EXPECT_NEAR(corner.z, 0, 1e-5);
        EXPECT_NEAR(project(*Inverse(matrix), {0, 0, 1}).z, 10, 1e-4);
    }
    Matrix flat;
    flat.m[1][1] = 0;
    EXPECT_FALSE(Inverse(flat));
}

}  // namespace
}  // namespace gfx
