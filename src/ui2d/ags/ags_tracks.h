#pragma once

#include <functional>

#include "ui2d/ags/ags_format.h"
#include "ui2d/ags/ags_timeline.h"

// Tracks turn a time into one kind of value of a layer. Each starts with the layer's base value, and
// SetTime says whether the value may have changed. A track without segments costs nothing per frame.

/// The matrix that scales, then turns about x, y and z, then moves.
Mat4 AgsComposeTransform(const Vec3& scale, const Vec3& rotation, const Vec3& position);

/// Position, rotation and scale. Outside its segments a channel carries on along its first one.
class AgsTransformTrack {
public:
    AgsTransformTrack(const AgsAnimation& animation, const AgsLayer& layer);

    bool IsAnimated() const { return !(position_.IsEmpty() && rotation_.IsEmpty() && scale_.IsEmpty()); }
    bool SetTime(float time);
    const Mat4& GetValue() const { return matrix_; }

private:
    void Compose(AgsPoint scale, const Vec3& rotation, AgsPoint position);

    const AgsAnimation* animation_;
    AgsTimeline<AgsSegment> position_, rotation_, scale_;
    AgsPoint basePosition_, baseScale_;
    Vec3 baseRotation_;
    std::optional<float> time_;
    Mat4 matrix_;
};

/// Holds its value outside its segments, and outside the frames of the track record.
class AgsColourTrack {
public:
    AgsColourTrack(const AgsAnimation& animation, const AgsLayer& layer);

    bool IsAnimated() const { return !segments_.IsEmpty(); }
    bool SetTime(float time);
    const gfx::Color& GetValue() const { return value_; }

private:
    const AgsAnimation* animation_;
    const AgsTrack* track_;
    AgsTimeline<AgsSegment> segments_;
    gfx::Color value_;
};

/// The point of the layer that its transform places. Holds its value as a colour track does.
class AgsPivotTrack {
public:
    AgsPivotTrack(const AgsAnimation& animation, const AgsLayer& layer);

    bool IsAnimated() const { return !segments_.IsEmpty(); }
    bool SetTime(float time);
    AgsPoint GetValue() const { return value_; }

private:
    const AgsAnimation* animation_;
    const AgsTrack* track_;
    AgsTimeline<AgsSegment> segments_;
    AgsPoint value_;
};

/// Which image a layer shows, and which part of it. Keeps the last frame where there is none.
class AgsFrameTrack {
public:
    AgsFrameTrack(const AgsAnimation& animation, const AgsLayer& layer);

    bool SetTime(float time);

    /// Null for a layer without frames.
    const AgsFrame* GetFrame() const { return frame_; }
    /// The shown rectangle, in texels of the frame's image.
    AgsPoint GetTexelMin() const { return texelMin_; }
    AgsPoint GetTexelMax() const { return texelMax_; }

private:
    void UpdateTexels(float time);
    AgsPoint CornerAt(const AgsCorner& corner, float time) const;

    const AgsAnimation* animation_;
    AgsFrameRange range_;
    AgsTimeline<AgsFrame> frames_;
    const AgsFrame* frame_ = nullptr;
    AgsPoint texelMin_, texelMax_;
};

/// A number that follows the layer's events; 0 between them.
class AgsEventTrack {
public:
    /// Says whether the step from the previous value to the new one counts as a change.
    using CompareRoutine = std::function<bool(std::uint32_t previous, std::uint32_t value)>;
    using ChangeRoutine = std::function<void(std::uint32_t value)>;

    explicit AgsEventTrack(const AgsLayer& layer) : events_(layer.events) {}

    void SetRoutines(ChangeRoutine onChange, CompareRoutine compare = nullptr);
    /// Calls the change routine when the value has changed.
    void SetTime(float time);

    std::uint32_t GetValue() const { return value_; }
    std::uint32_t GetPreviousValue() const { return previousValue_; }
    float GetPreviousTime() const { return previousTime_; }

private:
    AgsTimeline<AgsEvent> events_;
    float time_ = 0, previousTime_ = 0;
    std::uint32_t value_ = 0, previousValue_ = 0;
    CompareRoutine compare_;
    ChangeRoutine onChange_;
};
