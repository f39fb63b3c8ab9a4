#include "core/framework/device_cursor.h"

void CopyCursorToDevice(DisplaySystem& system, platform::Bitmap cursor, platform::Point hotSpot, bool addMark) {
    constexpr std::uint16_t kMarkRows[] = {0xCCC0, 0xA2A0, 0xA4A0, 0xA2A0, 0xCCC0};
    constexpr int kMarkWidth = 12;
    constexpr gfx::Argb kOpaque = 0xFF000000;
    constexpr gfx::Argb kMarkColour = 0xFF808080;

    auto pixel = cursor.pixels.begin();
    for (int y = 0; y < cursor.size.height; ++y) {
        for (int x = 0; x < cursor.size.width; ++x, ++pixel) {
            *pixel = *pixel & kOpaque ? *pixel | kOpaque : 0;
            if (addMark && y < std::ssize(kMarkRows) && x < kMarkWidth && (kMarkRows[y] & 0x8000 >> x))
                *pixel |= kMarkColour;
        }
    }
    system.SetDeviceCursor(cursor, hotSpot);
}
