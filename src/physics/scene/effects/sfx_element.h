#pragma once

#include <cstdint>

#include "physics/scene/items/item_list.h"
#include "physics/scene/items/scene_item.h"

class MeshElement;
class SeElement;

/// The template of a visual effect: a model to play once, a sound, or both.
class SfxElement final : public SceneItem {
public:
    MeshElement* mesh = nullptr;
    SeElement* se = nullptr;
    std::uint32_t soundNumber = 0;
    /// Scales the volume of hit effects.
    float level = 1.0f;
};

class SfxList final : public ItemList<SfxElement> {
public:
    SfxElement& CreateSfx() { return AppendNew(std::make_unique<SfxElement>(), "sfx"); }
};
