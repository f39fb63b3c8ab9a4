#include "game/world/step_time.h"

#include "core/app/zyn_kr_frame.h"
#include "core/util/random.h"

double StepTimeNow() {
    const zframe::ZynKrFrame* frame = GetZynKrFrame();
    return frame != nullptr ? frame->GetStepTime() : 0.0;
}

int DrawOfThisStep() {
    return GetRandomFromTable(static_cast<int>(StepTimeNow() * 100.0));
}
