#pragma once

#include <cstdint>
#include <string_view>

#include "renderer/post/offscreen_targets.h"

/// What one level of the setting "QUALITY" turns on.
struct GraphicsQuality {
    bool hdr = false;  ///< With it come reflections of the sky, and light beyond white.
    bool postEffects = false;
    std::uint32_t droppedTextureLevels = 1;
    ShadowSizeMode shadowSize = ShadowSizeMode::Small;
    bool shadowDepthMap = false;

    /// Only the first character counts; anything but '1', '2' and '3' is the lowest level.
    static constexpr GraphicsQuality Of(std::string_view setting) {
        if (setting.starts_with('3')) return {true, true, 0, ShadowSizeMode::Large, true};
        if (setting.starts_with('2')) return {false, true, 0, ShadowSizeMode::Medium, true};
        if (setting.starts_with('1')) return {false, true, 0, ShadowSizeMode::Medium, false};
        return {};
    }
};
