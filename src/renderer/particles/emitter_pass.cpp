#include <algorithm>

#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"
#include "renderer/objects/node.h"
#include "renderer/particles/particle_steps.h"

void agUpdateAllInstances() {
    agState().particleCount = 0;
    for (const AgModel* model : agRenderLists().instances) {
        if (gfx::Device* device = agDevice()) device->State().world = Mat4::Identity();
        for (auto emitter = model->emitters.rbegin(); emitter != model->emitters.rend(); ++emitter) {
            agStepEmitter(**emitter);
        }
    }
}

void agStepEmitter(Emitter& emitter) {
    constexpr float kLongestFrame = 4.0f;  // In sixtieths of a second, like the frame factor.
    agSampleEmitter(emitter);
    agUpdateEmitter(emitter, std::min(agGetFrameFactor(), kLongestFrame) * 0.5f);
}

void agUpdateEmitter(Emitter& emitter, float dt) {
    if (!emitter.node) return;
    const bool seen = emitter.instance->drawFlags == 0 && !agEmitterCulled(emitter);
    if (seen) agSpawnParticles(emitter, dt);
    agMoveParticles(emitter, dt);
    if (seen) agDrawEmitterParticles(emitter);
    agAgeParticles(emitter, dt);
}

bool agEmitterCulled(const Emitter& emitter) {
    const AgBounds bounds = emitter.Bounds();
    return agBoundsOutsideView({bounds.min + emitter.offset, bounds.max + emitter.offset}, emitter.node->world);
}
