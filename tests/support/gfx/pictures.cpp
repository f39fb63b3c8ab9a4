#include "support/gfx/pictures.h"

#include <cstdlib>

#include "core/util/format.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace test {
namespace {

constexpr int kChannelShifts[] = {16, 8, 0};

bool IsNear(gfx::Argb a, gfx::Argb b, int tolerance) {
    for (const int shift : kChannelShifts) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

}  // namespace

testing::AssertionResult PixelIs(const gfx::Image& image, int x, int y, gfx::Argb rgb, int tolerance) {
    const gfx::Argb found = image.ArgbAt(x, y);
    if (IsNear(found, rgb, tolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Format("pixel (%d, %d) is %06X, not %06X", x, y, found & 0xFFFFFF,
                                                 rgb & 0xFFFFFF);
}

int CountPixels(const gfx::Image& image, gfx::Argb rgb, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += IsNear(image.ArgbAt(x, y), rgb, tolerance);
    }
    return count;
}

bool SavePng(const gfx::Image& image, const std::filesystem::path& file, bool withAlpha) {
    constexpr int kAlphaShift = 24;
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const gfx::Argb pixel = image.ArgbAt(x, y);
            for (const int shift : kChannelShifts) bytes.push_back(static_cast<std::uint8_t>(pixel >> shift));
            if (withAlpha) bytes.push_back(static_cast<std::uint8_t>(pixel >> kAlphaShift));
        }
    }
    return stbi_write_png(file.c_str(), image.width, image.height, channels, bytes.data(), channels * image.width) != 0;
}

std::optional<std::filesystem::path> KeptPicturesFolder() {
    const char* folder = std::getenv("ZYN_TEST_PICTURES");
    if (folder == nullptr || *folder == '\0') return std::nullopt;
    return folder;
}

void KeepPicture(const gfx::Image& image, std::string_view name) {
    if (const auto folder = KeptPicturesFolder()) {
        EXPECT_TRUE(SavePng(image, *folder / (std::string(name) + ".png")));
    }
}

}  // namespace test
