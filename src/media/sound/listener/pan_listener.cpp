#include "media/sound/listener/pan_listener.h"

#include <utility>

void UvsoundPanListener::Commit() {
    const std::lock_guard lock(mutex_);
    if (!std::exchange(dirty_, false)) return;

    const Vec3 z = front_;
    const Vec3 x = Normalized(Cross(top_, z));
    const Vec3 y = Normalized(Cross(z, x));
    view_ = {{{x.x, y.x, z.x, 0},
              {x.y, y.y, z.y, 0},
              {x.z, y.z, z.z, 0},
              {-Dot(x, position_), -Dot(y, position_), -Dot(z, position_), 1}}};
}

UvsoundListener::Heard UvsoundPanListener::Transform(const Vec4& source) {
    Commit();
    const std::lock_guard lock(mutex_);
    const Vec3 position = TransformPoint(source.Xyz(), view_);
    const float distance = Length(position);
    if (distance <= range_.minimum) return {position, 1};
    if (distance < range_.maximum)
        return {position, 1 - (distance - range_.minimum) / (range_.maximum - range_.minimum)};
    return {position, 0};
}

bool UvsoundPanListener::SetViewMatrix(const Mat4& view) {
    const std::lock_guard lock(mutex_);
    view_ = view;
    dirty_ = false;
    return true;
}
