#include "ui2d/screens/hud_digits.h"

#include <algorithm>

#include "ui2d/screens/screen_points.h"

namespace {

/// From one figure to the next, in client pixels.
int PitchOf(DigitSize size) {
    const bool small = size == DigitSize::S;
    const int advance = small ? 16 : 32;
    const int gap = small ? 1 : 4;
    return VirtualToClientPixels({advance, 0}).x + VirtualToClientPixels({gap, 0}).x;
}

}  // namespace

void HudDigits::DrawRestDigit(const CPelObject& picture, int count) {
    QueueFigures(picture, DigitSize::LL, {{"REST", count % 10}});
}

void HudDigits::DrawTimeDigits(const CPelObject& picture, DigitSize size, std::uint32_t milliseconds) {
    const std::initializer_list<Field> fields = {{"TIME_M10", static_cast<int>(milliseconds / 60000 % 60)},
                                                 {"TIME_S10", static_cast<int>(milliseconds / 1000 % 60)},
                                                 {"TIME_SS10", static_cast<int>(milliseconds / 10 % 100)}};
    if (!FindMarkers(picture, fields)) return;

    for (const Field& field : fields) {
        const platform::Point tens = VirtualToClientPixels(markers_[field.marker]);
        numbers_.QueueDigit(tens, field.value / 10, size);
        numbers_.QueueDigit({tens.x + PitchOf(size), tens.y}, field.value % 10, size);
    }
}

void HudDigits::DrawFpsDigits(const CPelObject& picture, DigitSize size, int rate, int lastRate) {
    const int tens = rate / 10 % 10, ones = rate % 10;
    const bool drawn =
        size == DigitSize::S
            ? QueueFigures(picture, size, {{"FPS_S100", rate / 100}, {"FPS_S10", tens}, {"FPS_S01", ones}})
            : QueueFigures(picture, size, {{"FPS_10", tens}, {"FPS_01", ones}});
    if (!drawn) return;
    QueueFigures(
        picture, size,
        {{"LASTFPS_S100", lastRate / 100}, {"LASTFPS_S10", lastRate / 10 % 10}, {"LASTFPS_S01", lastRate % 10}});
}

void HudDigits::DrawTwoDigits(int value) {
    value = std::min(value, 99);
    numbers_.QueueDigit(VirtualToClientPixels({500, 50}), value / 10, DigitSize::L);
    numbers_.QueueDigit(VirtualToClientPixels({532, 50}), value % 10, DigitSize::L);
}

bool HudDigits::FindMarkers(const CPelObject& picture, std::initializer_list<Field> fields) {
    return std::ranges::all_of(fields, [&](const Field& field) {
        if (markers_.contains(field.marker)) return true;
        const std::optional<platform::Point> found = picture.FindMarker(field.marker);
        if (found) markers_[field.marker] = *found;
        return found.has_value();
    });
}

bool HudDigits::QueueFigures(const CPelObject& picture, DigitSize size, std::initializer_list<Field> fields) {
    if (!FindMarkers(picture, fields)) return false;
    for (const Field& field : fields)
        numbers_.QueueDigit(VirtualToClientPixels(markers_[field.marker]), field.value, size);
    return true;
}
