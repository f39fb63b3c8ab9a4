// What a vertex program can read and write. The locations are the numbers of gfx::Attribute.

layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inBlendWeights;
layout(location = 2) in vec4 inBlendIndices;
layout(location = 3) in vec4 inNormal;
layout(location = 4) in vec4 inPointSize;
layout(location = 5) in vec4 inColor0;
layout(location = 6) in vec4 inColor1;
layout(location = 7) in vec4 inTexCoord0;
layout(location = 8) in vec4 inTexCoord1;
layout(location = 9) in vec4 inTexCoord2;
layout(location = 10) in vec4 inTexCoord3;
layout(location = 11) in vec4 inTexCoord4;
layout(location = 12) in vec4 inTexCoord5;
layout(location = 13) in vec4 inTexCoord6;
layout(location = 14) in vec4 inTexCoord7;
#define inTangent0 inTexCoord5
#define inTangent1 inTexCoord6
#define inTangent2 inTexCoord7

// In a block, because 256 registers would leave no room for the device's own uniforms.
layout(std140) uniform VertexConstants {
    vec4 c[256];
};

const vec4 kNoTexCoord = vec4(0.0, 0.0, 0.0, 1.0);

vec4 outPosition = vec4(0.0);
vec4 outDiffuse = vec4(1.0);
vec4 outSpecular = vec4(0.0);
float outFog = 1.0;
vec4 outTexCoord0 = kNoTexCoord, outTexCoord1 = kNoTexCoord, outTexCoord2 = kNoTexCoord, outTexCoord3 = kNoTexCoord;
vec4 outTexCoord4 = kNoTexCoord, outTexCoord5 = kNoTexCoord, outTexCoord6 = kNoTexCoord, outTexCoord7 = kNoTexCoord;

// Every position goes through this one expression, so that passes over the same triangles agree on their depths.
vec4 DotWithEach(vec4 v, vec4 x, vec4 y, vec4 z, vec4 w) {
    return vec4(dot(v, x), dot(v, y), dot(v, z), dot(v, w));
}

vec4 Transform(vec4 v, int first) {
    return DotWithEach(v, c[first], c[first + 1], c[first + 2], c[first + 3]);
}

vec3 Transform3(vec4 v, int first) {
    return vec3(dot(v, c[first]), dot(v, c[first + 1]), dot(v, c[first + 2]));
}

vec3 Transform3(vec3 v, int first) {
    return vec3(dot(v, c[first].xyz), dot(v, c[first + 1].xyz), dot(v, c[first + 2].xyz));
}
