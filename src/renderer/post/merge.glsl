// Lays a blurred copy of a high-range scene over it at half strength; see PostEffect.

vec4 MergeTextures_1() {
    return vec4(Sample0(texCoord0).rgb, 0.5);
}
