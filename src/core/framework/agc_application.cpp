#include "core/framework/agc_application.h"

#include "core/framework/frame_timer.h"
#include "renderer/core/frame.h"
#include "renderer/shaders/shader_objects.h"

AgcD3DApplication::AgcD3DApplication() {
    gAgApplication = this;
    windowOptions_.clientSize = {640, 480};
    catalog_.demands.usesDepthBuffer = true;
    agSetFrameDefaults();
    agSetTimeSource([] { return FrameTimer(TimerCommand::AppTime); });
}

AgcD3DApplication::~AgcD3DApplication() {
    gAgApplication = nullptr;
}

AppResult AgcD3DApplication::RebuildDevice() {
    CloseDevice();
    const AppResult result = OpenDevice();
    return Failed(result) ? GiveUpModeChange(result) : result;
}

AppResult AgcD3DApplication::ConfirmDevice(const gfx::Capabilities& capabilities, VertexProcessingType type,
                                           const SurfaceChoice&) {
    const bool processorCanStandIn = type == SOFTWARE_VP || type == MIXED_VP;
    return processorCanStandIn || agConfirmDevice(capabilities) ? AppResult::Ok : AppResult::Failed;
}

// Chosen before each device is made, the first one included, and the renderer's stencil flag is then read from the
// format in use. Chosen after the first device instead, that device would keep D16 while the flag already said
// stencil, and the renderer would draw with a stencil that the device lacks.
void AgcD3DApplication::SelectDepthStencilFormat() {
    DeviceChoice& choice = settings_.Current();
    if (displaySystem_->SupportsDepth(*choice.combination, gfx::Format::D24S8)) choice.depthFormat = gfx::Format::D24S8;
}

bool AgcD3DApplication::CheckTextureFormat(gfx::Format format) const {
    return displaySystem_->SupportsTexture(*settings_.Current().combination, format);
}

AppResult AgcD3DApplication::InitDeviceObjects() {
    agDeviceCapabilityFlags() = {.stencilAvailable = settings_.Current().depthFormat == gfx::Format::D24S8,
                                 .supportsA8R8G8B8 = CheckTextureFormat(gfx::Format::A8R8G8B8),
                                 .supportsA4R4G4B4 = CheckTextureFormat(gfx::Format::A4R4G4B4),
                                 .supportsA1R5G5B5 = CheckTextureFormat(gfx::Format::A1R5G5B5)};
    agInitDeviceObjects(*GetDevice(), GetDevice()->GetCapabilities());
    return AppResult::Ok;
}

AppResult AgcD3DApplication::RestoreDeviceObjects() {
    agRestoreDeviceObjects();
    return AppResult::Ok;
}

AppResult AgcD3DApplication::InvalidateDeviceObjects() {
    agInvalidateDeviceObjects();
    return AppResult::Ok;
}

AppResult AgcD3DApplication::DeleteDeviceObjects() {
    agDeleteDeviceObjects();
    return AppResult::Ok;
}
