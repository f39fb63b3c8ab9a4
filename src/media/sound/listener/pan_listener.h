#pragma once

#include "media/sound/listener/listener.h"

/// Keeps a view matrix of its own, for voices that pan themselves. The gain falls linearly over the distance range.
class UvsoundPanListener final : public UvsoundListener {
public:
    UvsoundPanListener() : UvsoundListener({kFarAway, kFarAway}) {}

    void Commit() override;
    Heard Transform(const Vec4& source) override;
    /// Holds until the next setter is called.
    bool SetViewMatrix(const Mat4& view) override;

private:
    Mat4 view_ = Mat4::Identity();
};
