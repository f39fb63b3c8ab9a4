#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/util/math.h"

/// Stands for "none" wherever a model refers to one of its records by index. Any negative index means the same.
inline constexpr std::int32_t kNoIndex = -1;

/// How a curve runs from the key before up to this key.
enum class AgKeyShape : std::int32_t { Tcb = 0, Hermite = 1, Bezier = 2, Linear = 3, Stepped = 4 };

/// What a curve does before its first key, or from its last key on.
enum class AgBehaviour : std::int32_t { Zero = 0, Hold = 1, Repeat = 2, Mirror = 3, RepeatOffset = 4, Linear = 5 };

struct AgKey {
    float time = 0;  ///< In frames, 30 to the second.
    float value = 0;
    AgKeyShape shape = AgKeyShape::Linear;
    float tension = 0;
    float continuity = 0;
    float bias = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A keyed scalar curve. Everything in a model that changes over time is driven by these.
struct AgEnvelope {
    std::vector<AgKey> keys;  ///< By rising time.
    bool compact = false;     ///< Keys lie on whole frames below 65536 and have no tangents.
    AgBehaviour pre = AgBehaviour::Hold;
    AgBehaviour post = AgBehaviour::Hold;
};

using AgEnvelopes = std::span<const AgEnvelope>;

/// A parameter that is either constant or follows an envelope; `value` then holds the latest result.
struct AgCurveValue {
    std::int32_t curve = kNoIndex;
    float value = 0;
};

/// Three such parameters. They are animated only when the first one is.
struct AgCurveVec3 {
    std::array<std::int32_t, 3> curves{kNoIndex, kNoIndex, kNoIndex};
    Vec3 value{};
};

/// Four such parameters. They are animated only when the first one is.
struct AgCurveVec4 {
    std::array<std::int32_t, 4> curves{kNoIndex, kNoIndex, kNoIndex, kNoIndex};
    Vec4 value{};
};

/// Weights of the start value, the end value, the start tangent and the end tangent.
struct AgHermiteBasis {
    float h1, h2, h3, h4;
};

AgHermiteBasis agHermiteBasis(float t);

/// The curve's value at `time` (frames), by the envelope's key form.
float agEvalEnvelope(const AgEnvelope& envelope, float time);
float agEvalFullEnvelope(const AgEnvelope& envelope, float time);
/// `frame` wraps at 65536.
float agEvalCompactEnvelope(const AgEnvelope& envelope, std::int32_t frame);

/// Blends the keys of four envelopes (x, y, z, w) that share their times. The result is not normalised.
Vec4 agEvalQuaternionTrack(std::span<const AgEnvelope, 4> track, float time);

/// Each brings a parameter to `time` and returns its value.
float agEvalCurveValue(AgCurveValue& parameter, AgEnvelopes curves, float time);
Vec3 agEvalCurveVec3(AgCurveVec3& parameter, AgEnvelopes curves, float time);
Vec4 agEvalCurveVec4(AgCurveVec4& parameter, AgEnvelopes curves, float time);

/// Truncates towards zero. Defined for every float: values beyond the range saturate and not-a-number gives 0.
std::int32_t agTruncate(float value);
