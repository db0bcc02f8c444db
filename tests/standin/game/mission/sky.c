/*
 * Draws a painted tent around the camera and then a sheet of clouds across the screen. DrawSky
 * belongs between BeginView and EndView and ahead of the world: it writes no depth, so whatever is
 * drawn later covers it. It leaves depth and fog off for the next drawer to set.
 */
#include "tests/standin/game/mission/sky.h"

#include "tests/standin/game/mission/camera.h"
#include "tests/standin/game/mission/renderer.h"
#include "tests/standin/lib/guest.h"

enum { kTentSides = 12 };

// The padding holds the three fields in use at offsets 264, 272 and 280.
typedef struct {
    char unused[264];
    float textureScale;
    float unused268;
    float offsetU;
    float unused276;
    float offsetV;
} CloudLayer;

static CloudLayer clouds = {.textureScale = 1};

// The add takes back both pushes before the jump, so DrawCloudsBody finds its arguments as the
// caller left them.
ASM_AT_PROFILE(messageListFn, DrawClouds, "push $-1; push $_CloudsScope; add $8, %esp; jmp _DrawCloudsBody");
ASM_AT_PROFILE(messageListScopeTable, CloudsScope, "ret");
void METHOD DrawClouds(CloudLayer* self, int width, int height);

// Centred on the eye, so walking never brings it nearer. The last side repeats the first point to
// close the ring, and 0.99 stops short of the texture's end, where it would start again from the
// top.
static void DrawTent(void) {
    const float radius = 2000;
    const Vector eye = camera.position;
    D3DLVERTEX fan[kTentSides + 2] = {
        {.x = eye.x, .y = eye.y + radius * 0.4F, .z = eye.z, .color = 0xFFFFFFFF}};
    for (int side = 0; side <= kTentSides; ++side) {
        const float angle = 2 * kPi * side / kTentSides;
        fan[side + 1] = (D3DLVERTEX){.x = eye.x + radius * Sin(angle),
                                     .y = eye.y,
                                     .z = eye.z + radius * Cos(angle),
                                     .color = 0xFFFFFFFF,
                                     .tv = 0.99F};
    }
    SetState(D3DRENDERSTATE_TEXTUREHANDLE, TextureHandle(kSkyGradient));
    IDirect3DDevice2_DrawPrimitive(device, D3DPT_TRIANGLEFAN, D3DVT_LVERTEX, fan, COUNT_OF(fan), 0);
}

// One quad across the screen, from its top to just above the horizon, where it fades out.
void METHOD DrawCloudsBody(CloudLayer* self, int width, int height) {
    const float lowestRise = 0.08F;
    // The screen height, from -1 to 1, at which a ray rises by 0.08. For a level camera and a _22
    // of 2.5 it is 0.2. At 1 or more that line lies above the screen, and no clouds show.
    const float bottom = (lowestRise - camera.ahead.y) / camera.up.y * camera.projection._22;
    if (bottom >= 1) {
        return;
    }
    D3DTLVERTEX strip[4];
    for (int index = 0; index < 4; ++index) {
        const float x = index % 2 ? 1 : -1;
        const float y = index < 2 ? 1 : bottom;
        const Vector ray = Plus(camera.ahead, Plus(Times(camera.right, x / camera.projection._11),
                                                   Times(camera.up, y / camera.projection._22)));
        // Dividing by the rise finds where the ray meets a flat layer overhead. The lower limit on
        // the rise keeps this from reaching zero.
        const float scale = 0.25F * self->textureScale / ray.y;
        // Distance to the layer grows as the rise shrinks, so the rise serves as rhw and the
        // texture recedes in perspective.
        strip[index] = (D3DTLVERTEX){.sx = (1 + x) * width / 2,
                                     .sy = (1 - y) * height / 2,
                                     .rhw = ray.y,
                                     .color = index < 2 ? 0xFFFFFFFF : 0x00FFFFFF,
                                     .tu = self->offsetU + ray.x * scale,
                                     .tv = self->offsetV + ray.z * scale};
    }
    SetState(D3DRENDERSTATE_TEXTUREHANDLE, TextureHandle(kClouds));
    SetState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    IDirect3DDevice2_DrawPrimitive(device, D3DPT_TRIANGLESTRIP, D3DVT_TLVERTEX, strip, COUNT_OF(strip), 0);
    SetState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
}

void DrawSky(void) {
    const int driftMillis = 200000;
    // Runs from 0 to 1 in 200 seconds. The texture repeats at whole numbers, so the jump back does
    // not show.
    clouds.offsetU = (float)(int)(GetTickCount() % driftMillis) / driftMillis;
    UseDepth(false);
    SetState(D3DRENDERSTATE_FOGENABLE, FALSE);
    DrawTent();
    DrawClouds(&clouds, kViewWidth, kViewHeight);
}
