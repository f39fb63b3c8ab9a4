#pragma once

#include "core/framework/device_catalog.h"

/// All that is chosen for one device. The pointers lead into the catalogue, and are null while nothing is chosen.
struct DeviceChoice {
    const D3DAdapterEntry* adapter = nullptr;
    const D3DDeviceEntry* device = nullptr;
    const D3DFormatCombination* combination = nullptr;
    ScreenMode displayMode;
    gfx::Format depthFormat = gfx::Format::Unknown;
    Multisampling multisampling = Multisampling::None;
    int multisampleQuality = 0;
    VertexProcessingType vertexProcessing = SOFTWARE_VP;
    PresentInterval presentInterval = PresentInterval::Default;
};

struct CD3DDeviceSettings {
    bool isWindowed = true;
    DeviceChoice windowed;
    DeviceChoice fullScreen;

    DeviceChoice& Current() { return isWindowed ? windowed : fullScreen; }
    const DeviceChoice& Current() const { return isWindowed ? windowed : fullScreen; }
};

/// The best choice for a window on a desktop of the given mode: a hardware device first, then one whose back buffer
/// has the desktop's format.
std::optional<DeviceChoice> BestWindowedChoice(const CD3DDeviceCatalog& catalog, const ScreenMode& desktop,
                                               std::optional<DeviceType> required);

/// The best choice for full screen, as near to its adapter's desktop mode as can be.
std::optional<DeviceChoice> BestFullScreenChoice(const CD3DDeviceCatalog& catalog, std::optional<DeviceType> required);
