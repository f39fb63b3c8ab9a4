#include "physics/scene/items/motion_set.h"

#include "renderer/model/model_image.h"

Motion::Motion(ByteSpan image) : data_(agLoadMeshData(image)) {}

float Motion::GetEndFrame() const {
    if (loopEnd > 0.0f) return loopEnd;
    return data_ ? data_->frameCount : 0.0f;
}

Motion& MotionSet::CreateMotion(ByteSpan image, float loopStart, float loopEnd) {
    Motion& motion = AppendNew(std::make_unique<Motion>(image), "motion");
    motion.loopStart = loopStart;
    motion.loopEnd = loopEnd;
    return motion;
}

MotionSet& MotionSetList::CreateMotionSet() {
    return AppendNew(std::make_unique<MotionSet>(), "motionset");
}
