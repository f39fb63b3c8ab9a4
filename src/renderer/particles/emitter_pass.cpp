#include "renderer/core/renderer_state.h"
#include "renderer/objects/model_instance.h"
#include "renderer/particles/emitter.h"

void agUpdateAllInstances() {
    agState().particleCount = 0;
    for (const AgModel* model : agRenderLists().instances) {
        if (gfx::Device* device = agDevice()) device->State().world = Mat4::Identity();
        for (auto emitter = model->emitters.rbegin(); emitter != model->emitters.rend(); ++emitter) {
            agStepEmitter(**emitter);
        }
    }
}
