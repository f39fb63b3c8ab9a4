#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/util/math.h"

/// The looks that a lens can give to bright spots. Angles are in radians.

struct StarLine {
    int passes = 0;          ///< Each reaches eight times as far as the one before.
    float sampleLength = 0;  ///< Texels between the samples of the first pass.
    float attenuation = 0;   ///< The base of the fall-off along the line.
    float lineAngle = 0;
};

/// The streaks of one star shape.
struct StarDef {
    std::string name;
    std::vector<StarLine> lines;
    float inclination = 0;
    bool rotates = false;

    /// Equal lines, evenly spread.
    static StarDef Build(std::string name, int lineCount, int passes, float sampleLength, float attenuation,
                         float inclination, bool rotates);
    /// Eight lines, alternately long and short.
    static StarDef BuildSunnyCross(std::string name, float sampleLength, float oddAttenuation, float evenAttenuation,
                                   float inclination);
};

enum class StarType { Disable, Cross, CrossFilter, SnowCross, Vertical, SunnyCross };

struct GlareDef {
    std::string name;
    float glareLevel = 0;  ///< The levels are switches: at 0 or below, no bloom and no streaks;
    float bloomLevel = 0;  ///< no bloom;
    float starLevel = 0;   ///< no streaks.
    StarDef star;
    float starInclination = 0;      ///< Added to the star's own.
    float chromaticAberration = 0;  ///< How strongly the streaks fringe into colours, 0 to 1.5.

    static GlareDef Build(std::string name, float glareLevel, float bloomLevel, float starLevel, StarType star,
                          float starInclination, float chromaticAberration);
};

enum class GlareType {
    Disable,
    Camera,
    NaturalBloom,
    CheapLensCamera,
    CrossScreenFilter,
    SpectralCrossFilter,
    SnowCrossFilter,
    SpectralSnowCross,
    SunnyCrossFilter,
    SpectralSunnyCross,
    VerticalSlits,
    HorizontalSlits,
};

/// The tables are built at their first use.
const StarDef& GetStarDef(StarType type);
const GlareDef& GetGlareDef(GlareType type);

inline constexpr int kStreakSampleCount = 8;

/// The colour that each sample of a streak tends towards as the aberration grows.
std::span<const Vec4, kStreakSampleCount> ChromaticColours();
