// The fixed vertex stage. The definitions that select its features come from gl/shader_generator.cpp.
// Lighting happens in view space, and a matrix is given as its columns.

uniform vec4 deviceObjectToClip[4];
uniform vec4 deviceObjectToView[4];
uniform vec4 deviceNormalToView[3];
uniform vec4 deviceStageTransforms[4 * 8];
uniform vec4 deviceFogRange;  // factor = x * depth + y

uniform vec4 deviceMaterial[6];
#define materialDiffuse deviceMaterial[0]
#define materialAmbient deviceMaterial[1]
#define materialSpecular deviceMaterial[2]
#define materialEmissive deviceMaterial[3]
#define materialPower deviceMaterial[4].x
#define globalAmbient deviceMaterial[5]

// The lights that are on, the directional ones first.
const int kLightSize = 5;
uniform vec4 deviceLights[kLightSize * 8];
#define lightDiffuse(i) deviceLights[kLightSize * (i)].rgb
#define lightSpecular(i) deviceLights[kLightSize * (i) + 1].rgb
#define lightAmbient(i) deviceLights[kLightSize * (i) + 2].rgb
#define lightPlace(i) deviceLights[kLightSize * (i) + 3].xyz  // The way to the light, or its position.
#define lightAttenuation(i) deviceLights[kLightSize * (i) + 4].xyz
#define lightRange(i) deviceLights[kLightSize * (i) + 4].w

#define TRANSFORM(v, m, at) DotWithEach(v, m[at], m[at + 1], m[at + 2], m[at + 3])

vec3 viewPosition = vec3(0.0), viewNormal = vec3(0.0);

vec3 SafeNormalize(vec3 v) {
    return v * inversesqrt(max(dot(v, v), 1e-30));
}

#if BLEND_MATRICES > 0
// With blending, these take the vertex to world space and the other matrices start from there.
layout(std140) uniform WorldMatrices {
    mat4 deviceWorlds[256];
};

vec4 Blend(vec4 v) {
    vec4 sum = vec4(0.0);
    float rest = 1.0;
    for (int i = 0; i < BLEND_MATRICES; ++i) {
        float weight = i < BLEND_MATRICES - 1 ? inBlendWeights[i] : rest;
        rest -= weight;
        sum += weight * (deviceWorlds[INDEXED_BLEND ? int(inBlendIndices[i]) : i] * v);
    }
    return sum;
}
#else
#define Blend(v) (v)
#endif

vec3 ambientSum = vec3(0.0), diffuseSum = vec3(0.0), specularSum = vec3(0.0);

void AddLight(int light, vec3 toLight, float strength) {
    float facing = dot(viewNormal, toLight);
    ambientSum += strength * lightAmbient(light);
    diffuseSum += strength * max(facing, 0.0) * lightDiffuse(light);
    if (SPECULAR && facing > 0.0) {
        vec3 toEye = LOCAL_VIEWER ? SafeNormalize(-viewPosition) : vec3(0.0, 0.0, -1.0);
        float alignment = dot(viewNormal, SafeNormalize(toEye + toLight));
        if (alignment > 0.0) specularSum += strength * pow(alignment, materialPower) * lightSpecular(light);
    }
}

void LightVertex() {
    for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i) AddLight(i, lightPlace(i), 1.0);
    for (int i = DIRECTIONAL_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS; ++i) {
        vec3 toLight = lightPlace(i) - viewPosition;
        float d = length(toLight);
        float falloff = max(dot(lightAttenuation(i), vec3(1.0, d, d * d)), 1e-12);
        AddLight(i, SafeNormalize(toLight), d <= lightRange(i) ? 1.0 / falloff : 0.0);
    }
    vec3 ambient = AMBIENT_COLOR.rgb * (globalAmbient.rgb + ambientSum);
    outDiffuse = vec4(EMISSIVE_COLOR.rgb + ambient + DIFFUSE_COLOR.rgb * diffuseSum, DIFFUSE_COLOR.a);
    outSpecular = vec4(SPECULAR_COLOR.rgb * specularSum, SPECULAR_COLOR.a);
}

void TransformVertex() {
    vec4 position = Blend(inPosition);
    outPosition = TRANSFORM(position, deviceObjectToClip, 0);
    viewPosition = TRANSFORM(position, deviceObjectToView, 0).xyz;

    vec3 normal = Blend(vec4(inNormal.xyz, 0.0)).xyz;
    viewNormal = normal * mat3(deviceNormalToView[0].xyz, deviceNormalToView[1].xyz, deviceNormalToView[2].xyz);
    if (NORMALIZE_NORMALS) viewNormal = SafeNormalize(viewNormal);
    if (FOG) outFog = deviceFogRange.x * abs(viewPosition.z) + deviceFogRange.y;
}

// Here the matrix takes pixels to clip space. Scaling by w keeps the interpolation perspective-correct.
void PlaceScreenVertex() {
    float w = inPosition.w > 0.0 ? 1.0 / inPosition.w : 1.0;
    outPosition = TRANSFORM(vec4(inPosition.xyz, 1.0), deviceObjectToClip, 0) * w;
}

void Main() {
    if (PRETRANSFORMED) {
        PlaceScreenVertex();
    } else {
        TransformVertex();
    }
    if (LIGHTING) {
        LightVertex();
    } else {
        if (HAS_DIFFUSE) outDiffuse = inColor0;
        if (HAS_SPECULAR) outSpecular = inColor1;
    }
    STAGE_COORDINATES
}
