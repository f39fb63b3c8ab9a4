#pragma once

#include "core/framework/display_system.h"
#include "platform/gfx/adapter.h"

/// One hardware device for each screen of the desktop, drawing into the given window. It is never lost, has no
/// multisampling, and leaves the pointer to the desktop. A mode smaller than the screen is scaled up to it.
class GlDisplaySystem : public DisplaySystem {
public:
    explicit GlDisplaySystem(platform::Window& window);

    int AdapterCount() const override { return static_cast<int>(adapters_.size()); }
    std::string AdapterDescription(int adapter) const override { return At(adapter).display.name; }
    ScreenMode DesktopMode(int adapter) const override;
    std::vector<ScreenMode> Modes(int adapter) const override;
    std::optional<DeviceTraits> Traits(int adapter, DeviceType type) const override;

    bool Supports(const SurfaceChoice& surface) const override;
    bool SupportsDepth(const SurfaceChoice& surface, gfx::Format depthFormat) const override;
    bool SupportsTexture(const SurfaceChoice& surface, gfx::Format format) const override;
    int MultisampleQualities(const SurfaceChoice& surface, gfx::Format format, Multisampling type) const override;

    /// Without OpenGL it says why on standard error.
    AppResult CreateDevice(const PresentParameters& parameters, VertexProcessingType vertexProcessing,
                           std::unique_ptr<gfx::Device>& device) override;
    AppResult ResetDevice(gfx::Device& device, const PresentParameters& parameters) override;

private:
    const gfx::Adapter& At(int adapter) const { return adapters_.at(static_cast<std::size_t>(adapter)); }

    platform::Window& window_;
    std::vector<gfx::Adapter> adapters_;
};
