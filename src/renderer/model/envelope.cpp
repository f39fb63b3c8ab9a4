#include "renderer/model/envelope.h"

#include <algorithm>
#include <cmath>

#include "renderer/model/quaternion.h"

namespace {

using Keys = std::span<const AgKey>;

/// The stretch of a curve between two keys, with the keys on either side where there are any.
struct Span {
    const AgKey* before;
    const AgKey& start;
    const AgKey& end;
    const AgKey* after;

    float Duration() const { return end.time - start.time; }

    /// A tangent at a key between two spans is shared by both; these give this span its part.
    float StartShare() const { return before ? Duration() / (end.time - before->time) : 1; }
    float EndShare() const { return after ? Duration() / (after->time - start.time) : 1; }
};

struct Tangents {
    float out = 0;
    float in = 0;
};

Tangents TcbTangents(const Span& span) {
    const AgKey& k0 = span.start;
    const AgKey& k1 = span.end;
    const float a0 = (1 - k0.tension) * (1 + k0.continuity) * (1 + k0.bias);
    const float b0 = (1 - k0.tension) * (1 - k0.continuity) * (1 - k0.bias);
    const float a1 = (1 - k1.tension) * (1 - k1.continuity) * (1 + k1.bias);
    const float b1 = (1 - k1.tension) * (1 + k1.continuity) * (1 - k1.bias);
    const float d = k1.value - k0.value;
    return {
        .out = span.before ? ((k0.value - span.before->value) * a0 + d * b0) * span.StartShare() : (a0 + b0) * d / 2,
        .in = span.after ? (d * a1 + (span.after->value - k1.value) * b1) * span.EndShare() : (a1 + b1) * d / 2,
    };
}

Tangents StoredTangents(const Span& span) {
    return {.out = span.start.outTangent * span.StartShare(), .in = span.end.inTangent * span.EndShare()};
}

float EvalSpan(const Span& span, float time, bool compact) {
    const float u = (time - span.start.time) / span.Duration();
    const auto cubic = [&](Tangents tangents) {
        const AgHermiteBasis h = agHermiteBasis(u);
        return h.h1 * span.start.value + h.h2 * span.end.value + h.h3 * tangents.out + h.h4 * tangents.in;
    };
    switch (span.end.shape) {
        case AgKeyShape::Tcb: return cubic(compact ? Tangents{} : TcbTangents(span));
        case AgKeyShape::Hermite:
        case AgKeyShape::Bezier: return cubic(compact ? Tangents{} : StoredTangents(span));
        case AgKeyShape::Linear: return span.start.value + (span.end.value - span.start.value) * u;
        case AgKeyShape::Stepped: return span.start.value;
    }
    return 0;
}

/// Index of the first key later than `time`, or the key count.
std::size_t FirstKeyAfter(Keys keys, float time) {
    return std::ranges::find_if(keys, [time](const AgKey& key) { return key.time > time; }) - keys.begin();
}

float EvalInside(const AgEnvelope& envelope, float time) {
    const Keys keys = envelope.keys;
    const std::size_t end = 1 + FirstKeyAfter(keys.subspan(1), time);
    if (end == keys.size()) return keys.back().value;

    const Span span{end >= 2 ? &keys[end - 2] : nullptr, keys[end - 1], keys[end],
                    end + 1 < keys.size() ? &keys[end + 1] : nullptr};
    return EvalSpan(span, time, envelope.compact);
}

/// Brings `time` into the keys' range by whole cycles.
float EvalRepeated(const AgEnvelope& envelope, AgBehaviour behaviour, float time) {
    const AgKey& first = envelope.keys.front();
    const AgKey& last = envelope.keys.back();
    const double range = double{last.time} - first.time;
    const double cycles = std::floor((double{time} - first.time) / range);

    double inside = time - cycles * range;
    // A mirrored cycle reflects about the middle of the keys, first + last - t. Reflecting by (last - first) - t
    // holds only for keys that start at 0: keys at 5..15 would send t = 12 to -2, outside them.
    if (behaviour == AgBehaviour::Mirror && std::fmod(cycles, 2.0) != 0) inside = first.time + (last.time - inside);
    const float offset =
        behaviour == AgBehaviour::RepeatOffset ? static_cast<float>(cycles) * (last.value - first.value) : 0;
    return EvalInside(envelope, static_cast<float>(inside)) + offset;
}

float EvalExtended(const AgKey& edge, const AgKey& neighbour, float tangent, float time) {
    if (edge.shape == AgKeyShape::Linear) {
        tangent = edge.time == neighbour.time ? 0 : (neighbour.value - edge.value) / (neighbour.time - edge.time);
    }
    return edge.value + (time - edge.time) * tangent;
}

float Eval(const AgEnvelope& envelope, float time) {
    const Keys keys = envelope.keys;
    if (keys.size() < 2) return keys.empty() ? 0 : keys.front().value;

    const bool early = time < keys.front().time;
    if (!early && time < keys.back().time) return EvalInside(envelope, time);

    const AgKey& edge = early ? keys.front() : keys.back();
    switch (const AgBehaviour behaviour = early ? envelope.pre : envelope.post) {
        case AgBehaviour::Zero: return 0;
        case AgBehaviour::Hold: break;
        case AgBehaviour::Repeat:
        case AgBehaviour::Mirror:
        case AgBehaviour::RepeatOffset:
            if (keys.back().time <= keys.front().time) break;
            return EvalRepeated(envelope, behaviour, time);
        case AgBehaviour::Linear:
            if (envelope.compact) break;
            return early ? EvalExtended(edge, keys[1], edge.outTangent, time)
                         : EvalExtended(edge, keys[keys.size() - 2], edge.inTangent, time);
    }
    return edge.value;
}

void EvalComponent(float& value, std::int32_t curve, AgEnvelopes curves, float time) {
    if (curve >= 0) value = agEvalEnvelope(curves[curve], time);
}

}  // namespace

std::int32_t agTruncate(float value) {
    constexpr float kLimit = 2.0e9f;
    return std::isnan(value) ? 0 : static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

AgHermiteBasis agHermiteBasis(float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return {2 * t3 - 3 * t2 + 1, 3 * t2 - 2 * t3, t3 - 2 * t2 + t, t3 - t2};
}

float agEvalEnvelope(const AgEnvelope& envelope, float time) {
    return envelope.compact ? agEvalCompactEnvelope(envelope, agTruncate(time)) : agEvalFullEnvelope(envelope, time);
}

float agEvalFullEnvelope(const AgEnvelope& envelope, float time) {
    return Eval(envelope, time);
}

float agEvalCompactEnvelope(const AgEnvelope& envelope, std::int32_t frame) {
    return Eval(envelope, static_cast<std::uint16_t>(frame));
}

Vec4 agEvalQuaternionTrack(std::span<const AgEnvelope, 4> track, float time) {
    const auto quaternion = [track](std::size_t key) {
        return Vec4{track[0].keys[key].value, track[1].keys[key].value, track[2].keys[key].value,
                    track[3].keys[key].value};
    };
    const Keys keys = track[0].keys;
    if (track[0].compact) time = static_cast<float>(agTruncate(time));

    const std::size_t end = FirstKeyAfter(keys, time);
    if (end == 0) return quaternion(0);
    if (end == keys.size()) return quaternion(end - 1);

    Vec4 to = quaternion(end);
    return agQuatLerp(quaternion(end - 1), to, (time - keys[end - 1].time) / (keys[end].time - keys[end - 1].time));
}

float agEvalCurveValue(AgCurveValue& parameter, AgEnvelopes curves, float time) {
    EvalComponent(parameter.value, parameter.curve, curves, time);
    return parameter.value;
}

Vec3 agEvalCurveVec3(AgCurveVec3& parameter, AgEnvelopes curves, float time) {
    if (parameter.curves[0] >= 0) {
        for (int i = 0; i < 3; ++i) EvalComponent(parameter.value[i], parameter.curves[i], curves, time);
    }
    return parameter.value;
}

Vec4 agEvalCurveVec4(AgCurveVec4& parameter, AgEnvelopes curves, float time) {
    if (parameter.curves[0] >= 0) {
        for (int i = 0; i < 4; ++i) EvalComponent(parameter.value[i], parameter.curves[i], curves, time);
    }
    return parameter.value;
}
