// The ambient, sky, light, colour-layer and fog passes over one part as one program; it follows pixel.glsl.
// BUMP is true for a bump-mapped part, MIRROR for a smooth one that also lays its sphere map over the colour layers,
// and LIGHTS is the number of lights. Stage 0 holds the normal map or the sphere map, stage 1 the sky's diffuse cube
// if there is one, and stage 2 the base texture.

#define lightStrengths c[0].xyz
#define brightest c[0].w  // What the target can hold.
#define skyTint c[1].rgb
#define ambientColour saturate(c[2].rgb)
#define groundColour saturate(c[3].rgb)
#define layerColour saturate(c[4].rgb)
#define fogColour c[5]  // Transparent for no fog.
#define mirrorOpacity saturate(c[6].x)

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
    vec4 mirror = MIRROR ? Sample0(texCoord0.zw) : vec4(0.0);
    float mirrorAlpha = mirror.a * mirrorOpacity;
    if (MIRROR) surface = mix(surface, mirror.rgb, mirrorAlpha);
    vec3 fogged = mix(surface, fogColour.rgb, fogColour.a * diffuse.a * texel.a);
    if (!MIRROR) return vec4(fogged, texel.a);

    // Drawn with a blend of one and one minus the alpha and no alpha test. Where the alpha test would take the base
    // away, the sphere map still lies over what was there, premultiplied, as its own pass would lay it.
    return step(0.5, texel.a * 255.0) > 0.0 ? vec4(fogged, 1.0) : vec4(mirror.rgb * mirrorAlpha, mirrorAlpha);
}

// The highlight passes of the sky map and the lights over one part as one program, added to what lies below.
// HIGH_RANGE is true for the forms of a high-range target. Stage 0 holds the normal map, stage 1 the sky's cube,
// stage 2 the base texture, stage 3 the specular ramp and stage 4 the normalisation cube, which the power of 16 would
// show the want of. Alpha is the sum of the passes' alphas. With fog, which a high-range target can take in the same
// draw, the highlights come premultiplied over the fog's colour, for a blend of one and one minus the alpha.

#define highlightStrengths c[0].xyz
#define highlightSkyTint c[1]  // Black without the sky's highlight.
#define highlightSkyShown c[2].x
#define highlightFog c[3]  // Transparent for no fog.

// The gloss of a bump-mapped part rides in its normal map's alpha, and BumpSpecular expands it.
float Gloss(vec4 bump) { return !BUMP ? 1.0 : HIGH_RANGE ? ExpandedGloss(bump) : bump.a; }

// The light's colour by the alignment of the normal with the half-way vector, to the power of the ramp.
vec4 Highlight(vec3 normal, float gloss, vec4 colour, vec4 halfWay, float strength, float baseAlpha) {
    float alignment = dot(normal, Expand(Sample4(halfWay.xyz).rgb));
    vec3 shine = BUMP && HIGH_RANGE ? max(colour.rgb * pow(max(alignment, 0.0), 16.0) * gloss, 0.0)
                                    : colour.rgb * Sample3(vec2(saturate(alignment))).rgb * gloss;
    return vec4(shine * strength, colour.a * baseAlpha);
}

// Looked up half way between the normal and the viewer, tinted by the fixed stages.
vec4 SmoothSkyHighlight() {
    vec3 sky = saturate(Sample1(texCoord2.xyz).rgb * saturate(highlightSkyTint.rgb));
    float alpha = HAS_TEXTURE2 ? Sample2(texCoord0.xy).a : saturate(highlightSkyTint.a);
    return vec4(sky, alpha) * highlightSkyShown;
}

// The sky mirrored in the bumps, as BumpReflectSpecular and its clamped form give it.
vec4 BumpSkyHighlight(vec3 bumpNormal, float baseAlpha) {
    vec3 worldNormal = TangentFrame() * bumpNormal;
    if (HIGH_RANGE) return highlightSkyTint * vec4(Sample1(2.0 * worldNormal - ToViewer()).rgb, baseAlpha);
    return saturate(Sample1(reflect(-ToViewer(), normalize(worldNormal))) * highlightSkyTint);
}

vec4 Highlights() {
    vec4 bump = Sample0(texCoord0.zw);
    vec3 normal = Expand(BUMP ? bump.rgb : Sample4(texCoord1.xyz).rgb);
    float gloss = Gloss(bump);
    float baseAlpha = Sample2(texCoord0.xy).a;

    vec4 sum = BUMP ? BumpSkyHighlight(normal, baseAlpha) : SmoothSkyHighlight();
    if (LIGHTS > 0) sum += Highlight(normal, gloss, diffuse, texCoord4, highlightStrengths[0], baseAlpha);
    if (LIGHTS > 1) sum += Highlight(normal, gloss, specular, texCoord5, highlightStrengths[1], baseAlpha);
    if (LIGHTS > 2) sum += Highlight(normal, gloss, texCoord7, texCoord6, highlightStrengths[2], baseAlpha);
    if (highlightFog.a == 0.0) return sum;

    // The alpha test that the separate passes take: where the base shows none, neither highlight nor fog is drawn.
    float shown = step(0.5, baseAlpha * 255.0);
    float fog = saturate(texCoord4.w * saturate(highlightFog.a) * baseAlpha) * shown;
    return vec4(sum.rgb * shown * (1.0 - fog) + saturate(highlightFog.rgb) * fog, fog);
}

// Merged and Highlights over one part in one draw, for up to two lights, with the highlights' colours where
// MergedGlossy in vertex_merged.glsl puts them. The constants are Merged's, with more in the places that it leaves:
// c1.w, c3.w and c4.w hold the up direction in the world, c2.w is 1 to show the sky's highlight, c6 is the direction
// toward the viewer in the world with the specular alpha, and c7 the tint of the sky's highlight. Stage 5 holds the
// sky's reflection cube for a bump-mapped part. The highlights join the light as the separate passes would add
// them, clamped in an eight-bit target, and the fog comes over both.

#define glossyUp vec3(c[1].w, c[3].w, c[4].w)
#define glossySkyShown c[2].w
#define glossyToViewer c[6].xyz
#define glossyAlpha saturate(c[6].w)
#define glossySkyTint c[7]

vec4 MergedGlossy() {
    vec4 bump = Sample0(texCoord0.zw);
    vec3 normal = BUMP ? Expand(bump.rgb) : CubeUnit(texCoord1.xyz);
    // The frame is linear across the triangle, and so is the up vector that the vertices would have given.
    vec3 light = BUMP ? SkyOverGround(dot(normal, CubeUnit(glossyUp * TangentFrame())), ambientColour, groundColour) +
                            min(Sample1(TangentFrame() * normal).rgb, 1.0) * skyTint
                      : SmoothSurroundings();
    if (LIGHTS > 0) light += Light(normal, diffuse, texCoord4, lightStrengths[0]);
    if (LIGHTS > 1) light += Light(normal, specular, texCoord5, lightStrengths[1]);
    vec4 texel = HAS_TEXTURE2 ? Sample2(texCoord0.xy) : vec4(1.0);
    vec3 surface = min(light, brightest) * texel.rgb * layerColour;

    vec3 highlightNormal = BUMP ? normal : Expand(Sample4(texCoord1.xyz).rgb);
    float gloss = Gloss(bump);
    float baseAlpha = texel.a;
    vec4 sum;
    if (BUMP) {
        vec3 worldNormal = TangentFrame() * highlightNormal;
        sum = HIGH_RANGE ? glossySkyTint * vec4(Sample5(2.0 * worldNormal - glossyToViewer).rgb, baseAlpha)
                         : saturate(Sample5(reflect(-glossyToViewer, normalize(worldNormal))) * glossySkyTint);
    } else {
        vec3 sky = saturate(Sample1(texCoord3.xyz).rgb * saturate(glossySkyTint.rgb));
        sum = vec4(sky, HAS_TEXTURE2 ? baseAlpha : saturate(glossySkyTint.a));
    }
    sum *= glossySkyShown;
    vec4 first = BUMP ? vec4(specular.a, texCoord1.w, texCoord2.w, glossyAlpha)
                      : vec4(specular.a, texCoord0.zw, glossyAlpha);
    vec4 second = BUMP ? vec4(texCoord3.w, texCoord4.w, texCoord5.w, glossyAlpha)
                       : vec4(texCoord1.w, texCoord2.w, texCoord3.w, glossyAlpha);
    if (LIGHTS > 0) sum += Highlight(highlightNormal, gloss, first, texCoord6, lightStrengths[0], baseAlpha);
    if (LIGHTS > 1) sum += Highlight(highlightNormal, gloss, second, texCoord7, lightStrengths[1], baseAlpha);

    // Their own pass is alpha-tested, unless it takes the fog too, as it does on a high-range target.
    bool foggedTogether = fogColour.a != 0.0 && brightest > 1.0;
    float added = foggedTogether ? 1.0 : step(0.5, saturate(sum.a) * 255.0);
    vec3 lit = min(surface + min(sum.rgb, brightest) * added, brightest);
    return vec4(mix(lit, fogColour.rgb, fogColour.a * diffuse.a * texel.a), texel.a);
}
