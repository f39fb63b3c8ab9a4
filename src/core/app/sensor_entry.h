#pragma once

#include "ui2d/draw/yat_sprite.h"

class ObjectElement;

/// A character in play, with the gauge that shows its life.
struct SensorEntry {
    ObjectElement* object = nullptr;
    yatSpritePtr gauge;

    /// Queues the gauge one unit above the character, unless that is behind the camera: an animation centred there and
    /// played to the life's level, or a still picture with its top left there.
    void DrawGauge() const;
};

/// How full the gauge is; 1 for a life of 100.
float GaugeValue(int life);
