#include "core/framework/device_names.h"

#include "core/util/format.h"

FormatInfo DescribeFormat(gfx::Format format) {
    const auto* info = std::ranges::find(kFormats, static_cast<std::uint32_t>(format), &FormatInfo::number);
    return info != std::end(kFormats) ? *info : FormatInfo{};
}

std::string D3DFormatName(gfx::Format format, bool withPrefix) {
    const std::string_view name = DescribeFormat(format).name;
    if (name.empty()) return "Unknown format";
    return std::string(withPrefix ? "D3DFMT_" : "").append(name);
}

std::string NameOf(DeviceType type) {
    switch (type) {
        case DeviceType::Hardware: return "D3DDEVTYPE_HAL";
        case DeviceType::Reference: return "D3DDEVTYPE_REF";
        case DeviceType::Software: return "D3DDEVTYPE_SW";
    }
    return "Unknown devType";
}

std::string NameOf(VertexProcessingType type) {
    switch (type) {
        case SOFTWARE_VP: return "SOFTWARE_VP";
        case MIXED_VP: return "MIXED_VP";
        case HARDWARE_VP: return "HARDWARE_VP";
        case PURE_HARDWARE_VP: return "PURE_HARDWARE_VP";
    }
    return "Unknown VertexProcessingType";
}

std::string NameOf(Multisampling type) {
    if (type == Multisampling::None) return "D3DMULTISAMPLE_NONE";
    if (type == Multisampling::NonMaskable) return "D3DMULTISAMPLE_NONMASKABLE";
    if (type < Multisampling::None || type > Multisampling::Most) return "Unknown Multisample Type";
    return Format("D3DMULTISAMPLE_%d_SAMPLES", static_cast<int>(type));
}

std::string NameOf(PresentInterval interval) {
    switch (interval) {
        case PresentInterval::Immediate: return "D3DPRESENT_INTERVAL_IMMEDIATE";
        case PresentInterval::Default: return "D3DPRESENT_INTERVAL_DEFAULT";
        case PresentInterval::One: return "D3DPRESENT_INTERVAL_ONE";
        case PresentInterval::Two: return "D3DPRESENT_INTERVAL_TWO";
        case PresentInterval::Three: return "D3DPRESENT_INTERVAL_THREE";
        case PresentInterval::Four: return "D3DPRESENT_INTERVAL_FOUR";
    }
    return "Unknown PresentInterval";
}
