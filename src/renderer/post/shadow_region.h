#pragma once

#include <cstdint>
#include <optional>

#include "core/util/math.h"

struct AgModel;

/// The numbers are those of the setting "DROP_TYPE", where any other than 0 is a point light.
enum class ShadowDropType : std::int32_t { Directional = 0, Point = 1 };

/// The numbers are those of the setting "RANGE_TYPE"; an unknown one counts as `LevelAheadOfCamera`.
enum class ShadowRangeType : std::int32_t { AroundFirstReceiver = 0, AheadOfCamera = 1, LevelAheadOfCamera = 2 };

/// The light that casts shadows, and the part of the world that gets them.
struct ShadowParams {
    ShadowDropType dropType = ShadowDropType::Directional;
    ShadowRangeType rangeType = ShadowRangeType::LevelAheadOfCamera;
    /// The way a directional light travels, of any length, or the position of a point light.
    Vec3 lightVector{0.25f, -0.7f, 0.5f};
    Vec3 position;            ///< Of the camera.
    float regionSize = 60;    ///< The diameter of a region ahead of the camera,
    float backDistance = 15;  ///< and how far it reaches behind the camera.
};

/// The sphere that the shadow map covers.
struct ShadowRegion {
    Vec3 centre;  ///< On whole units, so that the shadows' edges do not crawl with every move of the camera.
    float radius = 0;
};

/// Places the region for the current view. Nothing when it would be empty.
std::optional<ShadowRegion> PlaceShadowRegion(const ShadowParams& params, const AgModel& firstReceiver);
