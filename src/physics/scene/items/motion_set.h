#pragma once

#include <memory>

#include "core/util/byte_reader.h"
#include "physics/scene/items/item_list.h"
#include "physics/scene/items/scene_item.h"

struct AgModelImage;

/// Motions and models play at this many frames for each second of simulated time.
inline constexpr float kFramesPerSecond = 30.0f;

/// An animation that can play on any model whose nodes have the same names.
class Motion final : public SceneItem {
public:
    explicit Motion(ByteSpan image);

    /// Null if the image was no motion.
    const std::shared_ptr<AgModelImage>& GetData() const { return data_; }
    /// The frame above which a loop jumps back: `loopEnd`, or without one the motion's last frame.
    float GetEndFrame() const;

    /// In frames.
    float loopStart = 0.0f;
    float loopEnd = 0.0f;
    bool loop = true;

private:
    std::shared_ptr<AgModelImage> data_;
};

/// The motions among which a simplex chooses by index.
class MotionSet final : public SceneItem, public ItemList<Motion> {
public:
    Motion& CreateMotion(ByteSpan image, float loopStart, float loopEnd);
};

class MotionSetList final : public ItemList<MotionSet> {
public:
    MotionSet& CreateMotionSet();
};
