#include "core/framework/gl_display_system.h"

#include <cstdio>

namespace {

ScreenMode ModeOf(const gfx::Adapter& adapter, const platform::DisplayMode& mode) {
    return {mode.width, mode.height, adapter.displayFormat, mode.refreshRate};
}

}  // namespace

GlDisplaySystem::GlDisplaySystem(platform::Window& window)
    : window_(window), adapters_(gfx::ListAdapters(window.Displays())) {}

ScreenMode GlDisplaySystem::DesktopMode(int adapter) const {
    return ModeOf(At(adapter), At(adapter).display.desktopMode);
}

std::vector<ScreenMode> GlDisplaySystem::Modes(int adapter) const {
    std::vector<ScreenMode> modes;
    for (const platform::DisplayMode& mode : At(adapter).display.modes) modes.push_back(ModeOf(At(adapter), mode));
    return modes;
}

std::optional<DeviceTraits> GlDisplaySystem::Traits(int adapter, DeviceType type) const {
    if (type != DeviceType::Hardware) return std::nullopt;
    return DeviceTraits{.capabilities = At(adapter).capabilities};
}

bool GlDisplaySystem::Supports(const SurfaceChoice& surface) const {
    const gfx::Adapter& adapter = At(surface.adapter);
    return surface.adapterFormat == adapter.displayFormat && surface.backBufferFormat == adapter.backBufferFormat;
}

bool GlDisplaySystem::SupportsDepth(const SurfaceChoice& surface, gfx::Format depthFormat) const {
    return depthFormat == At(surface.adapter).depthFormat;
}

bool GlDisplaySystem::SupportsTexture(const SurfaceChoice&, gfx::Format format) const {
    return gfx::IsFormatSupported(format, gfx::FormatUse::Sample);
}

int GlDisplaySystem::MultisampleQualities(const SurfaceChoice&, gfx::Format, Multisampling type) const {
    return type == Multisampling::None ? 1 : 0;
}

AppResult GlDisplaySystem::CreateDevice(const PresentParameters& parameters, VertexProcessingType,
                                        std::unique_ptr<gfx::Device>& device) {
    const auto [width, height] = parameters.backBufferSize;
    std::string error;
    device = gfx::Device::Create(window_.Surface(), width, height, error);
    if (device) return AppResult::Ok;
    std::fprintf(stderr, "%s\n", error.c_str());
    return AppResult::NoCompatibleDevices;
}

AppResult GlDisplaySystem::ResetDevice(gfx::Device& device, const PresentParameters& parameters) {
    const auto [width, height] = parameters.backBufferSize;
    return device.Reset(width, height) ? AppResult::Ok : AppResult::OutOfVideoMemory;
}
