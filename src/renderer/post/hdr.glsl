// The techniques of HdrPipeline.

const int MAX_SAMPLES = 16;
const float BRIGHT_PASS_THRESHOLD = 3.5;
const float BRIGHT_PASS_OFFSET = 10.0;
const vec3 LUMINANCE_VECTOR = vec3(0.2125, 0.7154, 0.0721);
const vec3 BLUE_SHIFT_VECTOR = vec3(1.05, 0.97, 1.27);

uniform vec2 g_avSampleOffsets[MAX_SAMPLES];
uniform vec4 g_avSampleWeights[MAX_SAMPLES];
uniform float g_fMiddleGray;
uniform float g_fElapsedTime;
uniform bool g_bEnableBlueShift;
uniform bool g_bEnableToneMap;
uniform float g_fBloomScale;
uniform float g_fStarScale;

// Where a 1 x 1 luminance texture is sampled.
const vec2 kOnlyTexel = vec2(0.5);

// Filters over texture 0

vec4 Tap(int i) {
    return Sample0(texCoord0.xy + g_avSampleOffsets[i]);
}

vec4 MeanOfTaps(int count) {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < count; ++i) sum += Tap(i);
    return sum / float(count);
}

vec4 WeightedTaps(int count) {
    vec4 sum = vec4(0.0);
    for (int i = 0; i < count; ++i) sum += g_avSampleWeights[i] * Tap(i);
    return sum;
}

vec4 DownScale4x4() { return MeanOfTaps(16); }
vec4 DownScale2x2() { return MeanOfTaps(4); }
vec4 GaussBlur5x5() { return WeightedTaps(12); }  // The kernel's thirteenth tap, the faint one at (2, 0), is left out.
vec4 Bloom() { return WeightedTaps(15); }
vec4 Star() { return WeightedTaps(8); }
// A streak's later taps lose their weight where they would only find the picture's clamped edge; these leave them out.
vec4 Star_1() { return WeightedTaps(1); }
vec4 Star_2() { return WeightedTaps(2); }
vec4 Star_3() { return WeightedTaps(3); }
vec4 Star_4() { return WeightedTaps(4); }
vec4 Star_5() { return WeightedTaps(5); }
vec4 Star_6() { return WeightedTaps(6); }
vec4 Star_7() { return WeightedTaps(7); }

// Streaks of several lines in one draw. The pictures of the lines lie side by side in a row of slots of one size,
// and a tap is clamped to its own slot as it would be to a picture of its own.
const int MAX_STAR_LINES = 8;
const int STAR_TAPS = 8;
uniform vec4 g_vStarRow;                                // slots in the row; half a texel of a slot in u and v
uniform float g_fStarLineCount;                         // lines summed
uniform vec4 g_avStarLines[MAX_STAR_LINES];             // for each: its slot, its taps, its share of the sum
uniform vec2 g_avStarOffsets[MAX_STAR_LINES * STAR_TAPS];
uniform vec4 g_avStarWeights[MAX_STAR_LINES * STAR_TAPS];

vec4 SlotTap(float slot, vec2 at) {
    vec2 inside = clamp(at, g_vStarRow.yz, 1.0 - g_vStarRow.yz);
    return Sample0(vec2((slot + inside.x) / g_vStarRow.x, inside.y));
}

vec4 StarLines() {
    vec4 sum = vec4(0.0);
    for (int line = 0; line < int(g_fStarLineCount); ++line) {
        vec4 streak = vec4(0.0);
        for (int i = 0; i < int(g_avStarLines[line].y); ++i) {
            int tap = STAR_TAPS * line + i;
            streak += g_avStarWeights[tap] * SlotTap(g_avStarLines[line].x, texCoord0.xy + g_avStarOffsets[tap]);
        }
        sum += g_avStarLines[line].z * streak;
    }
    return sum;
}

// The geometric mean of the luminance: logarithms are averaged down to one texel, which is raised again.

vec4 Grey(float level) {
    return vec4(level, level, level, 1.0);
}

vec4 SampleAvgLum() {
    float sum = 0.0;
    for (int i = 0; i < 9; ++i) sum += log(dot(Tap(i).rgb, LUMINANCE_VECTOR) + 0.0001);
    return Grey(sum / 9.0);
}

vec4 ResampleAvgLum() { return Grey(MeanOfTaps(16).r); }
vec4 ResampleAvgLumExp() { return Grey(exp(MeanOfTaps(16).r)); }

// The eye closes 2 % of the gap to the measured luminance in each thirtieth of a second.
vec4 CalculateAdaptedLum() {
    float adapted = Sample0(kOnlyTexel).r, measured = Sample1(kOnlyTexel).r;
    return Grey(adapted + (measured - adapted) * (1.0 - pow(0.98, 30.0 * g_fElapsedTime)));
}

// Brightness as the adapted eye sees it

vec3 Expose(vec3 colour, float adaptedLuminance) {
    return colour * g_fMiddleGray / (adaptedLuminance + 0.001);
}

vec4 KeepBright(float adaptedLuminance) {
    vec4 scene = Sample0(texCoord0);
    vec4 excess = max(vec4(Expose(scene.rgb, adaptedLuminance) - BRIGHT_PASS_THRESHOLD, scene.a), 0.0);
    return vec4(excess.rgb / (BRIGHT_PASS_OFFSET + excess.rgb), excess.a);
}

vec4 BrightPassFilter() { return KeepBright(Sample1(kOnlyTexel).r); }
vec4 BrightPassFilter_2() { return KeepBright(0.05); }

// Weighted sums of the first textures

vec4 MergeTextures_1() { return g_avSampleWeights[0] * Sample0(texCoord0); }
vec4 MergeTextures_2() { return MergeTextures_1() + g_avSampleWeights[1] * Sample1(texCoord0); }
vec4 MergeTextures_3() { return MergeTextures_2() + g_avSampleWeights[2] * Sample2(texCoord0); }
vec4 MergeTextures_4() { return MergeTextures_3() + g_avSampleWeights[3] * Sample3(texCoord0); }
vec4 MergeTextures_5() { return MergeTextures_4() + g_avSampleWeights[4] * Sample4(texCoord0); }
vec4 MergeTextures_6() { return MergeTextures_5() + g_avSampleWeights[5] * Sample5(texCoord0); }
vec4 MergeTextures_7() { return MergeTextures_6() + g_avSampleWeights[6] * Sample6(texCoord0); }
vec4 MergeTextures_8() { return MergeTextures_7() + g_avSampleWeights[7] * Sample7(texCoord0); }

// Textures: the scene, the bloom, the streaks, the adapted luminance.
vec4 FinalScenePass() {
    vec4 scene = Sample0(texCoord0);
    float adapted = Sample3(kOnlyTexel).r;
    if (g_bEnableBlueShift) {
        // In the dark the eye sees with its rods, in shades of blue.
        vec3 rods = dot(scene.rgb, LUMINANCE_VECTOR) * BLUE_SHIFT_VECTOR;
        scene.rgb = mix(scene.rgb, rods, saturate(1.0 - (adapted + 1.5) / 4.1));
    }
    if (g_bEnableToneMap) scene = 0.4 * scene + 0.15 * vec4(Expose(scene.rgb, adapted), scene.a);
    return scene + g_fStarScale * Sample2(texCoord0) + g_fBloomScale * Sample1(texCoord0);
}
