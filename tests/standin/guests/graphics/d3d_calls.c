// The same for Direct3D as ddraw_calls.c is for DirectDraw.
#include "tests/standin/guests/graphics/surfaces.h"

// Calls the methods of the Direct3D interfaces and checks their return codes, results and
// reference counts. CheckDirect3D makes one target and one scene and lends them to the other
// checks, so these have to leave the shared objects with the counts that the final releases
// expect. CheckDescription serves the three ways to a device's capabilities: enumeration,
// FindDevice and GetCaps. Some structures are also passed in a shorter size, with a marker behind
// it that shows whether the callee wrote too far.
enum { kDirectX5DescSize = offsetof(D3DDEVICEDESC, dwMaxTextureRepeat) };

static bool Same(const void* first, const void* second, size_t size) {
    return memcmp(first, second, size) == 0;
}

// One description belongs to the kind of device that was asked for. The other must come back with
// its size set and no flags. The fields read here lie before dwMaxTextureRepeat, so the same
// checks fit a full description and one of kDirectX5DescSize bytes.
static void CheckDescription(const D3DDEVICEDESC* full, const D3DDEVICEDESC* empty, DWORD size) {
    CHECK(full->dwSize == size && empty->dwSize == size && empty->dwFlags == 0);
    CHECK(full->dcmColorModel == D3DCOLOR_RGB && full->bClipping && full->dwMaxVertexCount == 65535);
    CHECK(full->dwDevCaps & D3DDEVCAPS_DRAWPRIMTLVERTEX);
    CHECK_EQ(full->dtcTransformCaps.dwCaps, D3DTRANSFORMCAPS_CLIP);
    CHECK_EQ(full->dlcLightingCaps.dwNumLights, 8);
    CHECK_EQ(full->dpcTriCaps.dwSize, sizeof(D3DPRIMCAPS));
    CHECK_EQ(full->dpcLineCaps.dwRasterCaps, 0x61B1);
    CHECK_EQ(full->dpcTriCaps.dwShadeCaps, 0xC528A);
    CHECK_EQ(full->dpcTriCaps.dwTextureCaps,
             D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_TRANSPARENCY);
    CHECK_EQ(full->dpcTriCaps.dwTextureAddressCaps, 0xF);
    CHECK_EQ(full->dwDeviceRenderBitDepth, DDBD_16 | DDBD_32);
    CHECK(full->dwMinTextureWidth == 1 && full->dwMaxTextureHeight == 2048);
}

static HRESULT WINAPI NoteDevice(GUID* guid, char* description, char* name, D3DDEVICEDESC* hardware,
                                 D3DDEVICEDESC* software, void* calls) {
    // The counter behind calls tells the devices apart: the first call has to bring the hardware
    // device, a later one the RGB device. It must therefore be 0 when an enumeration starts.
    const bool first = ++*(int*)calls == 1;
    CHECK(Same(guid, first ? &IID_IDirect3DHALDevice : &IID_IDirect3DRGBDevice, sizeof *guid));
    CHECK_TEXT(description, first ? "Direct3D 11 (Vantral)" : "RGB Emulation");
    CHECK_TEXT(name, first ? "Direct3D HAL" : "RGB Emulation");
    // The RGB device fills the software description and leaves the hardware one empty, so the two
    // change places.
    CheckDescription(first ? hardware : software, first ? software : hardware, sizeof *hardware);
    return D3DENUMRET_OK;
}

static HRESULT WINAPI NoteFormat(DDSURFACEDESC* desc, void* calls) {
    // Each row holds the red mask and the alpha mask. Red alone would not do, as 0x7C00 occurs
    // both with and without an alpha bit. The counter picks the row, which makes the order of the
    // formats part of the check.
    static const DWORD masks[][2] = {{0xF800, 0}, {0x7C00, 0x8000}, {0x0F00, 0xF000}, {0x7C00, 0}};
    const DWORD* wanted = masks[(*(int*)calls)++];
    CHECK(desc->dwFlags == (DDSD_CAPS | DDSD_PIXELFORMAT) && desc->ddsCaps.dwCaps == DDSCAPS_TEXTURE);
    CHECK(desc->ddpfPixelFormat.dwRBitMask == wanted[0] &&
          desc->ddpfPixelFormat.dwRGBAlphaBitMask == wanted[1]);
    CHECK_EQ(desc->ddpfPixelFormat.dwFlags, wanted[1] != 0 ? DDPF_RGB | DDPF_ALPHAPIXELS : DDPF_RGB);
    return D3DENUMRET_OK;
}

static void CheckFindingDevices(IDirect3D* first, IDirect3D2* second) {
    int calls = 0;
    OK(first, EnumDevices, NoteDevice, &calls);
    // This sets the counter back to 0 for the second enumeration without hiding a wrong number of
    // devices: with three in each, 3 - 2 + 3 would give 4 instead of 2.
    calls -= 2;
    OK(second, EnumDevices, NoteDevice, &calls);
    CHECK_EQ(calls, 2);

    D3DFINDDEVICESEARCH search = {sizeof search};
    D3DFINDDEVICERESULT result = {sizeof result};
    OK(first, FindDevice, &search, &result);
    CHECK(Same(&result.guid, &IID_IDirect3DHALDevice, sizeof(GUID)));
    CheckDescription(&result.ddHwDesc, &result.ddSwDesc, sizeof(D3DDEVICEDESC));

    // The game was built for DirectX 5, whose descriptions are shorter.
    char* descriptions = (char*)&result.ddHwDesc;
    // The filling shows how far FindDevice writes. The size set next has room for two short
    // descriptions only, and the byte behind them must still be 0x55 afterwards.
    memset(&result, 0x55, sizeof result);
    result.dwSize = offsetof(D3DFINDDEVICERESULT, ddHwDesc) + 2 * kDirectX5DescSize;
    OK(second, FindDevice, &search, &result);
    // The software description follows the short hardware one directly, so it starts before the
    // place that ddSwDesc has in the full structure.
    CheckDescription(&result.ddHwDesc, (D3DDEVICEDESC*)(descriptions + kDirectX5DescSize), kDirectX5DescSize);
    CHECK_EQ(descriptions[2 * kDirectX5DescSize], 0x55);
}

static void CheckMaterials(IDirect3D* owner) {
    IDirect3DMaterial* first;
    IDirect3DMaterial2* second;
    OK(owner, CreateMaterial, &first, NULL);
    OK(first, QueryInterface, &IID_IDirect3DMaterial2, (void**)&second);
    OK(second, QueryInterface, &IID_IDirect3DMaterial, (void**)&first);

    // A size of 0 is accepted, and GetMaterial still reports the full size.
    D3DMATERIAL given = {.dwSize = 0, .power = 7, .dwRampSize = 16};
    D3DMATERIAL stored[2];
    D3DMATERIALHANDLE handles[2];
    GIVES(DDERR_ALREADYINITIALIZED, first, Initialize, owner);
    OK(first, SetMaterial, &given);
    // Setting through one interface and reading through the other, in both directions, shows that
    // they are two faces of one material.
    OK(second, GetMaterial, &stored[0]);
    given.power = 9;
    OK(second, SetMaterial, &given);
    OK(first, GetMaterial, &stored[1]);
    CHECK(stored[0].dwSize == sizeof given && stored[0].power == 7 && stored[1].power == 9 &&
          stored[1].dwRampSize == 16);
    OK(first, GetHandle, NULL, &handles[0]);
    OK(second, GetHandle, NULL, &handles[1]);
    CHECK(handles[0] == 1 && handles[1] == 1);
    OK(first, Reserve);
    OK(first, Unreserve);
    // The creation and the two QueryInterface calls made three references on one shared count, so
    // two remain.
    GIVES(2, second, Release);
}

static void CheckLights(IDirect3D* first, const Scene* scene) {
    IDirect3DLight* lights[2];
    IDirect3DLight* found;
    OK(first, CreateLight, &lights[0], NULL);
    OK(scene->direct3D, CreateLight, &lights[1], NULL);
    OK(lights[0], QueryInterface, &IID_IDirect3DLight, (void**)&found);
    GIVES(DDERR_ALREADYINITIALIZED, found, Initialize, first);

    // D3DLIGHT2 is D3DLIGHT with dwFlags added at the end. With the shorter size dwFlags lies
    // outside the structure, so its 0x55 has to survive both calls.
    D3DLIGHT2 values = {.dwSize = sizeof(D3DLIGHT), .dvPhi = 2, .dwFlags = 0x55};
    OK(found, SetLight, (D3DLIGHT*)&values);
    OK(found, GetLight, (D3DLIGHT*)&values);
    CHECK(values.dwSize == sizeof(D3DLIGHT) && values.dwFlags == 0x55);
    // Clearing the values first proves that dvPhi comes from the light. A light that was set
    // without flags reads back as active.
    values = (D3DLIGHT2){.dwSize = sizeof values};
    OK(found, GetLight, (D3DLIGHT*)&values);
    CHECK(values.dvPhi == 2 && values.dwFlags == D3DLIGHT_ACTIVE);

    IDirect3DViewport2* viewport = scene->viewport;
    GIVES(D3DERR_NOVIEWPORTS, viewport, NextLight, NULL, &found, D3DNEXT_TAIL);
    // The cast passes an object of the wrong kind, which has to be refused and must not enter the
    // list.
    GIVES(E_INVALIDARG, viewport, AddLight, (IDirect3DLight*)viewport);
    OK(viewport, AddLight, lights[0]);
    OK(viewport, AddLight, lights[1]);
    CHECK(OK(viewport, NextLight, NULL, &found, D3DNEXT_HEAD) && found == lights[0]);
    // When both ends are asked for, the head wins.
    CHECK(OK(viewport, NextLight, NULL, &found, D3DNEXT_HEAD | D3DNEXT_TAIL) && found == lights[0]);
    CHECK(OK(viewport, NextLight, found, &found, D3DNEXT_NEXT) && found == lights[1]);
    GIVES(D3DERR_NOVIEWPORTS, viewport, NextLight, found, &found, D3DNEXT_NEXT);
    OK(viewport, DeleteLight, lights[1]);
    GIVES(E_INVALIDARG, viewport, DeleteLight, lights[1]);
    // The reference left is the one that NextLight handed out with lights[1]. Adding the light and
    // deleting it again leaves the count as it was.
    GIVES(1, lights[1], Release);
}

static void CheckViewport(IDirect3D* owner, const Scene* scene) {
    IDirect3DViewport* first;
    IDirect3DViewport2* viewport;
    OK(owner, CreateViewport, &first, NULL);
    OK(first, QueryInterface, &IID_IDirect3DViewport2, (void**)&viewport);
    OK(viewport, QueryInterface, &IID_IDirect3DViewport, (void**)&first);

    // Across, the scale is 0 and dvMaxX is 3, which gives a clip volume from -3 with a width of 6.
    // Down, dvMaxY is 0 and the scale is used: 100 / (2 * 25) = 2, so the top is 2 and the height
    // 4.
    D3DVIEWPORT old = {sizeof old,    1, 2, 200, 100, .dvScaleY = 25, .dvMaxX = 3, .dvMinZ = 0.25F,
                       .dvMaxZ = 0.5F};
    D3DVIEWPORT2 values;
    OK(first, SetViewport, &old);
    OK(viewport, GetViewport2, &values);
    CHECK(Same(&values, &(D3DVIEWPORT2){sizeof values, 1, 2, 200, 100, -3, 2, 6, 4, 0.25F, 0.5F},
               sizeof values));
    // A clip width of 0 cannot be divided by, and is expected to read back as a scale of 1 and a
    // maximum of 0. The height still gives 100 / 4 = 25.
    values.dvClipWidth = 0;
    OK(viewport, SetViewport2, &values);
    OK(first, GetViewport, &old);
    CHECK(Same(&old, &(D3DVIEWPORT){sizeof old, 1, 2, 200, 100, 1, 25, 0, 2, 0.25F, 0.5F}, sizeof old));

    // Starts at 1 so that TransformVertices has to write its 0 even without vertices.
    DWORD value = 1;
    BOOL valid;
    IDirectDrawSurface* depth;
    GIVES(DDERR_ALREADYINITIALIZED, first, Initialize, owner);
    CHECK(OK(first, TransformVertices, 0, NULL, 0, &value) && value == 0);
    GIVES(E_NOTIMPL, first, LightElements, 0, NULL);
    OK(first, SetBackground, 5);
    CHECK(OK(first, GetBackground, &value, &valid) && value == 5 && valid);
    OK(first, SetBackgroundDepth, NULL);
    CHECK(OK(first, GetBackgroundDepth, &depth, &valid) && depth == NULL && !valid);
    OK(first, Clear, 0, NULL, D3DCLEAR_TARGET);

    IDirect3DDevice2* device = scene->device;
    IDirect3DViewport2* found;
    OK(device, AddViewport, viewport);
    CHECK(OK(device, NextViewport, NULL, &found, D3DNEXT_TAIL) && found == viewport);
    OK(device, SetCurrentViewport, viewport);
    CHECK(OK(device, GetCurrentViewport, &found) && found == viewport);
    // Deleting the current viewport also leaves the device without a current one. The draws in
    // CheckDevice later run in that state.
    OK(device, DeleteViewport, viewport);
    GIVES(E_INVALIDARG, device, DeleteViewport, viewport);
    GIVES(D3DERR_NOCURRENTVIEWPORT, device, GetCurrentViewport, &found);
    // Creation and two QueryInterface calls made three references, NextViewport and
    // GetCurrentViewport one each. One of the five goes here, and the device keeps none after
    // DeleteViewport.
    GIVES(4, viewport, Release);
}

static void CheckStates(IDirect3DDevice2* device) {
    // Has to be read before the calls below change any state. A float state travels as its bits,
    // so 0x3F800000 is 1.0.
    static const DWORD initial[][2] = {
        {D3DRENDERSTATE_TEXTUREADDRESS, D3DTADDRESS_WRAP},
        {D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE},
        {D3DRENDERSTATE_ZENABLE, TRUE},
        {D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID},
        {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRENDERSTATE_ZWRITEENABLE, TRUE},
        {D3DRENDERSTATE_TEXTUREMAG, D3DFILTER_NEAREST},
        {D3DRENDERSTATE_TEXTUREMIN, D3DFILTER_NEAREST},
        {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
        {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO},
        {D3DRENDERSTATE_TEXTUREMAPBLEND, D3DTBLEND_MODULATE},
        {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
        {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRENDERSTATE_FOGTABLEEND, 0x3F800000},
        {D3DRENDERSTATE_FOGTABLEDENSITY, 0x3F800000},
    };
    DWORD value;
    for (size_t row = 0; row < COUNT_OF(initial); ++row) {
        OK(device, GetRenderState, initial[row][0], &value);
        CHECK_EQ(value, initial[row][1]);
    }
    // The combined state sets both directions, which is why the one for V alone reads back as
    // clamped.
    OK(device, SetRenderState, D3DRENDERSTATE_TEXTUREADDRESS, D3DTADDRESS_CLAMP);
    CHECK(OK(device, GetRenderState, D3DRENDERSTATE_TEXTUREADDRESSV, &value) && value == D3DTADDRESS_CLAMP);
    GIVES(E_INVALIDARG, device, SetRenderState, 256, 0);
    GIVES(E_INVALIDARG, device, GetRenderState, 256, &value);
    CHECK(OK(device, GetLightState, D3DLIGHTSTATE_COLORMODEL, &value) && value == D3DCOLOR_RGB);
    GIVES(E_INVALIDARG, device, SetLightState, 16, 0);

    // The new matrix applies first: scaling and then moving leaves the move as it is.
    D3DMATRIX move = {._11 = 1, ._22 = 1, ._33 = 1, ._44 = 1, ._41 = 5};
    // With the scale applied first, _41 stays 5. In the other order the move would be scaled as
    // well, to 10.
    D3DMATRIX scale = {._11 = 2, ._22 = 1, ._33 = 1, ._44 = 1};
    OK(device, SetTransform, D3DTRANSFORMSTATE_VIEW, &move);
    OK(device, MultiplyTransform, D3DTRANSFORMSTATE_VIEW, &scale);
    OK(device, GetTransform, D3DTRANSFORMSTATE_VIEW, &move);
    CHECK(move._11 == 2 && move._41 == 5);
    GIVES(E_INVALIDARG, device, SetTransform, 4, &move);
}

static void CheckDevice(const Scene* scene, IDirectDrawSurface* target) {
    IDirect3DDevice2* device;
    OK(scene->device, QueryInterface, &IID_IDirect3DDevice2, (void**)&device);
    // The pointer stays usable after this, because the scene holds its own reference to the same
    // device.
    GIVES(1, device, Release);

    // With the short size dwMaxTextureRepeat is the first field behind the description, so its 77
    // must survive GetCaps.
    D3DDEVICEDESC hardware = {.dwSize = kDirectX5DescSize, .dwMaxTextureRepeat = 77};
    D3DDEVICEDESC software = hardware;
    OK(device, GetCaps, &hardware, &software);
    CheckDescription(&hardware, &software, kDirectX5DescSize);
    CHECK_EQ(hardware.dwMaxTextureRepeat, 77);

    int formats = 0;
    D3DSTATS stats = {sizeof stats, .dwVerticesProcessed = 1};
    D3DCLIPSTATUS clip = {.maxz = 1};
    IDirect3D2* owner;
    IDirectDrawSurface* found;
    OK(device, SwapTextureHandles, NULL, NULL);
    CHECK(OK(device, GetStats, &stats) && stats.dwSize == sizeof stats && stats.dwVerticesProcessed == 0);
    CHECK(OK(device, EnumTextureFormats, NoteFormat, &formats) && formats == 4);
    CHECK(OK(device, GetDirect3D, &owner) && owner == scene->direct3D);
    IDirect3D2_Release(owner);
    GIVES(E_INVALIDARG, device, SetRenderTarget, NULL, 0);
    OK(device, SetRenderTarget, target, 0);
    CHECK(OK(device, GetRenderTarget, &found) && found == target);
    // One of the two references left is the caller's own, the other belongs to the device that
    // draws into the target.
    GIVES(2, found, Release);
    OK(device, SetClipStatus, &clip);
    CHECK(OK(device, GetClipStatus, &clip) && clip.maxz == 0);

    D3DTLVERTEX vertex = {0};
    WORD index = 0;
    OK(device, BeginScene);
    GIVES(E_INVALIDARG, device, End, 0);
    OK(device, Begin, D3DPT_POINTLIST, D3DVT_TLVERTEX, 0);
    OK(device, Vertex, &vertex);
    GIVES(E_INVALIDARG, device, Index, 0);
    // Succeeds although the Begin above has not been ended, and takes its place: from here on
    // Index is accepted, Vertex is refused, and a single End closes it.
    OK(device, BeginIndexed, D3DPT_POINTLIST, D3DVT_TLVERTEX, &vertex, 1, 0);
    GIVES(E_INVALIDARG, device, Vertex, &vertex);
    OK(device, Index, 0);
    OK(device, End, 0);
    // Neither 4 as a vertex type nor 7 as a primitive type is in its enumeration, yet both draws
    // report success.
    OK(device, DrawPrimitive, D3DPT_POINTLIST, 4, &vertex, 1, 0);
    OK(device, DrawIndexedPrimitive, 7, D3DVT_TLVERTEX, &vertex, 1, &index, 1, 0);
    OK(device, EndScene);
    CheckStates(device);
}

void CheckDirect3D(IDirectDraw* owner) {
    IDirectDrawSurface* target = MakeSurface(owner, 8, 8, DDSCAPS_OFFSCREENPLAIN, NULL);
    const Scene scene = MakeScene(owner, target);
    IDirect3D* first;
    IDirectDraw* again;
    IDirect3DDevice2* none;
    OK(owner, QueryInterface, &IID_IDirect3D, (void**)&first);
    CHECK(OK(first, QueryInterface, &IID_IDirectDraw, (void**)&again) && again == owner);
    GIVES(2, again, Release);
    GIVES(DDERR_ALREADYINITIALIZED, first, Initialize, &IID_IDirect3D);
    GIVES(E_INVALIDARG, scene.direct3D, CreateDevice, &IID_IDirect3DHALDevice, NULL, &none);

    CheckFindingDevices(first, scene.direct3D);
    CheckMaterials(first);
    CheckLights(first, &scene);
    CheckViewport(first, &scene);
    CheckDevice(&scene, target);
    // The device goes first because it holds a reference to the target, which could not reach 0
    // before.
    GIVES(0, scene.device, Release);
    GIVES(0, scene.viewport, Release);
    GIVES(0, target, Release);
    GIVES(1, first, Release);
    GIVES(0, scene.direct3D, Release);
}
