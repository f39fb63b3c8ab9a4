#pragma once

#include "renderer/model/model_image.h"

struct AgModel;
struct AgNode;

/// A source of particles in a model instance.
struct Emitter {
    Emitter(AgEmitterRecord& record, AgModel& owner) : definition(&record), instance(&owner) {}

    /// Where its particles stay, in the node's space.
    AgBounds Bounds() const {
        return {definition->shapeVectors[AgEmitterRecord::kBoundsMin].Xyz(),
                definition->shapeVectors[AgEmitterRecord::kBoundsMax].Xyz()};
    }

    AgEmitterRecord* definition;
    AgModel* instance;
    AgNode* node = nullptr;
};

/// Samples the definition, then spawns, moves, draws and ages the particles for one frame.
void agStepEmitter(Emitter& emitter);
