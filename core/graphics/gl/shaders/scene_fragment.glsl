// Direct3D 5's texturing, alpha test and fog, with Vantral's own sky and water.

INTERP in vec4 vDif;
INTERP in vec4 vSpc;
in vec2 vUV;
in float vDepth;
in vec3 vVP;
in float vFog;

const int kTextured = 1;
const int kTextureHasAlpha = 2;
const int kTextureHasColourKey = 4;
const int kColourKeying = 8;
const int kAlphaTest = 16;
const int kSpecular = 32;
const int kSkyDome = 64;
const int kSkyGradient = 128;
const int kWater = 256;

const float kPi = 3.14159265;
const float kHalfPi = 1.5707963;
const float kTwoPi = 6.2831853;

bool Has(int flags) {
    return (Mode.z & flags) == flags;
}

bool Draws(int effect) {
    return WITH_SKY_AND_WATER && Has(effect);
}

// Unlike the built-in atan it is defined at the origin, which is the sky's zenith.
float Atan2(float y, float x) {
    float a = min(abs(x), abs(y)) / max(max(abs(x), abs(y)), 1e-8);
    float q = a * a;
    float r = ((-0.0464964749 * q + 0.15931422) * q - 0.327622764) * q * a + a;
    r = abs(y) > abs(x) ? kHalfPi - r : r;
    r = x < 0.0 ? kPi - r : r;
    return y < 0.0 ? -r : r;
}

// Dome's first three rows turn the camera's directions into the world's. Dome[3] holds the view's x and y
// scales, the texture's radius and the NDC scale; P[0] the texture's centre and the NDC offsets.
vec2 SkyDomeUV(vec2 pixel) {
    vec2 ndc = vec2(pixel.x * RT.z * 2.0 - 1.0, 1.0 - pixel.y * RT.w * 2.0);
    vec3 view = vec3((ndc * Dome[3].w - P[0].zw) / Dome[3].xy, 1.0);
    vec3 world = vec3(dot(view, Dome[0].xyz), dot(view, Dome[1].xyz), dot(view, Dome[2].xyz));
    float radius = 1.0 - Atan2(world.y, length(world.xz)) / kHalfPi;
    float azimuth = Atan2(world.x, world.z);
    return vec2(sin(azimuth), cos(azimuth)) * radius * Dome[3].z + P[0].xy;
}

// L[0].d is the world's up axis with the horizon's weight; L[0].s and L[0].a are the horizontal axes, the
// first with the margin to keep from the texture's top and bottom.
vec2 SkyGradientUV(vec3 direction) {
    float up = dot(direction, L[0].d.xyz);
    vec2 ground = vec2(dot(direction, L[0].s.xyz), dot(direction, L[0].a.xyz));
    float height = up > 0.0 ? up / (up + L[0].d.w * length(ground)) : 0.0;
    return vec2(fract(Atan2(ground.x, -ground.y) * 0.15915494), clamp(1.0 - height, L[0].s.w, 1.0 - L[0].s.w));
}

// Direction in xy, frequency in z.
const vec3 kWaves[6] = vec3[](
    vec3(0.80, 0.60, 1.00),
    vec3(-0.45, 0.89, 1.70),
    vec3(0.20, -0.98, 2.60),
    vec3(-0.93, -0.37, 3.70),
    vec3(0.62, -0.78, 5.30),
    vec3(0.99, 0.12, 7.90));

vec2 WaterSlope(vec2 p, float seconds) {
    vec2 slope = vec2(0.0);
    for (int k = 0; k < kWaves.length(); ++k) {
        float phase = dot(kWaves[k].xy, p) * kWaves[k].z * kTwoPi + seconds * (1.3 + 0.55 * float(k));
        slope += kWaves[k].xy * cos(phase) / (1.0 + 0.9 * float(k));
    }
    return slope * 0.35;
}

// The ripples fade out with distance, where they would only shimmer.
vec2 Ripples() {
    vec2 p = vUV * W[2].w;
    return WaterSlope(p, W[0].w) * clamp(1.25 - 5.0 * length(fwidth(p)), 0.0, 1.0);
}

vec4 SampleTexture(vec2 slope) {
    vec2 uv = vUV;
    if (Draws(kSkyDome)) {
        uv = SkyDomeUV(PixelPos());
    } else if (Draws(kSkyGradient)) {
        uv = SkyGradientUV(vVP);
    }
    uv += slope * 0.012;
    // The gradient's u jumps from 1 to 0, where mipmapping would draw a seam.
    if (Draws(kSkyGradient)) {
        return textureLod(Tex, uv, 0.0);
    }
    return texture(Tex, uv);
}

const int kDecal = 1;
const int kDecalAlpha = 3;
const int kModulateAlpha = 4;
const int kDecalMask = 5;
const int kModulateMask = 6;
const int kCopy = 7;
const int kAdd = 8;

vec4 BlendTexel(vec4 texel) {
    switch (Mode.y) {
    case kDecal:
    case kCopy: return texel;
    case kDecalAlpha: return vec4(mix(vDif.rgb, texel.rgb, texel.a), vDif.a);
    case kModulateAlpha: return texel * vDif;
    case kDecalMask: return vec4(texel.rgb, vDif.a);
    case kModulateMask: return vec4(texel.rgb * vDif.rgb, vDif.a);
    case kAdd: return vec4(clamp(texel.rgb + vDif.rgb, 0.0, 1.0), vDif.a);
    }
    return vec4(texel.rgb * vDif.rgb, Has(kTextureHasAlpha) ? texel.a : vDif.a);
}

const int kNever = 1;
const int kLess = 2;
const int kEqual = 3;
const int kLessEqual = 4;
const int kGreater = 5;
const int kNotEqual = 6;
const int kGreaterEqual = 7;

bool AlphaPass(float alpha, int comparison, float reference) {
    bool same = abs(alpha - reference) < 0.5 / 255.0;
    switch (comparison) {
    case kNever: return false;
    case kLess: return alpha < reference;
    case kEqual: return same;
    case kLessEqual: return alpha <= reference;
    case kGreater: return alpha > reference;
    case kNotEqual: return !same;
    case kGreaterEqual: return alpha >= reference;
    }
    return true;
}

void main() {
    vec4 colour = vDif;
    vec2 slope = vec2(0.0);
    if (Draws(kWater)) {
        slope = Ripples();
    }

    if (Has(kTextured)) {
        vec4 texel = SampleTexture(slope);
        if (Has(kTextureHasColourKey | kColourKeying) && texel.a < (Has(kTextureHasAlpha) ? 0.02 : 0.5)) {
            discard;
        }
        if (!Has(kTextureHasAlpha)) {
            texel.a = 1.0;
        }
        colour = BlendTexel(texel);
    }
    if (Has(kSpecular)) {
        colour.rgb = clamp(colour.rgb + vSpc.rgb, 0.0, 1.0);
    }
    if (Draws(kWater)) {
        colour.rgb *= 1.0 + dot(slope, vec2(0.6, 0.8)) * 0.10 * W[1].w;
    }
    if (Has(kAlphaTest) && !AlphaPass(colour.a, Mode.w, Alpha.x)) {
        discard;
    }

    if (Fog.x != kFogNone) {
        colour.rgb = mix(FogColor.rgb, colour.rgb, FogFactor(Fog.x, vDepth, Alpha.y, Alpha.z, Alpha.w));
    } else if (Fog.y != 0) {
        colour.rgb = mix(FogColor.rgb, colour.rgb, clamp(vFog, 0.0, 1.0));
    }
    outColor = colour;
}
