// The pixel programs. Those named ...Clamped keep to 0..1; their counterparts serve high-range targets.

vec3 Expand(vec3 colour) { return 2.0 * colour - 1.0; }

vec4 CubeColour() { return vec4(diffuse.rgb * Sample0(texCoord0).rgb, diffuse.a); }

// Lighting. Stage 0 gives the normal, with the gloss as alpha; stage 1 a unit vector; stage 2 the surface's alpha.
// A light above full strength arrives as a colour within 0..1, and its strength as c0.x. The high-range highlight
// expands the gloss as it does the normal, so that a gloss of half or less shows no highlight.

float Alignment(vec4 normal) { return dot(Expand(normal.rgb), Expand(Sample1(texCoord1).rgb)); }
vec4 Lit(vec3 light) { return vec4(light * c[0].x, diffuse.a * Sample2(texCoord2).a); }

vec4 BumpDiffuse() { return Lit(max(diffuse.rgb * Alignment(Sample0(texCoord0)), 0.0)); }
vec4 BumpDiffuseClamped() { return Lit(diffuse.rgb * saturate(Alignment(Sample0(texCoord0)))); }

float ExpandedGloss(vec4 normal) { return 2.0 * normal.a - 1.0; }

vec4 BumpSpecular() {
    vec4 normal = Sample0(texCoord0);
    return Lit(max(diffuse.rgb * pow(max(Alignment(normal), 0.0), 16.0) * ExpandedGloss(normal), 0.0));
}

// Stage 3 holds the power as a ramp.
vec4 BumpSpecularClamped() {
    vec4 normal = Sample0(texCoord0);
    return Lit(diffuse.rgb * Sample3(vec2(saturate(Alignment(normal)))).rgb * normal.a);
}

// The light from above by how far the normal points up, screened with that from the ground.
vec3 SkyOverGround(float upward, vec3 sky, vec3 ground) {
    vec3 above = (upward + 1.0) * 0.5 * sky;
    return saturate(above + (1.0 - above) * ground);
}

vec4 Hemisphere() {
    return vec4(SkyOverGround(Alignment(Sample0(texCoord0)), diffuse.rgb, specular.rgb), Sample2(texCoord2).a);
}

// Sky maps on bumps. Stage 1 holds the cube and c0 its tint; coordinates 1 to 3 are the tangent frame in the world.

mat3 TangentFrame() { return mat3(texCoord1.xyz, texCoord2.xyz, texCoord3.xyz); }
vec3 WorldNormal() { return TangentFrame() * Expand(Sample0(texCoord0).rgb); }
vec3 ToViewer() { return vec3(texCoord1.w, texCoord2.w, texCoord3.w); }
vec4 Tinted(vec3 sky) { return c[0] * vec4(sky, diffuse.a * Sample2(texCoord4).a); }

vec4 BumpReflect() { return Tinted(min(Sample1(WorldNormal()).rgb, 1.0)); }
vec4 BumpReflectSpecular() { return Tinted(Sample1(2.0 * WorldNormal() - ToViewer()).rgb); }

vec4 BumpReflectClamped() { return saturate(Sample1(WorldNormal()) * c[0]); }
vec4 BumpReflectSpecularClamped() { return saturate(Sample1(reflect(-ToViewer(), normalize(WorldNormal()))) * c[0]); }

// Shadow maps. A tap's third coordinate is the light's w, which is 1 unless the light is a point.

vec2 Tap(vec4 coordinates) { return coordinates.xy / coordinates.z; }

vec4 ShadowTest() {
    vec4 depths = vec4(Sample0(Tap(texCoord0)).r, Sample1(Tap(texCoord1)).r, Sample2(Tap(texCoord2)).r,
                       Sample3(Tap(texCoord3)).r);
    // Nothing is known to be in the way where the map is still cleared to 0, or does not reach.
    vec2 offCentre = abs(Tap(texCoord0) - 0.5);
    vec4 unblocked = max(step(texCoord4.z, depths), vec4(equal(depths, vec4(0.0))));
    float lit = max(offCentre.x, offCentre.y) > 0.5 ? 1.0 : dot(unblocked, vec4(0.25));
    return vec4(lit * diffuse.rgb, diffuse.a);
}

// What ShadowTest leaves on opaque white under the blend (source x destination + destination x source alpha), with
// both terms in the steps of an eight-bit target as that blend takes them. It can then be written without one.
vec4 ShadowTestOnWhite() {
    vec4 shade = floor(saturate(ShadowTest()) * 255.0 + 0.5) / 255.0;
    return min(shade + shade.a, 1.0);
}

vec4 DepthOut() { return vec4(texCoord0.x, 0.0, 0.0, 0.0); }
