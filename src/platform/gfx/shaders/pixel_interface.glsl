// What a pixel program can read. gl/shader_generator.cpp follows this with the functions Sample0 to Sample7.

SHADED in vec4 diffuse;
SHADED in vec4 specular;
in vec4 texCoord0, texCoord1, texCoord2, texCoord3, texCoord4, texCoord5, texCoord6, texCoord7;

// The two halves of a program share one name space, and the vertex half has a `c` too.
uniform vec4 devicePixelConstants[8];
#define c devicePixelConstants

// Any coordinates as four components.
vec4 DeviceWiden(vec2 p) { return vec4(p, 0.0, 1.0); }
vec4 DeviceWiden(vec3 p) { return vec4(p, 1.0); }
vec4 DeviceWiden(vec4 p) { return p; }

vec4 DeviceSampleFlat(sampler2D unit, vec4 p) { return texture(unit, p.xy); }
vec4 DeviceSampleProjected(sampler2D unit, vec4 p) { return textureProj(unit, p); }
vec4 DeviceSampleCube(samplerCube unit, vec4 p) { return texture(unit, p.xyz); }
vec4 DeviceSampleDepth(sampler2DShadow unit, vec4 p) { return vec4(textureProj(unit, vec4(p.xy, p.z / 16777215.0, p.w))); }
