#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <vector>

#include "core/framework/device_names.h"
#include "core/framework/result.h"
#include "platform/gfx/device.h"
#include "platform/window/window.h"

/// Ordered by its fields, as the lists of modes are.
struct ScreenMode {
    int width = 0;
    int height = 0;
    gfx::Format format = gfx::Format::Unknown;
    int refreshRate = 0;  ///< 0 for the screen's default.

    friend auto operator<=>(const ScreenMode&, const ScreenMode&) = default;
};

struct DeviceTraits {
    gfx::Capabilities capabilities;
    bool pureDevice = false;
    /// A reference device that accepts everything and draws nothing.
    bool nullReference = false;
    /// Beside the default one, which every device has.
    std::vector<PresentInterval> presentIntervals;
};

/// One way to put a device on a screen.
struct SurfaceChoice {
    int adapter = 0;
    DeviceType deviceType = DeviceType::Hardware;
    gfx::Format adapterFormat = gfx::Format::Unknown;
    gfx::Format backBufferFormat = gfx::Format::Unknown;
    bool windowed = true;
};

struct PresentParameters {
    SurfaceChoice surface;
    platform::Extent backBufferSize;
    int refreshRate = 0;
    std::optional<gfx::Format> depthFormat;
    Multisampling multisampling = Multisampling::None;
    int multisampleQuality = 0;
    PresentInterval presentInterval = PresentInterval::Default;
};

/// Answers what the machine's screens (adapters) can do, and makes the graphics device.
class DisplaySystem {
public:
    virtual ~DisplaySystem() = default;

    virtual int AdapterCount() const = 0;
    virtual std::string AdapterDescription(int adapter) const = 0;
    virtual ScreenMode DesktopMode(int adapter) const = 0;
    virtual std::vector<ScreenMode> Modes(int adapter) const = 0;
    /// Nothing when the adapter has no device of that type.
    virtual std::optional<DeviceTraits> Traits(int adapter, DeviceType type) const = 0;

    virtual bool Supports(const SurfaceChoice& surface) const = 0;
    virtual bool SupportsDepth(const SurfaceChoice& surface, gfx::Format depthFormat) const = 0;
    virtual bool SupportsTexture(const SurfaceChoice& surface, gfx::Format format) const = 0;
    /// How many quality levels a buffer of that format has with that multisampling; 0 when it cannot have it.
    virtual int MultisampleQualities(const SurfaceChoice& surface, gfx::Format format, Multisampling type) const = 0;

    virtual AppResult CreateDevice(const PresentParameters& parameters, VertexProcessingType vertexProcessing,
                                   std::unique_ptr<gfx::Device>& device) = 0;
    virtual AppResult ResetDevice(gfx::Device& device, const PresentParameters& parameters) = 0;
    /// `DeviceLost` while the device cannot be had back, then `DeviceNotReset` until it is reset.
    virtual AppResult TestCooperativeLevel() { return AppResult::Ok; }
    /// For a device that draws the pointer itself in full screen.
    virtual void SetDeviceCursor(const platform::Bitmap& /*image*/, platform::Point /*hotSpot*/) {}
};
