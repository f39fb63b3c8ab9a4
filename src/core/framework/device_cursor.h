#pragma once

#include "core/framework/display_system.h"

/// Gives the device the pointer's picture, every pixel of it either opaque or clear. The mark, a small grey sign in
/// the top left corner, shows that it is the device that draws the pointer.
void CopyCursorToDevice(DisplaySystem& system, platform::Bitmap cursor, platform::Point hotSpot, bool addMark);
