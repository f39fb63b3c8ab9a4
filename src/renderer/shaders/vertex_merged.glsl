// Sets up, at once, all the passes that pixel_merged.glsl stands for. BUMP is true for a bump-mapped part.

const int kFogRange = 5;
const int kLights = 6;  // A position, a colour and an attenuation for each of three.
const int kUp = 15;

vec3 ToLitSpace(vec3 v) { return BUMP ? ToTangentSpace(v) : v; }

// Gives the light's colour at the vertex and the direction toward it.
void SetUpLight(int light, vec3 position, out vec4 colour, out vec4 direction) {
    int first = kLights + 3 * light;
    vec3 toLight = c[first].xyz - position;
    colour = saturate(c[kColour] * c[first + 1] * Attenuation(c[first + 2].xyz, toLight));
    direction = vec4(ToLitSpace(Unit(toLight)), 0.0);
}

void Merged() {
    vec3 position = PlaceVertex().xyz;
    SetUpLight(0, position, outDiffuse, outTexCoord4);
    SetUpLight(1, position, outSpecular, outTexCoord5);
    SetUpLight(2, position, outTexCoord7, outTexCoord6);
    outDiffuse.a = FogThickness(c[kFogRange]);

    if (BUMP) {
        vec3 up = ToTangentSpace(c[kUp].xyz);
        outTexCoord0 = vec4(inTexCoord1.xy, inTexCoord0.xy);
        outTexCoord1 = vec4(Transform3(Direction(inTangent0), kSecondMatrix), up.x);
        outTexCoord2 = vec4(Transform3(Direction(inTangent1), kSecondMatrix), up.y);
        outTexCoord3 = vec4(Transform3(Direction(inTangent2), kSecondMatrix), up.z);
    } else {
        outTexCoord0 = inTexCoord0;
        outTexCoord1.xyz = Normal();
        outTexCoord2.xyz = Transform3(Normal(), kSecondMatrix);
    }
}

// The same with the coordinates of the sphere map in texture coordinate 0's zw, from the normal turned into the
// view by the three columns from c0 on.
const int kMirrorView = 0;

void MergedMirror() {
    Merged();
    vec3 viewNormal = Unit(Transform3(Normal(), kMirrorView));
    // As kSphereMapMatrix would place them.
    outTexCoord0.zw = vec2(0.5, -0.5) * viewNormal.xy + 0.5;
}

// Sets up, at once, the highlight passes of the sky map and every light, which Highlights in pixel_merged.glsl adds
// up. c3 is the fog's (start, end, end - start, 1), c4 the specular colour, c5 the direction toward the viewer in
// the world and c15 the eye.
const int kHighlightFogRange = 3;
const int kEyePosition = 15;

// Gives the light's colour at the vertex, by the specular colour in the given register, and the direction half way
// between the viewer and the light.
void SetUpHighlight(int light, int reflectance, vec3 position, vec3 toEye, out vec4 colour, out vec4 halfWay) {
    int first = kLights + 3 * light;
    vec3 toLight = c[first].xyz - position;
    colour = vec4(c[reflectance].rgb * c[first + 1].rgb * Attenuation(c[first + 2].xyz, toLight), c[reflectance].a);
    colour = saturate(colour);
    halfWay = vec4(ToLitSpace(Unit(toEye + Unit(toLight))), 0.0);
}

void Highlights() {
    vec3 position = PlaceVertex().xyz;
    vec3 toEye = Unit(c[kEyePosition].xyz - position);
    SetUpHighlight(0, kColour, position, toEye, outDiffuse, outTexCoord4);
    SetUpHighlight(1, kColour, position, toEye, outSpecular, outTexCoord5);
    SetUpHighlight(2, kColour, position, toEye, outTexCoord7, outTexCoord6);
    outTexCoord4.w = saturate(FogThickness(c[kHighlightFogRange]));

    if (BUMP) {
        outTexCoord0 = vec4(inTexCoord1.xy, inTexCoord0.xy);
        outTexCoord1 = vec4(Transform3(Direction(inTangent0), kSecondMatrix), c[5].x);
        outTexCoord2 = vec4(Transform3(Direction(inTangent1), kSecondMatrix), c[5].y);
        outTexCoord3 = vec4(Transform3(Direction(inTangent2), kSecondMatrix), c[5].z);
    } else {
        outTexCoord0 = inTexCoord0;
        outTexCoord1.xyz = Normal();
        outTexCoord2.xyz = Unit(Transform3(Normal(), kSecondMatrix) + c[5].xyz);
    }
}

// Merged and Highlights over one part in one, for up to two lights. c0 is the specular colour, c1 the direction
// toward the viewer in the world and c2 the eye; the rest is as for Merged. The highlights' colours take the room
// that the rest leaves, where MergedGlossy in pixel_merged.glsl looks for them; a bump-mapped part's up vector is
// left to the pixel program.
const int kGlossySpecular = 0;
const int kGlossyToViewer = 1;
const int kGlossyEye = 2;

void MergedGlossy() {
    vec3 position = PlaceVertex().xyz;
    SetUpLight(0, position, outDiffuse, outTexCoord4);
    SetUpLight(1, position, outSpecular, outTexCoord5);
    outDiffuse.a = FogThickness(c[kFogRange]);
    vec3 toEye = Unit(c[kGlossyEye].xyz - position);
    vec4 first, second;
    SetUpHighlight(0, kGlossySpecular, position, toEye, first, outTexCoord6);
    SetUpHighlight(1, kGlossySpecular, position, toEye, second, outTexCoord7);
    outSpecular.a = first.r;

    if (BUMP) {
        outTexCoord0 = vec4(inTexCoord1.xy, inTexCoord0.xy);
        outTexCoord1 = vec4(Transform3(Direction(inTangent0), kSecondMatrix), first.g);
        outTexCoord2 = vec4(Transform3(Direction(inTangent1), kSecondMatrix), first.b);
        outTexCoord3 = vec4(Transform3(Direction(inTangent2), kSecondMatrix), second.r);
        outTexCoord4.w = second.g;
        outTexCoord5.w = second.b;
    } else {
        outTexCoord0 = vec4(inTexCoord0.xy, first.gb);
        outTexCoord1 = vec4(Normal(), second.r);
        outTexCoord2 = vec4(Transform3(Normal(), kSecondMatrix), second.g);
        outTexCoord3 = vec4(Unit(Transform3(Normal(), kSecondMatrix) + c[kGlossyToViewer].xyz), second.b);
    }
}
