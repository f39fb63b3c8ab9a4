#include "game/camera/wq_effect.h"

#include <algorithm>
#include <utility>

#include "core/app/kr_frame.h"
#include "physics/scene/elements/light_element.h"
#include "physics/scene/elements/simplex_element.h"
#include "physics/scene/loading/media_path.h"
#include "physics/scene/loading/zws_loader.h"
#include "physics/scene/scene.h"
#include "renderer/core/renderer_state.h"
#include "renderer/objects/light.h"
#include "renderer/objects/model_instance.h"
#include "renderer/particles/emitter.h"

namespace {

/// The setting's highest level, as the device was made. Every device here draws the high-range picture that this
/// level asks for, so at this level light beyond white reaches the screen.
bool IsHighQuality() {
    return GetKrFrame() && GetKrFrame()->IsHighQuality();
}

/// Particles are lit as if from -z: brightest for a camera that looks along +z.
float Shade() {
    const float brightest = IsHighQuality() ? 1.0f : 0.9f;
    const float facing = std::max(agGetViewMatrix()[2][2], 0.0f);
    return std::min(0.5f + brightest * facing, brightest);
}

/// Without a high-range picture a brighter flash only washes everything out.
Vec3 DisplayableColour(const Vec3& colour) {
    constexpr float kBrightest = 2.0f;
    const float largest = std::max({colour.x, colour.y, colour.z});
    return largest > kBrightest && !IsHighQuality() ? colour * (kBrightest / largest) : colour;
}

void Shine(const LightElement& light, bool on) {
    light.GetLight()->kind = on ? AgLightKind::Point : AgLightKind::None;
}

}  // namespace

void wqEffect::Load(Scene& scene) {
    scene_ = &scene;
    templates_ = {};

    const int first = scene.EffectTemplates().Count();
    const std::optional<Bytes> file = MediaPath().LoadFile("effects.zws");
    if (file && ZwsLoader::Load(scene, *file)) {
        for (int i = 0; i < std::ssize(templates_); ++i) templates_[i] = scene.EffectTemplates().At(first + i);
    }

    LightElement& light = scene.Container().AddLight({LightType::Point, {0.0f, 0.0f, 10.0f}, 20.0f});
    light.SetPosition({0.0f, 4.0f, 0.0f});
    Shine(light, false);
    light_ = &light;
}

EffectInstance* wqEffect::Spawn(EffectKind kind, const Vec3& position, float scale, bool shaded) {
    const SfxElement* const sfx = kind < EffectKind::Unused ? templates_[static_cast<int>(kind)] : nullptr;
    if (!sfx) return nullptr;

    EffectInstance& effect = scene_->Effects().Spawn(*sfx);
    effect.SetPosition(position);
    if (const AgModel* const model = effect.GetSimplex() ? effect.GetSimplex()->GetModel() : nullptr) {
        const float shade = shaded ? Shade() : 1.0f;
        for (Emitter* emitter : model->emitters) {
            emitter->scaleFactor = scale;
            emitter->multipliers.colour = {shade, shade, shade, 1.0f};
        }
    }
    return &effect;
}

void wqEffect::StartFlash(const Vec3& position, const Vec3& colour, float range, float duration, FlashMode mode) {
    if (!light_) return;
    flash_ = {.active = true,
              .holdFullColour = mode != FlashMode::FadeAtOnce,
              .duration = duration,
              .colour = DisplayableColour(colour)};
    light_->SetPosition(position);
    light_->GetLight()->range = range;
    light_->GetLight()->colour = flash_.colour;
    Shine(*light_.Get(), true);
}

void wqEffect::Fade(float dt) {
    if (!flash_.active || !light_) return;
    if (!std::exchange(flash_.holdFullColour, false) && flash_.duration > 0.0f) {
        light_->GetLight()->colour = flash_.colour * (1.0f - flash_.elapsed / flash_.duration);
    }
    flash_.elapsed += dt;
    flash_.active = flash_.elapsed < flash_.duration;
    Shine(*light_.Get(), flash_.active);
}
