// Runs the vertex program and hands its results to OpenGL.

uniform vec4 devicePixelShift;  // xy: half a pixel in clip space; z: the size of points.

invariant gl_Position;
SHADED out vec4 diffuse;
SHADED out vec4 specular;
out float deviceFogFactor;
out vec4 texCoord0, texCoord1, texCoord2, texCoord3, texCoord4, texCoord5, texCoord6, texCoord7;

void main() {
    ENTRY_POINT();

    // The one place where the conventions meet. Turning y over makes OpenGL's first row our top row, so that
    // viewports, scissors and textures need no conversion; only Present turns the picture back. The shift takes
    // pixel centres from whole numbers to halves, and depth goes from 0..w to -w..w.
    gl_Position = vec4(vec2(outPosition.x, -outPosition.y) + devicePixelShift.xy * outPosition.w,
                       2.0 * outPosition.z - outPosition.w, outPosition.w);
#ifdef POINT_SIZE
    gl_PointSize = POINT_SIZE;
#endif

    diffuse = saturate(outDiffuse);
    specular = saturate(outSpecular);
    deviceFogFactor = saturate(outFog);
    texCoord0 = outTexCoord0;
    texCoord1 = outTexCoord1;
    texCoord2 = outTexCoord2;
    texCoord3 = outTexCoord3;
    texCoord4 = outTexCoord4;
    texCoord5 = outTexCoord5;
    texCoord6 = outTexCoord6;
    texCoord7 = outTexCoord7;
}
