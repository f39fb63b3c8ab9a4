#include "media/sound/listener/listener.h"

void UvsoundListener::SetDistanceRange(const audio::DistanceRange& range) {
    const std::lock_guard lock(mutex_);
    range_ = range;
    dirty_ = true;
}

audio::DistanceRange UvsoundListener::GetDistanceRange() const {
    const std::lock_guard lock(mutex_);
    return range_;
}

void UvsoundListener::SetPosition(const Vec4& position) {
    const std::lock_guard lock(mutex_);
    position_ = position.Xyz();
    dirty_ = true;
}

void UvsoundListener::SetOrientation(const Vec4& front, const Vec4& top) {
    const std::lock_guard lock(mutex_);
    front_ = Normalized(front.Xyz());
    top_ = Normalized(top.Xyz());
    dirty_ = true;
}
