#pragma once

#include "core/util/math.h"

enum class AgSpecialKind { Plain = 0, Depth = 1, FlatColour = 2 };

enum class AgSpecialVariant {
    None = 0,
    Projected = 1,  ///< Through `extraMatrix`: with the depth kind a shadow map, otherwise a plain texture.
    Refraction = 2,
    SphereMap = 3,
};

enum class AgSpecialCulling {
    Now = 0,  ///< Against the current view.
    None = 1,
    Earlier = 3,  ///< By this frame's last result.
};

/// Asks for one pass over a model that ignores its materials. The colour is that of the last `agSetMaterial`;
/// textures, blending and culling are as the caller set them.
struct SpecialPassDescriptor {
    AgSpecialKind kind = AgSpecialKind::Plain;
    AgSpecialVariant variant = AgSpecialVariant::None;
    AgSpecialCulling culling = AgSpecialCulling::Now;
    Mat4 extraMatrix = Mat4::Identity();  ///< From the world to a projector's or a light's clip space.

    // For receiving a shadow map.
    Vec3 lightDirection;  ///< In the world.
    float tapOffsetU = 0;
    float tapOffsetV = 0;
    float depthBias = 0;
    /// The receiver is drawn onto white without blending: it writes what the blend would have left there.
    bool ontoWhite = false;
};
