// Runs the pixel program or the texture stages, then the alpha test and the fog.

uniform vec4 deviceFogColor;
uniform vec4 deviceAlphaReference;  // x: 0..255

in float deviceFogFactor;
layout(location = 0) out vec4 deviceOutput;

void main() {
    deviceOutput = ENTRY_POINT();
#ifdef ALPHA_PASSES
    if (!ALPHA_PASSES(floor(saturate(deviceOutput.a) * 255.0 + 0.5), deviceAlphaReference.x)) discard;
#endif
#ifdef APPLY_FOG
    deviceOutput.rgb = mix(deviceFogColor.rgb, deviceOutput.rgb, deviceFogFactor);
#endif
}
