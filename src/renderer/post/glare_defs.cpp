#include "renderer/post/glare_defs.h"

#include "core/util/geometry.h"

namespace {

constexpr int kLinePasses = 3;

constexpr float Degrees(float degrees) {
    return degrees * kPi / 180;
}

std::vector<StarDef> InitStarDefs() {
    return {
        StarDef::Build("Disable", 0, 0, 0, 0, 0, false),
        StarDef::Build("Cross", 4, kLinePasses, 1, 0.85f, 0, true),
        StarDef::Build("CrossFilter", 4, kLinePasses, 1, 0.95f, 0, true),
        StarDef::Build("snowCross", 6, kLinePasses, 1, 0.96f, Degrees(20), true),
        StarDef::Build("Vertical", 2, kLinePasses, 1, 0.96f, 0, false),
        StarDef::BuildSunnyCross("SunnyCross", 1, 0.88f, 0.95f, 0),
    };
}

std::vector<GlareDef> InitGlareDefs() {
    using enum StarType;
    return {
        GlareDef::Build("Disable", 0, 0, 0, Disable, 0, 0.5f),
        GlareDef::Build("Camera", 1.5f, 1.2f, 1, Cross, 0, 0.5f),
        GlareDef::Build("Natural Bloom", 1.5f, 1.2f, 0, Disable, 0, 0),
        GlareDef::Build("Cheap Lens Camera", 1.25f, 2, 2, Cross, 0, 0.5f),
        GlareDef::Build("Cross Screen Filter", 1, 2, 1.5f, CrossFilter, Degrees(25), 0.5f),
        GlareDef::Build("Spectral Cross Filter", 1, 2, 1.8f, CrossFilter, Degrees(70), 1.5f),
        GlareDef::Build("Snow Cross Filter", 1, 2, 1.5f, SnowCross, Degrees(10), 0.5f),
        GlareDef::Build("Spectral Snow Cross", 1, 2, 1.8f, SnowCross, Degrees(40), 1.5f),
        GlareDef::Build("Sunny Cross Filter", 1, 2, 1.5f, SunnyCross, 0, 0.5f),
        GlareDef::Build("Spectral Sunny Cross", 1, 2, 1.8f, SunnyCross, Degrees(45), 1.5f),
        GlareDef::Build("Cine Camera Vertical Slits", 1, 2, 1, Vertical, Degrees(90), 0.5f),
        GlareDef::Build("Cine Camera Horizontal Slits", 1, 2, 1, Vertical, 0, 0.5f),
    };
}

}  // namespace

StarDef StarDef::Build(std::string name, int lineCount, int passes, float sampleLength, float attenuation,
                       float inclination, bool rotates) {
    StarDef star{std::move(name), {}, inclination, rotates};
    for (int i = 0; i < lineCount; ++i) {
        star.lines.push_back({passes, sampleLength, attenuation, Degrees(i * 360.0f / lineCount)});
    }
    return star;
}

StarDef StarDef::BuildSunnyCross(std::string name, float sampleLength, float oddAttenuation, float evenAttenuation,
                                 float inclination) {
    StarDef star = Build(std::move(name), 8, kLinePasses, sampleLength, evenAttenuation, inclination, false);
    for (std::size_t i = 1; i < star.lines.size(); i += 2) star.lines[i].attenuation = oddAttenuation;
    return star;
}

GlareDef GlareDef::Build(std::string name, float glareLevel, float bloomLevel, float starLevel, StarType star,
                         float starInclination, float chromaticAberration) {
    return {std::move(name), glareLevel, bloomLevel, starLevel, GetStarDef(star), starInclination, chromaticAberration};
}

const StarDef& GetStarDef(StarType type) {
    static const std::vector<StarDef> kStars = InitStarDefs();
    return kStars.at(static_cast<std::size_t>(type));
}

const GlareDef& GetGlareDef(GlareType type) {
    static const std::vector<GlareDef> kGlares = InitGlareDefs();
    return kGlares.at(static_cast<std::size_t>(type));
}

std::span<const Vec4, kStreakSampleCount> ChromaticColours() {
    static constexpr Vec4 kColours[] = {{0.5f, 0.5f, 0.5f, 0}, {0.8f, 0.3f, 0.3f, 0}, {1.0f, 0.2f, 0.2f, 0},
                                        {0.5f, 0.2f, 0.6f, 0}, {0.2f, 0.2f, 1.0f, 0}, {0.2f, 0.3f, 0.7f, 0},
                                        {0.2f, 0.6f, 0.2f, 0}, {0.3f, 0.5f, 0.3f, 0}};
    return kColours;
}
