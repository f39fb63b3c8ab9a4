// Softens the shadow mask: eight copies of an eighth each, with one or more of their edges moved in a little.

const float kNear = 0.005, kFar = 1.0 - kNear;
const float kShare = 32.0 / 255.0;

float Copy(float left, float top, float right, float bottom) {
    return Sample0(mix(vec2(left, top), vec2(right, bottom), texCoord0.xy)).r;
}

vec4 Main() {
    float sum = Copy(0.0, 0.0, 1.0, 1.0) + Copy(kNear, 0.0, 1.0, 1.0) + Copy(0.0, kNear, 1.0, 1.0) +
                Copy(0.0, 0.0, kFar, 1.0) + Copy(0.0, 0.0, 1.0, kFar) + Copy(kNear, kNear, 1.0, 1.0) +
                Copy(0.0, 0.0, kFar, kFar) + Copy(kNear, kNear, kFar, kFar);
    // To the steps of an eight-bit target, whether it is written to one or multiplied straight onto the scene.
    return vec4(vec3(floor(saturate(sum * kShare) * 255.0 + 0.5) / 255.0), 1.0);
}
