// The ambient, sky, light, colour-layer and fog passes over one part as one program; it follows pixel.glsl.
// BUMP is true for a bump-mapped part, and LIGHTS is the number of lights.
// Stage 0 holds the normal map, stage 1 the sky's diffuse cube if there is one, and stage 2 the base texture.

#define lightStrengths c[0].xyz
#define brightest c[0].w  // What the target can hold.
#define skyTint c[1].rgb
#define ambientColour saturate(c[2].rgb)
#define groundColour saturate(c[3].rgb)
#define layerColour saturate(c[4].rgb)
#define fogColour c[5]  // Transparent for no fog.

// What the normalisation cube would give, whose bytes are 127 (n + 1) rounded down.
vec3 CubeUnit(vec3 v) { return v * (inversesqrt(max(dot(v, v), 1e-30)) * (254.0 / 255.0)) - 2.0 / 255.0; }

vec3 Light(vec3 normal, vec4 colour, vec4 direction, float strength) {
    return colour.rgb * (clamp(dot(normal, CubeUnit(direction.xyz)), 0.0, brightest) * strength);
}

vec3 SmoothSurroundings() { return ambientColour + saturate(Sample1(texCoord2).rgb * saturate(skyTint)); }

vec3 BumpSurroundings(vec3 normal) {
    vec3 up = CubeUnit(vec3(texCoord1.w, texCoord2.w, texCoord3.w));
    vec3 sky = min(Sample1(TangentFrame() * normal).rgb, 1.0);
    return SkyOverGround(dot(normal, up), ambientColour, groundColour) + sky * skyTint;
}

vec4 Merged() {
    vec3 normal = BUMP ? Expand(Sample0(texCoord0.zw).rgb) : CubeUnit(texCoord1.xyz);
    vec3 light = BUMP ? BumpSurroundings(normal) : SmoothSurroundings();
    if (LIGHTS > 0) light += Light(normal, diffuse, texCoord4, lightStrengths[0]);
    if (LIGHTS > 1) light += Light(normal, specular, texCoord5, lightStrengths[1]);
    if (LIGHTS > 2) light += Light(normal, texCoord7, texCoord6, lightStrengths[2]);

    vec4 texel = HAS_TEXTURE2 ? Sample2(texCoord0.xy) : vec4(1.0);
    vec3 surface = min(light, brightest) * texel.rgb * layerColour;
    return vec4(mix(surface, fogColour.rgb, fogColour.a * diffuse.a * texel.a), texel.a);
}
