// Programs of the special draw: shadow maps, projected textures, refraction.

// The depth that a shadow map stores. The root spreads a perspective light's precision over its range.
vec3 ShadowDepth(vec4 lightClip) { return lightClip.xyz * inversesqrt(lightClip.w); }

void Depth() {
    PlaceVertex();
    outTexCoord0 = ShadowDepth(outPosition).zzzz;
}

void Projector() {
    vec4 position = PlaceVertex();
    outFog = outPosition.z;
    outDiffuse = c[kColour];
    outTexCoord0 = Transform(position, kSecondMatrix);
}

// Four taps into the shadow map, offset by c8 to c11, and the vertex's own depth with the bias c5.x.
// c6 is the light direction that the pass is given.
void ShadowReceive() {
    vec4 position = PlaceVertex();
    outFog = outPosition.z;
    outDiffuse = c[kColour];
    outSpecular = vec4(dot(Normal(), c[6].xyz));
    vec3 inMap = Transform(position, kTextureMatrix).xyz;
    outTexCoord0.xyz = inMap + c[8].xyz;
    outTexCoord1.xyz = inMap + c[9].xyz;
    outTexCoord2.xyz = inMap + c[10].xyz;
    outTexCoord3.xyz = inMap + c[11].xyz;
    outTexCoord4.xyz = ShadowDepth(Transform(position, kSecondMatrix)) + c[5].x;
}

// Looks up a picture of the screen (through the offset c6 and the scale c5) a little beside the vertex:
// by c7 times the normal in view space.
void Refraction() {
    PlaceVertex();
    outFog = outPosition.z;
    vec4 onScreen = outPosition / outPosition.w;
    vec3 normal = Transform3(Normal(), kSecondMatrix);
    vec2 bend = normal.xy * c[7].xy;
    outDiffuse = c[kColour];
#ifdef SKINNED
    float edge = normal.z + c[5].w;
    outDiffuse.rgb *= c[5].w - edge * edge;
    bend *= c[5].w - onScreen.z;
#endif
    outTexCoord0.xy = (onScreen.xy + c[6].xy) * c[5].xy + bend;
}
