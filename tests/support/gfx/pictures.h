#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/gfx/image.h"

namespace test {

/// For EXPECT_TRUE: red, green and blue of a pixel are each within `tolerance` of 0xRRGGBB.
testing::AssertionResult PixelIs(const gfx::Image& image, int x, int y, gfx::Argb rgb, int tolerance = 1);

/// The number of pixels whose red, green and blue are each within `tolerance` of 0xRRGGBB.
int CountPixels(const gfx::Image& image, gfx::Argb rgb, int tolerance = 1);

/// Without alpha, unless `withAlpha`.
bool SavePng(const gfx::Image& image, const std::filesystem::path& file, bool withAlpha = false);

/// The folder that the environment variable ZYN_TEST_PICTURES names, where tests leave pictures for a person to look
/// at; none when it is unset or empty.
std::optional<std::filesystem::path> KeptPicturesFolder();

/// Saves `name`.png in the kept pictures' folder, when there is one.
void KeepPicture(const gfx::Image& image, std::string_view name);

}  // namespace test
