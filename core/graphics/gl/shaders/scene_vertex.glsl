// Direct3D 5's transform and lighting.

// The rows of the world matrix times the view matrix.
uniform vec4 WV[4];

layout(location = 0) in vec4 inPos;
layout(location = 1) in vec3 inNrm;
layout(location = 2) in vec4 inDif;
layout(location = 3) in vec4 inSpc;
layout(location = 4) in vec2 inUV;

INTERP out vec4 vDif;
INTERP out vec4 vSpc;
out vec2 vUV;
out float vDepth;
out vec3 vVP;
out float vFog;

// Passes over the same polygon may use different versions of this program, and must agree on its depth.
invariant gl_Position;

const int kPreTransformed = 0;
const int kUnlit = 2;

const float kSpotLight = 2.0;
const float kDirectionalLight = 3.0;

vec4 Transform(vec4 p, vec4 rows[4]) {
    return p.x * rows[0] + p.y * rows[1] + p.z * rows[2] + p.w * rows[3];
}

vec4 FromScreen(vec4 p) {
    float w = p.w > 1e-8 ? 1.0 / p.w : 1.0;
    return vec4(p.x * TL.x + TL.y, p.y * TL.z + TL.w, p.z, 1.0) * w;
}

// A Direct3D 5 viewport names its own clip volume, which is mapped onto the standard one here.
vec4 FromClipVolume(vec4 q) {
    return vec4((q.x - Clip.x * q.w) * (2.0 / Clip.z) - q.w,
                (q.y - (Clip.y - Clip.w) * q.w) * (2.0 / Clip.w) - q.w,
                (q.z - ClipZ.x * q.w) / (ClipZ.y - ClipZ.x),
                q.w);
}

float SpotFactor(LightT light, vec3 toLight) {
    float rho = dot(-toLight, normalize(light.dir.xyz));
    if (rho <= light.spot.y) {
        return 0.0;
    }
    if (rho >= light.spot.x) {
        return 1.0;
    }
    float across = clamp((rho - light.spot.y) / max(light.spot.x - light.spot.y, kTiny), 0.0, 1.0);
    return pow(across, max(light.att.w, 0.001));
}

// The direction to the light in xyz, and its attenuation in w.
vec4 Incidence(LightT light, vec3 position) {
    if (light.pos.w == kDirectionalLight) {
        return vec4(-normalize(light.dir.xyz), 1.0);
    }
    vec3 offset = light.pos.xyz - position;
    float dist = length(offset);
    vec3 toLight = offset / max(dist, kTiny);
    if (light.dir.w > 0.0 && dist > light.dir.w) {
        return vec4(toLight, 0.0);
    }
    float attenuation = 1.0 / max(light.att.x + light.att.y * dist + light.att.z * dist * dist, kTiny);
    if (light.pos.w == kSpotLight) {
        attenuation *= SpotFactor(light, toLight);
    }
    return vec4(toLight, attenuation);
}

void Illuminate(vec3 position) {
    if (Fog.z == 0) {
        vDif = vec4(1.0);
        return;
    }
    vec3 normal = normalize(Transform(vec4(inNrm, 0.0), WV).xyz);
    vec3 toEye = normalize(-position);
    vec3 diffuse = MatE.rgb + Ambient.rgb * MatA.rgb;
    vec3 specular = vec3(0.0);
    for (int k = 0; k < Fog.w; ++k) {
        vec4 incidence = Incidence(L[k], position);
        float facing = clamp(dot(normal, incidence.xyz), 0.0, 1.0);
        diffuse += incidence.w * (L[k].a.rgb * MatA.rgb + facing * L[k].d.rgb * MatD.rgb);
        if (MatPow.x > 0.0 && facing > 0.0) {
            float highlight = clamp(dot(normal, normalize(incidence.xyz + toEye)), 0.0, 1.0);
            specular += incidence.w * pow(highlight, MatPow.x) * L[k].s.rgb * MatS.rgb;
        }
    }
    vDif = vec4(clamp(diffuse, 0.0, 1.0), MatD.a);
    vSpc.rgb = clamp(specular, 0.0, 1.0);
}

void main() {
    vDif = inDif.bgra;
    vSpc = inSpc.bgra;
    vUV = inUV;
    vFog = inSpc.a;

    if (Mode.x == kPreTransformed) {
        vDepth = inPos.z;
        vVP = vec3(0.0);
        gl_Position = Out(FromScreen(inPos));
        return;
    }

    vec4 position = Transform(vec4(inPos.xyz, 1.0), WV);
    vDepth = position.z;
    vVP = position.xyz;
    gl_Position = Out(FromClipVolume(Transform(position, P)));
    if (WITH_LIGHTING && Mode.x == kUnlit) {
        Illuminate(position.xyz);
    }
    if (int(ClipZ.z) != kFogNone) {
        vFog = FogFactor(int(ClipZ.z), position.z, MatPow.z, MatPow.w, ClipZ.w);
    }
}
