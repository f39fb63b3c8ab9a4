// Programs whose results the texture stages combine.

// One colour for the whole part.
void Colour() {
    PlaceVertex();
    outFog = outPosition.z;
    outDiffuse = c[kColour];
    outTexCoord0 = inTexCoord0;
}

void VertexColour() {
    Colour();
    outDiffuse = inColor0;
}

// The fog's colour, as opaque as the fog is thick. c5 is (start, end, end - start).
void Fog() {
    PlaceVertex();
    outDiffuse = vec4(c[kColour].rgb, FogThickness(c[5]));
    outTexCoord0 = inTexCoord0;
}

// Looks a sky map up along the normal in the world.
void ImageDiffuse() {
    PlaceVertex();
    outDiffuse = c[kColour];
    outTexCoord0.xyz = Transform3(Normal(), kSecondMatrix);
    outTexCoord1 = inTexCoord0;
}

// The same, half way to the direction toward the viewer in c5.
void ImageSpecular() {
    ImageDiffuse();
    outTexCoord0.xyz = Unit(outTexCoord0.xyz + c[5].xyz);
}

void SphereMap() {
    PlaceVertex();
    outFog = outPosition.z;
    outDiffuse = c[kColour];
    vec3 viewNormal = Unit(Transform3(Normal(), kSecondMatrix));
    outTexCoord0.xy = Transform(vec4(viewNormal, 1.0), kTextureMatrix).xy;
}

// Three directional lights, each a direction and a colour from c8 on, over the ambient colour in c6.
const int kVertexLights = 3;
vec3 LightDirection(int i) { return c[8 + 2 * i].xyz; }
vec3 LightColour(int i) { return c[9 + 2 * i].rgb; }

// c3 is the fog's (start, end, end - start, 1).
void VertexLit() {
    PlaceVertex();
    vec3 normal = Normal();
    vec3 light = c[6].rgb;
    for (int i = 0; i < kVertexLights; ++i) light += max(dot(normal, LightDirection(i)), 0.0) * LightColour(i);
    outDiffuse = vec4(light, 1.0) * c[kColour];
    outFog = c[3].w - FogThickness(c[3]);
    outTexCoord0 = inTexCoord0;
}

// c5 is the specular colour and power, c14 the direction toward the viewer.
void VertexLitSpecular() {
    VertexLit();
    vec3 normal = Normal();
    vec3 highlight = vec3(0.0);
    for (int i = 0; i < kVertexLights; ++i) {
        float alignment = dot(normal, Unit(c[14].xyz + LightDirection(i)));
        if (dot(normal, LightDirection(i)) > 0.0 && alignment > 0.0) highlight += pow(alignment, c[5].w) * LightColour(i);
    }
    outSpecular = vec4(highlight * c[5].rgb, c[kColour].a);
}
