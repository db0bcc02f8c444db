// What both stages of the 3D programs share. The block mirrors gpu::CB, which describes its fields.

// A leaner version of a program is built for the draws that do without these.
#ifndef WITH_LIGHTING
#define WITH_LIGHTING true
#endif
#ifndef WITH_SKY_AND_WATER
#define WITH_SKY_AND_WATER true
#endif

#ifdef FLAT
#define INTERP flat
#else
#define INTERP
#endif

struct LightT {
    vec4 d;
    vec4 s;
    vec4 a;
    vec4 pos;
    vec4 dir;
    vec4 att;
    vec4 spot;
};

layout(std140) uniform CB {
    vec4 Dome[4];
    vec4 P[4];
    vec4 Clip;
    vec4 ClipZ;
    vec4 RT;
    vec4 TL;
    ivec4 Mode;
    vec4 Alpha;
    vec4 FogColor;
    ivec4 Fog;
    vec4 Ambient;
    vec4 MatD;
    vec4 MatA;
    vec4 MatS;
    vec4 MatE;
    vec4 MatPow;
    LightT L[8];
    vec4 W[6];
};

const int kFogNone = 0;
const int kFogExp = 1;
const int kFogLinear = 3;

const float kTiny = 1e-6;

// How much of a colour is left at this depth: 1 is no fog.
float FogFactor(int mode, float depth, float start, float end, float density) {
    if (mode == kFogLinear) {
        return clamp((end - depth) / max(end - start, kTiny), 0.0, 1.0);
    }
    float thickness = density * depth;
    return clamp(exp(mode == kFogExp ? -thickness : -thickness * thickness), 0.0, 1.0);
}
