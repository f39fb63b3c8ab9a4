#pragma once

#include <array>
#include <cstdint>

#include "core/util/math.h"
#include "renderer/model/model_image.h"

struct AgNode;

/// Only directional and point lights shine.
enum class AgLightKind : std::uint8_t { None = 0, Directional = 1, Point = 2, Spot = 3 };

struct AgLight {
    AgNode* node = nullptr;  ///< A point light needs one.
    AgLightKind kind = AgLightKind::None;
    bool ofModel = false;
    std::uint16_t group = 0;
    Vec3 direction;  ///< The way the light travels, in the node's axes.
    Vec3 colour;
    float range = 0;
    float parameter = 0;
};

/// The lights that reach an object most strongly, strongest first.
struct AgLightSelection {
    static constexpr int kMaxLights = 3;

    std::array<Vec3, kMaxLights> directions{};  ///< Towards the light, in world space.
    std::array<Vec3, kMaxLights> colours{};     ///< As they arrive.
};

/// Chooses the lights for a sphere and gives them the first device light slots. Entries of `selection` for which
/// there is no light keep their values.
void agSelectLights(AgLightSelection& selection, const Vec3& position, float radius);

/// Switches off the first four device light slots.
void agDisableLights();

float agLightStrength(const AgLight& light);

/// Brings colour, range and parameter of a model's light to `time`.
void agEvaluateModelLight(AgLight& light, AgLightRecord& record, AgEnvelopes curves, float time);

/// `slot` counts the light slots of the pass state; slots that do not exist are left alone.
void agSetDeviceLight(const AgLight& light, int slot);
void agEnableDeviceLight(int slot, bool on);
