#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/format.h"

/// The kinds of thing that a device's settings are chosen from, and what the player sees them called.

enum class DeviceType : int { Hardware = 1, Reference = 2, Software = 3 };

enum VertexProcessingType : int { SOFTWARE_VP = 0, MIXED_VP = 1, HARDWARE_VP = 2, PURE_HARDWARE_VP = 3 };

/// Any other value, from 2 to 16, is a number of samples.
enum class Multisampling : int { None = 0, NonMaskable = 1, Most = 16 };

enum class PresentInterval : std::uint32_t {
    Default = 0,
    One = 1,
    Two = 2,
    Three = 4,
    Four = 8,
    Immediate = 0x80000000
};

/// The settings file keeps a format by its number. The graphics device draws with only a few of them.
struct FormatInfo {
    std::string_view name;
    std::uint32_t number = 0;
    int colourBits = 0;  ///< Of the narrowest channel; given for the formats that a screen can have.
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
};

constexpr std::uint32_t FourCharacterCode(std::string_view code) {
    return static_cast<std::uint32_t>(code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24);
}

// clang-format off
inline constexpr FormatInfo kFormats[] = {
    {"UNKNOWN", 0},
    {"R8G8B8", 20, 8}, {"A8R8G8B8", 21, 8, 8}, {"X8R8G8B8", 22, 8}, {"R5G6B5", 23, 5}, {"X1R5G5B5", 24, 5},
    {"A1R5G5B5", 25, 5, 1}, {"A4R4G4B4", 26, 4, 4}, {"R3G3B2", 27, 2}, {"A8", 28}, {"A8R3G3B2", 29, 2, 8},
    {"X4R4G4B4", 30, 4}, {"A2B10G10R10", 31, 10, 2}, {"A8B8G8R8", 32}, {"X8B8G8R8", 33}, {"G16R16", 34},
    {"A2R10G10B10", 35, 10, 2}, {"A16B16G16R16", 36}, {"A8P8", 40}, {"P8", 41}, {"L8", 50}, {"A8L8", 51}, {"A4L4", 52},
    {"V8U8", 60}, {"L6V5U5", 61}, {"X8L8V8U8", 62}, {"Q8W8V8U8", 63}, {"V16U16", 64}, {"A2W10V10U10", 67},
    {"UYVY", FourCharacterCode("UYVY")}, {"YUY2", FourCharacterCode("YUY2")}, {"DXT1", FourCharacterCode("DXT1")},
    {"DXT2", FourCharacterCode("DXT2")}, {"DXT3", FourCharacterCode("DXT3")}, {"DXT4", FourCharacterCode("DXT4")},
    {"DXT5", FourCharacterCode("DXT5")}, {"MULTI2_ARGB8", FourCharacterCode("MET1")},
    {"D16_LOCKABLE", 70}, {"D32", 71, 0, 0, 32}, {"D15S1", 73, 0, 0, 15, 1}, {"D24S8", 75, 0, 0, 24, 8},
    {"D24X8", 77, 0, 0, 24}, {"D24X4S4", 79, 0, 0, 24, 4}, {"D16", 80, 0, 0, 16}, {"L16", 81},
    {"VERTEXDATA", 100}, {"INDEX16", 101}, {"INDEX32", 102}, {"Q16W16V16U16", 110}, {"R16F", 111}, {"G16R16F", 112},
    {"A16B16G16R16F", 113}, {"R32F", 114}, {"G32R32F", 115}, {"A32B32G32R32F", 116}, {"CxV8U8", 117},
};
// clang-format on

consteval gfx::Format FormatNamed(std::string_view name) {
    return gfx::Format{std::ranges::find(kFormats, name, &FormatInfo::name)->number};
}

/// All zeros, and no name, for a number that is no format.
FormatInfo DescribeFormat(gfx::Format format);

std::string D3DFormatName(gfx::Format format, bool withPrefix = true);
std::string NameOf(DeviceType type);
std::string NameOf(VertexProcessingType type);
std::string NameOf(Multisampling type);
std::string NameOf(PresentInterval interval);
