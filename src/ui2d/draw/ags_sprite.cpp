#include "ui2d/draw/ags_sprite.h"

#include "ui2d/draw/sprite_queue.h"
#include "ui2d/draw/yat_cags.h"

namespace {

constexpr float kAgsDepth = 0.0001f;

void Play(yatAgsSlot& slot, int animationNumber) {
    if (slot.agsData) slot.instance = yatCAGS::CreateInstance(*slot.agsData, slot.imageHandle, animationNumber);
}

}  // namespace

yatSpritePtr yatMakeAgsSprite(std::string_view agsName, int slotCount, int layer) {
    if (slotCount != 0 && slotCount != 1) return nullptr;
    yatSpritePtr sprite = yatNewSprite(yatPrimitive::AgsInstance, yatPreset::Ags, layer, slotCount);
    if (sprite && sprite->ags && gpYatCAGS) {
        sprite->ags->agsData = gpYatCAGS->LoadAgs(agsName, sprite->ags->imageHandle);
        Play(*sprite->ags, 0);
    }
    return sprite;
}

yatSpritePtr yatCopyAgsSprite(const yatSprite* sprite, int animationNumber) {
    if (!yatRequireKind(sprite, yatPrimitive::AgsInstance)) return nullptr;
    yatSpritePtr copy = yatNewSprite(sprite->primitive, sprite->preset, sprite->layer, sprite->capacity);
    if (copy && copy->ags) {
        const yatAgsSlot& slot = *sprite->ags;
        *copy->ags = {
            .position = slot.position, .phase = slot.phase, .agsData = slot.agsData, .imageHandle = slot.imageHandle};
        Play(*copy->ags, animationNumber);
    }
    return copy;
}

yatSpritePtr yatSwitchAgsAnimation(yatSpritePtr sprite, int animationNumber) {
    return yatCopyAgsSprite(sprite.get(), animationNumber);
}

bool yatDrawSprite(yatSprite* sprite, gfx::Float2 position, bool centred, float phase) {
    if (!yatRequireKind(sprite, yatPrimitive::AgsInstance) || !sprite->ags || !yatQueue().TakeSlot(*sprite))
        return false;

    yatAgsSlot& slot = *sprite->ags;
    if (centred && slot.instance) {
        const AgsRect& covered = slot.instance->GetDrawnRect();
        position = {position.x - static_cast<float>(covered.width / 2),
                    position.y - static_cast<float>(covered.height / 2)};
    }
    slot.position = {position.x, position.y, kAgsDepth};
    slot.phase = phase;
    return true;
}

void yatDrawAgsRecord(const yatRecord& record) {
    if (!record.ags || !record.ags->instance || !gpYatCAGS) return;
    const yatAgsSlot& slot = *record.ags;
    AgsObject& instance = *slot.instance;

    yatCAGS::StepInstance(instance);
    gpYatCAGS->BeginDraw();
    instance.SetPosition(slot.position);
    if (slot.phase >= 0.0f && instance.GetLastFrame() != 0.0f) instance.SetTime(instance.GetLastFrame() * slot.phase);
    yatCAGS::DrawInstance(instance);
    gpYatCAGS->EndDraw();
}
