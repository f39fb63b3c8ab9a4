// The constant registers that all vertex programs share, and the vertex in the space that they work in:
// the object's own for a rigid part, the world for a SKINNED one. The registers are named in registers.h.

const int kColour = 4;
const int kTextureMatrix = 12;
const int kClipMatrix = 16;
const int kSecondMatrix = 20;
const int kPalette = 24;

#ifdef SKINNED

// The weighted sum of four palette matrices, as its three columns.
mat3x4 BlendedBones() {
    ivec4 first = clamp(ivec4(inBlendIndices + 0.5) + kPalette, kPalette, 253);
    mat3x4 sum = mat3x4(0.0);
    for (int k = 0; k < 4; ++k) sum += inBlendWeights[k] * mat3x4(c[first[k]], c[first[k] + 1], c[first[k] + 2]);
    return sum;
}

vec4 Position() { return vec4(inPosition * BlendedBones(), inPosition.w); }
vec3 Direction(vec4 v) { return vec4(v.xyz, 0.0) * BlendedBones(); }

#else

vec4 Position() { return inPosition; }
vec3 Direction(vec4 v) { return v.xyz; }

#endif

vec3 Normal() { return Direction(inNormal); }

vec3 ToTangentSpace(vec3 v) {
    return vec3(dot(Direction(inTangent0), v), dot(Direction(inTangent1), v), dot(Direction(inTangent2), v));
}

// Unlike normalize, leaves the zero vector alone.
vec3 Unit(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-30)); }

// Every program begins with this, so that all passes over a part land on the same depths.
vec4 PlaceVertex() {
    vec4 position = Position();
    outPosition = Transform(position, kClipMatrix);
    return position;
}

// `coefficients` are constant, linear and quadratic in the distance.
float Attenuation(vec3 coefficients, vec3 toLight) {
    float d = length(toLight);
    return inversesqrt(dot(coefficients, vec3(1.0, d, d * d)));
}

// At the placed vertex; `range` is (start, end, end - start).
float FogThickness(vec4 range) { return (outPosition.z - range.x) / range.z; }
