#pragma once

#include "core/framework/d3d_application.h"

/// Binds the framework to the renderer, which gets a say in the choice of device and hears of each of its phases.
class AgcD3DApplication : public CD3DApplication {
public:
    ~AgcD3DApplication() override;

    /// Makes the device and all its objects anew from the present settings; pause around it. A failure ends the
    /// program.
    AppResult RebuildDevice();

protected:
    AgcD3DApplication();

    AppResult ConfirmDevice(const gfx::Capabilities& capabilities, VertexProcessingType type,
                            const SurfaceChoice&) override;
    void AdjustSettings() override { SelectDepthStencilFormat(); }
    AppResult InitDeviceObjects() override;
    AppResult RestoreDeviceObjects() override;
    AppResult InvalidateDeviceObjects() override;
    AppResult DeleteDeviceObjects() override;

private:
    void SelectDepthStencilFormat();
    bool CheckTextureFormat(gfx::Format format) const;
};

/// The same object as `gD3DApp`.
inline AgcD3DApplication* gAgApplication = nullptr;
