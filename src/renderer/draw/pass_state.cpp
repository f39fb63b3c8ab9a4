#include "renderer/draw/pass_state.h"

#include "renderer/core/renderer_state.h"
#include "renderer/draw/lookup_textures.h"
#include "renderer/shaders/shader_set.h"

namespace {

AgSkyMap* FindSkyMap(int slot) {
    return slot >= 0 && slot < kSkyMapCount ? &agPassState().skyMaps[slot] : nullptr;
}

}  // namespace

AgPassState& agPassState() {
    static AgPassState state;
    return state;
}

void agInitPassState() {
    AgPassState& state = agPassState();
    agSetEnvReflection(true);
    agSetHdrMode(true);
    for (int i = 0; i < gfx::kLightCount; ++i) agInitLightSlot(state.lightSlots[i], i);
    for (AgSkyMap& skyMap : state.skyMaps) agClearSkyMapSlot(skyMap);
    agClearLookupTextures();
    agClearShaderSet();
}

void agCreatePassStateObjects() {
    agCreateLookupTextures();
    for (AgSkyMap& skyMap : agPassState().skyMaps) agCreateSkyMapCubes(skyMap);
}

bool agRestorePassState() {
    return agBuildShaderSet();
}

void agInvalidatePassState() {
    agReleaseShaderSet();
}

void agDeletePassStateObjects() {
    agReleaseLookupTextures();
    for (AgSkyMap& skyMap : agPassState().skyMaps) agReleaseSkyMapCubes(skyMap);
}

void agSetEnvReflection(bool on) {
    agPassState().envReflection = on;
}

void agSetHdrMode(bool on) {
    agPassState().hdrMode = on;
    agSetSkyCubeFormat(on);
}

void agSetSkyMap(int slot, AgSkyImage cube, AgSkyImage diffuse) {
    AgSkyMap* skyMap = FindSkyMap(slot);
    if (!skyMap) return;
    agReleaseSkyMapCubes(*skyMap);
    agInitSkyMapSlot(*skyMap, std::move(cube), std::move(diffuse));
    if (agDevice()) agCreateSkyMapCubes(*skyMap);
}

void agSetSkyMapWeight(int slot, float weight) {
    if (AgSkyMap* skyMap = FindSkyMap(slot)) skyMap->weight = weight;
}

float agGetSkyMapWeight(int slot) {
    const AgSkyMap* skyMap = FindSkyMap(slot);
    return skyMap ? skyMap->weight : 0;
}

void agSetSkyMapEnabled(int slot, bool enabled) {
    if (AgSkyMap* skyMap = FindSkyMap(slot)) skyMap->enabled = enabled;
}
