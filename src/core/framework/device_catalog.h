#pragma once

#include <functional>

#include "core/framework/display_system.h"

/// Everything that can still be chosen once the `SurfaceChoice` is made. No list that is in use is empty.
struct D3DFormatCombination : SurfaceChoice {
    struct MultisampleChoice {
        Multisampling type;
        int qualities;
    };

    std::vector<gfx::Format> depthFormats;
    std::vector<MultisampleChoice> multisampleTypes;
    std::vector<std::pair<gfx::Format, Multisampling>> depthConflicts;
    std::vector<VertexProcessingType> vertexProcessingTypes;
    std::vector<PresentInterval> presentIntervals;
};

struct D3DDeviceEntry {
    DeviceType type = DeviceType::Hardware;
    DeviceTraits traits;
    std::vector<D3DFormatCombination> combinations;
};

struct D3DAdapterEntry {
    int ordinal = 0;
    std::string description;
    ScreenMode desktopMode;
    std::vector<ScreenMode> modes;  ///< Sorted.
    std::vector<D3DDeviceEntry> devices;
};

/// What the machine's adapters can do within the application's demands, best first.
class CD3DDeviceCatalog {
public:
    using ConfirmCallback = std::function<bool(const gfx::Capabilities&, VertexProcessingType, const SurfaceChoice&)>;

    struct Demands {
        platform::Extent minimumFullScreenSize{640, 480};
        int minimumColourBits = 5;
        int minimumAlphaBits = 0;
        int minimumDepthBits = 15;
        int minimumStencilBits = 0;
        bool usesDepthBuffer = false;
        bool usesMixedVertexProcessing = false;
        bool requiresWindowed = false;
        bool requiresFullScreen = false;
        ConfirmCallback confirm;  ///< Empty accepts everything.
    } demands;

    /// Leaves out whatever ends up with nothing to choose from. Entries stay where they are until the next build.
    void Build(const DisplaySystem& system);

    const std::vector<D3DAdapterEntry>& Adapters() const { return adapters_; }

private:
    std::vector<D3DAdapterEntry> adapters_;
};
