#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class KrFrame;

/// One number of the frame's light and shadows, as the settings file and the lighting dialog see it.
struct LightingSetting {
    std::string_view key;
    const char* label;
    /// Nothing while what it belongs to does not exist.
    std::optional<float> (*get)(KrFrame& frame);
    /// Ignores what is out of range. False when the value is not even to be written to the settings.
    bool (*set)(KrFrame& frame, std::string_view text);

    /// With ten significant digits; empty when there is no value.
    std::string Text(KrFrame& frame) const;
    /// Sets the value, and writes the text to the settings as it was typed.
    void Apply(KrFrame& frame, std::string_view text) const;
};

/// In the order of the dialog.
std::span<const LightingSetting> LightingSettings();
/// The first rows, the key value and the sky's weight, are applied and stored after all the others.
inline constexpr std::size_t kRowsAppliedLast = 2;

/// Sets each value of which the settings file has a key.
void LoadLightingSettings(KrFrame& frame);
