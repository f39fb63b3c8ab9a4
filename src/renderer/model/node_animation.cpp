#include "renderer/model/node_animation.h"

#include <algorithm>

#include "renderer/model/orientation.h"
#include "renderer/model/quaternion.h"

namespace {

using Channels = std::array<std::int32_t, 3>;

bool Present(std::int32_t channel) {
    return channel >= 0;
}

bool Moves(const NodeAnimation& animation) {
    const AgTrack& track = *animation.track;
    const auto moves = [&](std::int32_t channel) {
        return Present(channel) && animation.envelopes[channel].keys.size() > 1;
    };
    const auto anyMoves = [&](const Channels& channels) { return std::ranges::any_of(channels, moves); };
    if (!track.QuaternionForm()) return anyMoves(track.position) || anyMoves(track.rotation) || anyMoves(track.scale);
    return (Present(track.position[0]) && anyMoves(track.position)) || moves(track.rotation[0]) ||
           moves(track.scale[0]);
}

Vec3 EvalChannels(const Channels& channels, AgEnvelopes envelopes, float time, float absent) {
    Vec3 values;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        values[i] = Present(channels[i]) ? agEvalEnvelope(envelopes[channels[i]], time) : absent;
    }
    return values;
}

Vec3 EvalPosition(const NodeAnimation& animation, float time) {
    const Vec3 position = EvalChannels(animation.track->position, animation.envelopes, time, 0);
    return (position + animation.basePosition) * animation.positionFactor;
}

void EvalAngleForm(const NodeAnimation& animation, Mat4& local) {
    const AgTrack& track = *animation.track;
    const auto [heading, pitch, bank] = EvalChannels(track.rotation, animation.envelopes, animation.time, 0);
    const Vec3 scale = EvalChannels(track.scale, animation.envelopes, animation.time, 1);

    const Vec4 translation = std::ranges::any_of(track.position, Present)
                                 ? Vec4::From(EvalPosition(animation, animation.time), 1)
                                 : local[3];
    local = Mat4::Scaling(scale) * agBuildRotationXYZ({pitch, heading, bank});
    local[3] = translation;
}

/// Applies the scale of a group of seven envelopes before `rotation`.
Mat4 ScaledRotation(AgEnvelopes group, float time, const Mat4& rotation) {
    const auto value = [&](std::size_t i) { return agEvalEnvelope(group[i], time); };
    const Vec3 scale{value(0), value(1), value(2)};
    if (agNearlyEqual(scale.x, 1) && agNearlyEqual(scale.y, 1) && agNearlyEqual(scale.z, 1)) return rotation;

    const Vec4 q{value(3), value(4), value(5), value(6)};
    if (agNearlyEqual(q.x, 0) && agNearlyEqual(q.y, 0) && agNearlyEqual(q.z, 0) && agNearlyEqual(q.w, 1)) {
        return Mat4::Scaling(scale) * rotation;
    }
    const Mat4 axes = agQuatToMatrix(agQuatNormalize(q));
    return InverseRigid(axes) * Mat4::Scaling(scale) * axes * rotation;
}

void EvalQuaternionForm(const NodeAnimation& animation, Mat4& local) {
    const AgTrack& track = *animation.track;
    const auto time = static_cast<float>(agTruncate(animation.time));

    local = Mat4::Identity();
    if (Present(track.rotation[0])) {
        const auto quaternion = animation.envelopes.subspan(track.rotation[0]).first<AgTrack::kQuaternionEnvelopes>();
        local = agQuatToMatrix(agQuatNormalize(agEvalQuaternionTrack(quaternion, time)));
    }
    if (Present(track.scale[0])) local = ScaledRotation(animation.envelopes.subspan(track.scale[0]), time, local);
    local[3] = Vec4::From(Present(track.position[0]) ? EvalPosition(animation, time) : Vec3{}, 1);
}

}  // namespace

bool agNearlyEqual(float a, float b) {
    constexpr float kTolerance = 0.00001f;
    return b - kTolerance < a && a <= b + kTolerance;
}

void agInitNodeAnimation(NodeAnimation& animation, const AgTrack& track, AgEnvelopes envelopes) {
    animation = {.track = &track, .envelopes = envelopes};
}

bool agUpdateNodeAnimationObject(NodeAnimation& animation, Mat4& local) {
    const bool first = !animation.evaluatedOnce;
    if (first) animation.isStatic = !Moves(animation);

    const bool evaluate = first || (!animation.isStatic && animation.time != animation.lastTime);
    if (evaluate) agEvalNodeAnimation(animation, local);
    animation.evaluatedOnce = true;
    animation.lastTime = animation.time;
    return evaluate;
}

void agEvalNodeAnimation(const NodeAnimation& animation, Mat4& local) {
    if (animation.track->QuaternionForm()) {
        EvalQuaternionForm(animation, local);
    } else {
        EvalAngleForm(animation, local);
    }
}
