#include "core/framework/device_choice.h"

namespace {

/// Every combination of one kind, in the catalogue's order, each with the first of all its lists.
std::vector<DeviceChoice> Candidates(const CD3DDeviceCatalog& catalog, bool windowed,
                                     std::optional<DeviceType> required) {
    std::vector<DeviceChoice> candidates;
    for (const D3DAdapterEntry& adapter : catalog.Adapters()) {
        for (const D3DDeviceEntry& device : adapter.devices) {
            if (required && device.type != required) continue;
            for (const D3DFormatCombination& c : device.combinations) {
                if (c.windowed != windowed) continue;
                candidates.push_back(
                    {.adapter = &adapter,
                     .device = &device,
                     .combination = &c,
                     .depthFormat = c.depthFormats.empty() ? gfx::Format::Unknown : c.depthFormats.front(),
                     .multisampling = c.multisampleTypes.front().type,
                     .vertexProcessing = c.vertexProcessingTypes.front(),
                     .presentInterval = windowed ? c.presentIntervals.front() : PresentInterval::Default});
            }
        }
    }
    return candidates;
}

bool IsHardware(const DeviceChoice& choice) {
    return choice.device->type == DeviceType::Hardware;
}

bool NeedsNoConversion(const DeviceChoice& choice) {
    return choice.combination->backBufferFormat == choice.combination->adapterFormat;
}

/// The desktop's own mode, else the last one that is as wide, else the smallest.
ScreenMode NearestMode(const D3DAdapterEntry& adapter, gfx::Format format) {
    const ScreenMode& desktop = adapter.desktopMode;
    std::optional<ScreenMode> nearest;
    for (const ScreenMode& mode : adapter.modes) {
        if (mode.format != format) continue;
        if (mode == ScreenMode{desktop.width, desktop.height, format, desktop.refreshRate}) return mode;
        if (!nearest || mode.width == desktop.width) nearest = mode;
    }
    return nearest.value_or(ScreenMode{});
}

}  // namespace

std::optional<DeviceChoice> BestWindowedChoice(const CD3DDeviceCatalog& catalog, const ScreenMode& desktop,
                                               std::optional<DeviceType> required) {
    std::optional<DeviceChoice> best;
    for (const DeviceChoice& candidate : Candidates(catalog, true, required)) {
        if (candidate.combination->adapterFormat != desktop.format) continue;
        const bool ideal = IsHardware(candidate) && NeedsNoConversion(candidate);
        if (!best || ideal || (IsHardware(candidate) && !IsHardware(*best))) best = candidate;
        if (ideal) break;
    }
    if (best) best->displayMode = desktop;
    return best;
}

std::optional<DeviceChoice> BestFullScreenChoice(const CD3DDeviceCatalog& catalog, std::optional<DeviceType> required) {
    std::optional<DeviceChoice> best;
    for (const DeviceChoice& candidate : Candidates(catalog, false, required)) {
        const gfx::Format desktopFormat = candidate.adapter->desktopMode.format;
        const bool keepsDesktop = IsHardware(candidate) && candidate.combination->adapterFormat == desktopFormat;
        const bool ideal = keepsDesktop && NeedsNoConversion(candidate);
        if (!best || ideal || (IsHardware(candidate) && !IsHardware(*best)) ||
            (keepsDesktop && best->combination->adapterFormat != desktopFormat)) {
            best = candidate;
        }
        if (ideal) break;
    }
    if (best) best->displayMode = NearestMode(*best->adapter, best->combination->adapterFormat);
    return best;
}
