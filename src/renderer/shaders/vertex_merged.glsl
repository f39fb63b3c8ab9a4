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
