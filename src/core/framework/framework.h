#pragma once

#include "core/framework/agc_application.h"
#include "core/framework/alloc_stats_hooks.h"
#include "core/framework/text_font.h"

namespace zapp {

/// Adds a debug font and allocation statistics to the application.
class Framework : public AgcD3DApplication {
protected:
    AppResult InitDeviceObjects() override;
    AppResult RestoreDeviceObjects() override;
    AppResult InvalidateDeviceObjects() override;
    AppResult DeleteDeviceObjects() override;

    /// A derived class that wants no statistics drops this before anything is taken from the pool.
    std::unique_ptr<AllocStatsHooks> allocStats_ = std::make_unique<AllocStatsHooks>();

private:
    DebugFontHolder debugFont_;
};

}  // namespace zapp
