#pragma once

#include <span>

#include "core/app/sensor_entry.h"
#include "game/messages/object_key.h"

class ElementContainer;

/// Null when no object of the container has that key.
ObjectElement* FindObjectByKey(const ElementContainer& container, ObjectKey key);

/// Before each physics step: moves the objects' material animations on, and makes the catch joint of each character's
/// hands hold exactly what its binding record says that it holds.
void UpdateCatches(const ElementContainer& container, std::span<const SensorEntry> characters);
