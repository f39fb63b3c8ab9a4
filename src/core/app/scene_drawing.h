#pragma once

#include <vector>

#include "core/app/kr_frame.h"

class Scene;

/// The models that take part in the shadow pass; at most 512 of each kind.
struct ShadowLists {
    std::vector<AgModel*> receivers;
    std::vector<AgModel*> casters;
};

/// With a depth map every model is both. A silhouette would darken its own model, so without one the ground, told by
/// its name, only receives and the rest only casts.
ShadowLists CollectShadowLists(const Scene& scene, bool depthMap);

/// Draws the scene's objects, shades them, and then draws those that are exempt from shadows. Also sets the ambient
/// light and the fog, which hold from there on.
void DrawScene(const Scene& scene, const PostProcess& postProcess, const LightingValues& lighting);
