#include "renderer/objects/light.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "renderer/draw/pass_state.h"
#include "renderer/objects/node.h"

namespace {

constexpr int kSlotsAlwaysDisabled = 4;

/// A light as it arrives at an object.
struct Candidate {
    const AgLight* light;
    float strength;
    Vec3 direction;
    Vec3 colour;
};

std::optional<Candidate> Arriving(const AgLight& light, const Vec3& position, float radius) {
    if (light.kind == AgLightKind::Directional) {
        const Vec3 travel = light.node ? TransformDirection(light.direction, light.node->world) : light.direction;
        return Candidate{&light, agLightStrength(light), -travel, light.colour};
    }
    if (light.kind != AgLightKind::Point || !light.node) return std::nullopt;

    const Vec3 toLight = light.node->WorldPosition() - position;
    const float distance = Length(toLight);
    if (distance - radius >= light.range) return std::nullopt;
    const float share = (light.range - distance) / light.range;
    return Candidate{&light, agLightStrength(light) * share, Normalized(toLight), light.colour * share};
}

void DisableSlots(int count) {
    for (int slot = 0; slot < std::min(count, gfx::kLightCount); ++slot) agEnableDeviceLight(slot, false);
}

AgLightSlot* Slot(int index) {
    return index >= 0 && index < gfx::kLightCount ? &agPassState().lightSlots[index] : nullptr;
}

}  // namespace

void agSelectLights(AgLightSelection& selection, const Vec3& position, float radius) {
    std::vector<Candidate> candidates;
    for (const AgLight* light : agGetLightList()) {
        const std::optional<Candidate> candidate = Arriving(*light, position, radius);
        if (candidate && candidate->strength > 0) candidates.push_back(*candidate);
    }
    std::ranges::stable_sort(candidates, std::greater{}, &Candidate::strength);

    DisableSlots(std::max(kSlotsAlwaysDisabled, static_cast<int>(agGetLightList().size())));
    for (int slot = 0; slot < AgLightSelection::kMaxLights && slot < std::ssize(candidates); ++slot) {
        agSetDeviceLight(*candidates[slot].light, slot);
        selection.directions[slot] = candidates[slot].direction;
        selection.colours[slot] = candidates[slot].colour;
    }
}

void agDisableLights() {
    DisableSlots(kSlotsAlwaysDisabled);
}

float agLightStrength(const AgLight& light) {
    return light.colour.x + light.colour.y + light.colour.z;
}

void agEvaluateModelLight(AgLight& light, AgLightRecord& record, AgEnvelopes curves, float time) {
    light.colour = agEvalCurveValue(record.intensity, curves, time) * agEvalCurveVec3(record.colour, curves, time);
    light.range = agEvalCurveValue(record.range, curves, time);
    light.parameter = record.parameter;
}

void agSetDeviceLight(const AgLight& light, int slot) {
    if (AgLightSlot* lightSlot = Slot(slot)) agSetLightSlot(*lightSlot, light);
}

void agEnableDeviceLight(int slot, bool on) {
    if (AgLightSlot* lightSlot = Slot(slot)) agEnableLightSlot(*lightSlot, on);
}
