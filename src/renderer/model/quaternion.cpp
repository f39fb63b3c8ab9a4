#include "renderer/model/quaternion.h"

Mat4 agQuatToMatrix(const Vec4& q) {
    const auto [x, y, z, w] = q;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), 0},
             {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), 0},
             {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), 0},
             {0, 0, 0, 1}}};
}

Vec4 agQuatLerp(const Vec4& a, Vec4& b, float t) {
    if (Dot(a, b) < 0) b = -b;
    return Mix(a, b, t);
}

Vec4 agQuatNormalize(const Vec4& q) {
    const float length = std::sqrt(Dot(q, q));
    return length > 0 ? q / length : q;
}
