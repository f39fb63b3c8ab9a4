#pragma once

#include "ui2d/screens/pel_cmd_mng.h"

/// What the image-quality dialog shows and does. Nothing changes before `Apply`.
class QualityForm {
public:
    /// The level of the settings file, taken at every opening with the checked button. Kept from the first opening
    /// instead, a level clicked and then cancelled would be applied by a later "決定" with another level checked.
    QualityLevel selection = ReadQualitySetting().value_or(QualityLevel::Low);

    /// Whether the device can do it.
    static bool IsAvailable(QualityLevel level);
    /// In UTF-8.
    static const char* Recommendation(QualityLevel level);

    /// A new level comes with a new device.
    void Apply() const;
};
