#pragma once

#include <mutex>

#include "core/util/math.h"
#include "platform/audio/spatial.h"

/// The ear of positional sounds. Its setters only store; `Commit`, run by the tick, puts their values to work.
class UvsoundListener {
public:
    /// A source as the listener hears it.
    struct Heard {
        Vec3 position;  ///< x to the right, y up, z ahead.
        float gain = 0;
    };

    virtual ~UvsoundListener() = default;

    void SetDistanceRange(const audio::DistanceRange& range);
    audio::DistanceRange GetDistanceRange() const;
    void SetPosition(const Vec4& position);
    void SetOrientation(const Vec4& front, const Vec4& top);

    virtual void Commit() = 0;
    /// For voices that pan themselves; a listener that leaves placing to the mixer gives no gain.
    virtual Heard Transform(const Vec4& source) { return {source.Xyz(), 0}; }
    virtual bool SetViewMatrix(const Mat4& /*view*/) { return false; }

protected:
    static constexpr float kFarAway = 100000;

    explicit UvsoundListener(const audio::DistanceRange& range) : range_(range) {}

    /// Guards all members, those of derived classes too: the game's thread writes what the ticks read.
    mutable std::mutex mutex_;
    audio::DistanceRange range_;
    Vec3 position_;
    Vec3 front_{0, 0, 1};
    Vec3 top_{0, 1, 0};
    bool dirty_ = true;
};

inline audio::Vector ToMixerVector(const Vec3& v) {
    return {v.x, v.y, v.z};
}
