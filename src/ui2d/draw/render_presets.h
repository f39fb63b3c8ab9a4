#pragma once

#include "platform/gfx/device.h"
#include "ui2d/draw/yat_record.h"

/// Sets the states that `preset` is about. All but the base preset build on the base one.
void yatApplyPreset(gfx::Device& device, yatPreset preset);
