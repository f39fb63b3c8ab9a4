#include "core/framework/device_catalog.h"

namespace {

constexpr gfx::Format kAdapterFormats[] = {FormatNamed("X8R8G8B8"), FormatNamed("X1R5G5B5"), FormatNamed("R5G6B5"),
                                           FormatNamed("A2R10G10B10")};
constexpr gfx::Format kBackBufferFormats[] = {FormatNamed("A8R8G8B8"),    FormatNamed("X8R8G8B8"),
                                              FormatNamed("A2R10G10B10"), FormatNamed("R5G6B5"),
                                              FormatNamed("A1R5G5B5"),    FormatNamed("X1R5G5B5")};
constexpr gfx::Format kDepthFormats[] = {FormatNamed("D16"),   FormatNamed("D15S1"),   FormatNamed("D24X8"),
                                         FormatNamed("D24S8"), FormatNamed("D24X4S4"), FormatNamed("D32")};

class Enumerator {
public:
    Enumerator(const DisplaySystem& system, const CD3DDeviceCatalog::Demands& demands)
        : system_(system), demands_(demands) {}

    D3DAdapterEntry Adapter(int ordinal) const {
        D3DAdapterEntry adapter{ordinal, system_.AdapterDescription(ordinal), system_.DesktopMode(ordinal),
                                system_.Modes(ordinal)};
        std::erase_if(adapter.modes, [this](const ScreenMode& mode) { return !IsUsable(mode); });
        std::ranges::sort(adapter.modes);

        for (const DeviceType type : {DeviceType::Hardware, DeviceType::Software, DeviceType::Reference}) {
            const std::optional<DeviceTraits> traits = system_.Traits(ordinal, type);
            if (!traits) continue;
            D3DDeviceEntry device{type, *traits};
            for (const gfx::Format format : kAdapterFormats) {
                if (std::ranges::count(adapter.modes, format, &ScreenMode::format) > 0)
                    AddCombinations(device, ordinal, format);
            }
            if (!device.combinations.empty()) adapter.devices.push_back(std::move(device));
        }
        return adapter;
    }

private:
    bool IsUsable(const ScreenMode& mode) const {
        return mode.width >= demands_.minimumFullScreenSize.width &&
               mode.height >= demands_.minimumFullScreenSize.height &&
               std::ranges::count(kAdapterFormats, mode.format) > 0 &&
               DescribeFormat(mode.format).colourBits >= demands_.minimumColourBits;
    }

    void AddCombinations(D3DDeviceEntry& device, int adapter, gfx::Format adapterFormat) const {
        for (const gfx::Format backBufferFormat : kBackBufferFormats) {
            if (DescribeFormat(backBufferFormat).alphaBits < demands_.minimumAlphaBits) continue;
            for (const bool windowed : {false, true}) {
                const SurfaceChoice surface{adapter, device.type, adapterFormat, backBufferFormat, windowed};
                if ((windowed ? demands_.requiresFullScreen : demands_.requiresWindowed) || !system_.Supports(surface))
                    continue;
                if (auto combination = Combination(surface, device.traits))
                    device.combinations.push_back(std::move(*combination));
            }
        }
    }

    std::optional<D3DFormatCombination> Combination(const SurfaceChoice& surface, const DeviceTraits& traits) const {
        D3DFormatCombination combination{surface};
        if (demands_.usesDepthBuffer) combination.depthFormats = DepthFormats(surface);
        AddMultisampling(combination);
        combination.vertexProcessingTypes = VertexProcessingTypes(surface, traits);
        combination.presentIntervals = PresentIntervals(surface, traits);

        const bool lacksDepth = demands_.usesDepthBuffer && combination.depthFormats.empty();
        if (lacksDepth || combination.multisampleTypes.empty() || combination.vertexProcessingTypes.empty()) return {};
        return combination;
    }

    std::vector<gfx::Format> DepthFormats(const SurfaceChoice& surface) const {
        std::vector<gfx::Format> formats;
        std::ranges::copy_if(kDepthFormats, std::back_inserter(formats), [&](gfx::Format format) {
            const FormatInfo info = DescribeFormat(format);
            return info.depthBits >= demands_.minimumDepthBits && info.stencilBits >= demands_.minimumStencilBits &&
                   system_.SupportsDepth(surface, format);
        });
        return formats;
    }

    void AddMultisampling(D3DFormatCombination& combination) const {
        for (int samples = 0; samples <= static_cast<int>(Multisampling::Most); ++samples) {
            const Multisampling type{samples};
            const int qualities = system_.MultisampleQualities(combination, combination.backBufferFormat, type);
            if (qualities == 0) continue;
            combination.multisampleTypes.push_back({type, qualities});
            for (const gfx::Format depth : combination.depthFormats) {
                if (system_.MultisampleQualities(combination, depth, type) == 0)
                    combination.depthConflicts.emplace_back(depth, type);
            }
        }
    }

    std::vector<VertexProcessingType> VertexProcessingTypes(const SurfaceChoice& surface,
                                                            const DeviceTraits& traits) const {
        std::vector<VertexProcessingType> types;
        const auto offer = [&](VertexProcessingType type, bool possible) {
            if (possible && (!demands_.confirm || demands_.confirm(traits.capabilities, type, surface)))
                types.push_back(type);
        };
        const bool hardware = traits.capabilities.hardwareVertexProcessing;
        offer(PURE_HARDWARE_VP, hardware && traits.pureDevice);
        offer(HARDWARE_VP, hardware);
        offer(MIXED_VP, hardware && demands_.usesMixedVertexProcessing);
        offer(SOFTWARE_VP, true);
        return types;
    }

    static std::vector<PresentInterval> PresentIntervals(const SurfaceChoice& surface, const DeviceTraits& traits) {
        using enum PresentInterval;
        std::vector<PresentInterval> intervals{Immediate, Default, One};
        if (!surface.windowed) intervals.insert(intervals.end(), {Two, Three, Four});
        std::erase_if(intervals, [&](PresentInterval interval) {
            return interval != Default && std::ranges::count(traits.presentIntervals, interval) == 0;
        });
        return intervals;
    }

    const DisplaySystem& system_;
    const CD3DDeviceCatalog::Demands& demands_;
};

}  // namespace

void CD3DDeviceCatalog::Build(const DisplaySystem& system) {
    adapters_.clear();
    const Enumerator enumerator(system, demands);
    for (int ordinal = 0; ordinal < system.AdapterCount(); ++ordinal) {
        if (D3DAdapterEntry adapter = enumerator.Adapter(ordinal); !adapter.devices.empty())
            adapters_.push_back(std::move(adapter));
    }
}
