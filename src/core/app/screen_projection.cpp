#include "core/app/screen_projection.h"

#include "core/app/kr_frame.h"
#include "physics/scene/frames.h"

Vec3 ProjectToScreen(const Vec3& point) {
    const KrFrame* frame = GetKrFrame();
    if (!frame || !frame->GetDevice()) return {};

    Vec3 inView, projected;
    TransformCoord(inView, PhysToRenderPosition(point), agGetViewMatrix());
    TransformCoord(projected, inView, agState().projection);
    const auto [width, height] = frame->GetClientSize();
    return {(projected.x + 1.0f) * static_cast<float>(width) * 0.5f,
            (0.5f - projected.y * 0.5f) * static_cast<float>(height), inView.z};
}
