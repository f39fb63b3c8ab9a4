#include "ui2d/screens/lighting_settings.h"

#include "core/app/kr_frame.h"
#include "core/util/config_file.h"
#include "core/util/format.h"
#include "renderer/draw/pass_state.h"

namespace {

constexpr std::string_view kSkyWeightKey = "LIGHT_IMAGE_POWER";

float ParseFloat(std::string_view text) {
    return static_cast<float>(LeadingDouble(text));
}

/// A float of the lighting values, at the end of a path of members.
template <auto... Path>
constexpr LightingSetting Number(std::string_view key, const char* label) {
    return {key, label, [](KrFrame& frame) { return std::optional((frame.lighting.*....*Path)); },
            [](KrFrame& frame, std::string_view text) {
                (frame.lighting.*....*Path) = ParseFloat(text);
                return true;
            }};
}

/// An enumeration of the shadow's, from 0 to `Last`.
template <auto Member, auto Last>
constexpr LightingSetting Choice(std::string_view key, const char* label) {
    return {key, label, [](KrFrame& frame) { return std::optional(static_cast<float>(frame.lighting.shadow.*Member)); },
            [](KrFrame& frame, std::string_view text) {
                const decltype(Last) choice{LeadingInt(text)};
                if (choice >= decltype(Last){} && choice <= Last) frame.lighting.shadow.*Member = choice;
                return true;
            }};
}

std::optional<float> GetKeyValue(KrFrame& frame) {
    const HdrPipeline* hdr = frame.postProcess.Hdr();
    return hdr ? std::optional(hdr->middleGray) : std::nullopt;
}

bool SetKeyValue(KrFrame& frame, std::string_view text) {
    frame.postProcess.SetKeyValue(ParseFloat(text));
    return true;
}

std::optional<float> GetSkyWeight(KrFrame& frame) {
    return frame.IsSkyLoaded() ? std::optional(agGetSkyMapWeight(kSkySlot)) : std::nullopt;
}

bool SetSkyWeight(KrFrame& frame, std::string_view text) {
    const float weight = ParseFloat(text);
    const bool accepted = frame.IsSkyLoaded() && weight >= 0 && weight <= 1;
    if (accepted) agSetSkyMapWeight(kSkySlot, weight);
    return accepted;
}

constexpr auto kShadow = &LightingValues::shadow;
constexpr auto kLight = &ShadowParams::lightVector;
constexpr auto kPosition = &ShadowParams::position;

const LightingSetting kSettings[] = {
    {"HDR_KEYVALUE", "HDR KeyValue", GetKeyValue, SetKeyValue},
    {kSkyWeightKey, "LightImagePower", GetSkyWeight, SetSkyWeight},
    Number<&LightingValues::shadowAmbient>("SHADOW_AMBIENT", "m_fShadowAmbient"),
    Choice<&ShadowParams::dropType, ShadowDropType::Point>("DROP_TYPE", "m_PEshadowmapParam.m_drop_type"),
    Number<kShadow, &ShadowParams::backDistance>("BACK_DISTANCE", "m_PEshadowmapParam.m_f_back_distance"),
    Number<kShadow, &ShadowParams::regionSize>("TOTAL_AMBIENT", "m_PEshadowmapParam.m_f_total_distance"),
    Choice<&ShadowParams::rangeType, ShadowRangeType::LevelAheadOfCamera>("RANGE_TYPE",
                                                                          "m_PEshadowmapParam.m_range_type"),
    Number<kShadow, kLight, &Vec3::x>("D_POSITION[0]", "m_PEshadowmapParam.m_v_direction_or_position[0]"),
    Number<kShadow, kLight, &Vec3::y>("D_POSITION[1]", "m_PEshadowmapParam.m_v_direction_or_position[1]"),
    Number<kShadow, kLight, &Vec3::z>("D_POSITION[2]", "m_PEshadowmapParam.m_v_direction_or_position[2]"),
    Number<kShadow, kPosition, &Vec3::x>("POSITION[0]", "m_PEshadowmapParam.m_v_position[0]"),
    Number<kShadow, kPosition, &Vec3::y>("POSITION[1]", "m_PEshadowmapParam.m_v_position[1]"),
    Number<kShadow, kPosition, &Vec3::z>("POSITION[2]", "m_PEshadowmapParam.m_v_position[2]"),
};

}  // namespace

std::string LightingSetting::Text(KrFrame& frame) const {
    const std::optional<float> value = get(frame);
    return value ? Format("%.10g", *value) : "";
}

void LightingSetting::Apply(KrFrame& frame, std::string_view text) const {
    // The key value's box is empty while there is no pipeline; stored, that would read as 0 and black out the picture.
    if (text.empty() && !get(frame)) return;
    if (set(frame, text)) WriteConfigString(key, text);
}

std::span<const LightingSetting> LightingSettings() {
    return kSettings;
}

void LoadLightingSettings(KrFrame& frame) {
    for (const LightingSetting& setting : kSettings) {
        const std::optional<std::string> text = ReadConfigString(setting.key);
        if (!text) continue;
        // The file, unlike the dialog, may not give the sky's weight either of its bounds.
        if (setting.key == kSkyWeightKey && (ParseFloat(*text) == 0 || ParseFloat(*text) == 1)) continue;
        setting.set(frame, *text);
    }
}
