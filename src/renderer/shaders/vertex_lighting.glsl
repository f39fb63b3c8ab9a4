// Programs that set up lighting for a pixel program, which takes the dot product of what stages 0 and 1 give.
// A smooth part hands stage 0 its normal; a bump-mapped part hands it the normal map's coordinates, and stage 1 gets
// its vector in tangent space. Stage 2 holds the base texture, for its alpha.

const int kLight = 8;
const int kLightColour = 9;
const int kEye = 10;
const int kAttenuation = 11;

// Writes the colour of a point light at the vertex, and returns the direction toward it.
vec3 PointLight(vec3 position) {
    vec3 toLight = c[kLight].xyz - position;
    float attenuation = Attenuation(c[kAttenuation].xyz, toLight);
    outDiffuse = vec4(c[kColour].rgb * c[kLightColour].rgb * attenuation, c[kColour].a);
    return Unit(toLight);
}

// The same for a vertex with a colour of its own, whose light is taken as a direction.
vec3 ColouredLight() {
    outDiffuse = vec4(inColor0.rgb * c[kLightColour].rgb, inColor0.a);
    return c[kLight].xyz;
}

vec3 HalfWay(vec3 position, vec3 toLight) { return Unit(Unit(c[kEye].xyz - position) + toLight); }

void LightSmooth(vec3 direction) {
    outTexCoord0.xyz = Normal();
    outTexCoord1.xyz = direction;
    outTexCoord2 = inTexCoord0;
}

void LightBumps(vec3 direction) {
    outTexCoord0 = inTexCoord0;
    outTexCoord1.xyz = ToTangentSpace(direction);
    outTexCoord2 = inTexCoord1;
}

void PixelDiffuse() { LightSmooth(PointLight(PlaceVertex().xyz)); }
void BumpDiffuse() { LightBumps(PointLight(PlaceVertex().xyz)); }

void PixelSpecular() {
    vec3 position = PlaceVertex().xyz;
    LightSmooth(HalfWay(position, PointLight(position)));
}

void BumpSpecular() {
    vec3 position = PlaceVertex().xyz;
    LightBumps(HalfWay(position, PointLight(position)));
}

void PixelSpecularColoured() { LightSmooth(HalfWay(PlaceVertex().xyz, ColouredLight())); }
void BumpSpecularColoured() { LightBumps(HalfWay(PlaceVertex().xyz, ColouredLight())); }

// c8 points up; c9 is the colour from above and c10 that from the ground.
void BumpHemisphere() {
    PlaceVertex();
    outDiffuse = c[9];
    outSpecular = c[10];
    LightBumps(c[8].xyz);
}

// The tangent frame in the world, with the direction toward the viewer (c5) spread over its fourth components.
void BumpReflect() {
    PlaceVertex();
    outDiffuse = c[kColour];
    outTexCoord0 = inTexCoord0;
    outTexCoord1 = vec4(Transform3(Direction(inTangent0), kSecondMatrix), c[5].x);
    outTexCoord2 = vec4(Transform3(Direction(inTangent1), kSecondMatrix), c[5].y);
    outTexCoord3 = vec4(Transform3(Direction(inTangent2), kSecondMatrix), c[5].z);
    outTexCoord4 = inTexCoord1;
}
