#include "ui2d/ags/ags_data.h"

#include <algorithm>
#include <new>

#include "ui2d/ags/ags_reader.h"
#include "ui2d/ags/ags_validation.h"

bool AgsData::Load(ByteSpan image) {
    try {
        file_ = ReadAgsFile(image);
    } catch (const std::bad_alloc&) {
        file_.reset();
    }
    if (file_ && !IsPlayable(*file_)) file_.reset();
    return file_.has_value();
}

const AgsAnimation* AgsData::GetAnimation(int number) const {
    if (!file_ || number < 0 || number >= std::ssize(file_->animations)) return nullptr;
    return &file_->animations[number];
}

const char* AgsData::GetAnimationName(int number) const {
    const AgsAnimation* animation = GetAnimation(number);
    return animation && animation->name ? animation->name->c_str() : nullptr;
}

int AgsData::GetAnimationLastFrame(int number) const {
    const AgsAnimation* animation = GetAnimation(number);
    return animation ? static_cast<int>(std::int64_t{animation->frameCount} - 1) : 0;
}
