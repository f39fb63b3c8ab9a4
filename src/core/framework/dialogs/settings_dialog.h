#pragma once

#include "core/framework/settings_form.h"

/// The screen-mode dialog: adapter, window or full screen, format, resolution and refresh rate. What it does not show
/// follows from those.
class CD3DSettingsDialog {
public:
    CD3DSettingsDialog(const CD3DDeviceCatalog& catalog, const CD3DDeviceSettings& settings)
        : form_(catalog, settings) {}
    virtual ~CD3DSettingsDialog() = default;

    /// Modal. True for OK; a window with no desktop behind it gives false at once.
    virtual bool ShowDialog(platform::Window& owner);

    const CD3DDeviceSettings& Settings() const { return form_.Settings(); }

private:
    SettingsForm form_;
};
