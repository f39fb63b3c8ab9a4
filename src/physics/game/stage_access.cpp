#include "physics/game/stage_access.h"

#include "core/app/zyn_kr_frame.h"

Scene* FindStageScene() {
    const zframe::ZynKrFrame* const frame = GetZynKrFrame();
    return frame ? frame->GetScene() : nullptr;
}

wqEffect* FindStageEffects() {
    const zframe::ZynKrFrame* const frame = GetZynKrFrame();
    return frame ? frame->GetEffects() : nullptr;
}

PostEffect* FindPostEffect() {
    const KrFrame* const frame = GetKrFrame();
    return frame ? frame->GetPostEffect() : nullptr;
}
