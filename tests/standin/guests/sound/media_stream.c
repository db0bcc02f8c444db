// Calls every method of the multimedia streams through the cross-compiler's own declarations. The test
// provides a film of 64 x 48 whose frames are red, green and blue, a tenth of a second apart.
#include "tests/standin/lib/guest.h"

#define COBJMACROS
#include <amstream.h>

#define OK(call) CHECK_EQ(call, S_OK)

enum { kWidth = 64, kHeight = 48 };

static const WCHAR kFilm[] = L"data\\video\\colours.avi";

static IDirectDraw* directDraw;

typedef struct {
    IAMMultiMediaStream* film;
    IDirectDrawMediaStream* video;
} Player;

static Player CreatePlayer(void) {
    Player player;
    IMediaStream* stream;
    OK(CoCreateInstance(&CLSID_AMMultiMediaStream, NULL, CLSCTX_INPROC_SERVER, &IID_IAMMultiMediaStream,
                        (void**)&player.film));
    OK(IAMMultiMediaStream_Initialize(player.film, STREAMTYPE_READ, 0, NULL));
    OK(IAMMultiMediaStream_AddMediaStream(player.film, (IUnknown*)directDraw, &MSPID_PrimaryVideo, 0, NULL));
    OK(IAMMultiMediaStream_GetMediaStream(player.film, &MSPID_PrimaryVideo, &stream));
    OK(IMediaStream_QueryInterface(stream, &IID_IDirectDrawMediaStream, (void**)&player.video));
    CHECK_EQ(IMediaStream_Release(stream), 2);
    return player;
}

static IDirectDrawSurface* CreateSurface(DWORD width, DWORD height, DDPIXELFORMAT format) {
    DDSURFACEDESC description = {
        sizeof description,        DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT,   height, width,
        .ddpfPixelFormat = format, .ddsCaps = {DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY}};
    IDirectDrawSurface* surface;
    OK(IDirectDraw_CreateSurface(directDraw, &description, &surface, NULL));
    return surface;
}

// The last two bytes of the last row.
static WORD LastPixel(IDirectDrawSurface* surface) {
    DDSURFACEDESC locked = {sizeof locked};
    OK(IDirectDrawSurface_Lock(surface, NULL, &locked, DDLOCK_WAIT, NULL));
    const BYTE* row = (BYTE*)locked.lpSurface + (locked.dwHeight - 1) * locked.lPitch;
    const WORD pixel = *(const WORD*)(row + locked.dwWidth * locked.ddpfPixelFormat.dwRGBBitCount / 8 - 2);
    IDirectDrawSurface_Unlock(surface, NULL);
    return pixel;
}

static void CheckFilmMethods(IAMMultiMediaStream* film) {
    DWORD flags;
    STREAM_TYPE type;
    STREAM_STATE state;
    STREAM_TIME time = -1, duration = -1;
    IMediaStream* stream;
    void* object;
    OK(IAMMultiMediaStream_GetInformation(film, &flags, &type));
    CHECK(flags == (MMSSF_HASCLOCK | MMSSF_SUPPORTSEEK) && type == STREAMTYPE_READ);
    OK(IAMMultiMediaStream_SetState(film, STREAMSTATE_RUN));
    OK(IAMMultiMediaStream_GetState(film, &state));
    OK(IAMMultiMediaStream_Seek(film, 0x100000000));
    OK(IAMMultiMediaStream_GetTime(film, &time));
    OK(IAMMultiMediaStream_GetDuration(film, &duration));
    CHECK(state == STREAMSTATE_RUN && time == 0 && duration == 0);
    OK(IAMMultiMediaStream_Render(film, 0));
    OK(IAMMultiMediaStream_AddMediaStream(film, NULL, &MSPID_PrimaryAudio, 0, &stream));
    CHECK_EQ(IAMMultiMediaStream_GetMediaStream(film, &MSPID_PrimaryAudio, &stream), MS_E_NOSTREAM);
    CHECK_EQ(IAMMultiMediaStream_AddMediaStream(film, NULL, &IID_IUnknown, 0, NULL), MS_E_PURPOSEID);
    CHECK_EQ(IAMMultiMediaStream_EnumMediaStreams(film, 0, &stream), S_FALSE);
    CHECK_EQ(IAMMultiMediaStream_GetEndOfStreamEventHandle(film, &object), E_NOTIMPL);
    CHECK_EQ(IAMMultiMediaStream_GetFilterGraph(film, NULL), E_NOTIMPL);
    CHECK_EQ(IAMMultiMediaStream_GetFilter(film, NULL), E_NOTIMPL);
    CHECK_EQ(IAMMultiMediaStream_OpenMoniker(film, NULL, NULL, 0), E_NOTIMPL);
    OK(IAMMultiMediaStream_QueryInterface(film, &IID_IMultiMediaStream, &object));
    CHECK_EQ(IAMMultiMediaStream_Release(film), 1);
}

static void CheckVideoMethods(IDirectDrawMediaStream* video) {
    MSPID purpose;
    STREAM_TIME time;
    IDirectDraw* given;
    IMultiMediaStream* owner;
    OK(IDirectDrawMediaStream_GetMultiMediaStream(video, &owner));
    CHECK_EQ(IMultiMediaStream_Release(owner), 1);
    OK(IDirectDrawMediaStream_GetInformation(video, &purpose, NULL));
    OK(IDirectDrawMediaStream_GetTimePerFrame(video, &time));
    CHECK(purpose.Data1 == MSPID_PrimaryVideo.Data1 && time == 666666);
    OK(IDirectDrawMediaStream_SetDirectDraw(video, directDraw));
    OK(IDirectDrawMediaStream_GetDirectDraw(video, &given));
    CHECK_EQ(IDirectDraw_Release(given), 2);
    OK(IDirectDrawMediaStream_SendEndOfStream(video, 0));
    CHECK_EQ(IDirectDrawMediaStream_SetSameFormat(video, NULL, 0), E_NOTIMPL);
    CHECK_EQ(IDirectDrawMediaStream_AllocateSample(video, 0, NULL), E_NOTIMPL);
    CHECK_EQ(IDirectDrawMediaStream_CreateSharedSample(video, NULL, 0, NULL), E_NOTIMPL);

    DDSURFACEDESC whole = {0};
    DDSURFACEDESC part = {80, .ddsCaps = {77}};
    OK(IDirectDrawMediaStream_GetFormat(video, &whole, NULL, &part, NULL));
    CHECK(whole.dwSize == sizeof whole && whole.dwWidth == kWidth &&
          whole.ddpfPixelFormat.dwGBitMask == 0x7E0);
    CHECK(part.dwSize == 80 && part.dwHeight == kHeight && part.ddsCaps.dwCaps == 77);
    OK(IDirectDrawMediaStream_SetFormat(video, &whole, NULL));
}

static void CheckSampleMethods(IDirectDrawStreamSample* sample) {
    RECT rect;
    STREAM_TIME start = -1;
    IMediaStream* stream;
    void* same;
    OK(IDirectDrawStreamSample_GetSurface(sample, NULL, &rect));
    CHECK(rect.right == kWidth && rect.bottom == kHeight);
    OK(IDirectDrawStreamSample_SetRect(sample, (&(RECT){1, 2, 3, 4})));
    OK(IDirectDrawStreamSample_GetSurface(sample, NULL, &rect));
    OK(IDirectDrawStreamSample_GetSampleTimes(sample, &start, NULL, NULL));
    CHECK(rect.bottom == 4 && start == 0);
    CHECK_EQ(IDirectDrawStreamSample_SetSampleTimes(sample, NULL, NULL), E_NOTIMPL);
    OK(IDirectDrawStreamSample_CompletionStatus(sample, 0, 0));
    OK(IDirectDrawStreamSample_GetMediaStream(sample, &stream));
    CHECK_EQ(IMediaStream_Release(stream), 3);
    OK(IDirectDrawStreamSample_QueryInterface(sample, &IID_IStreamSample, &same));
    CHECK_EQ(IDirectDrawStreamSample_Release(sample), 1);
}

static void PlayEveryFrame(void) {
    const Player player = CreatePlayer();
    IDirectDrawStreamSample* sample;
    IDirectDrawSurface* surface;
    CHECK_EQ(IAMMultiMediaStream_OpenFile(player.film, L"data\\video\\garbled.avi", 0), 0x80040216);
    CHECK_EQ(IDirectDrawMediaStream_CreateSample(player.video, NULL, NULL, 0, &sample), MS_E_NOSTREAM);
    OK(IAMMultiMediaStream_OpenFile(player.film, kFilm, 0));
    CheckFilmMethods(player.film);
    CheckVideoMethods(player.video);
    OK(IDirectDrawMediaStream_CreateSample(player.video, NULL, NULL, 0, &sample));
    CheckSampleMethods(sample);
    OK(IDirectDrawStreamSample_GetSurface(sample, &surface, NULL));

    static const WORD colours[] = {0xF800, 0x07E0, 0x001F};
    HANDLE updated = CreateEventA(NULL, FALSE, FALSE, NULL);
    const DWORD start = GetTickCount();
    for (DWORD frame = 0; frame < COUNT_OF(colours); ++frame) {
        OK(IDirectDrawStreamSample_Update(sample, 0, updated, NULL, 0));
        CHECK_EQ(WaitForSingleObject(updated, 0), WAIT_OBJECT_0);
        CHECK_EQ(LastPixel(surface), colours[frame]);
    }
    CHECK(GetTickCount() - start >= 195);
    CHECK_EQ(IDirectDrawStreamSample_Update(sample, 0, NULL, NULL, 0), MS_S_ENDOFSTREAM);

    CHECK_EQ(IDirectDrawStreamSample_Release(sample), 0);
    CHECK_EQ(IDirectDrawSurface_Release(surface), 0);
    CHECK_EQ(IDirectDrawMediaStream_Release(player.video), 1);
    CHECK_EQ(IAMMultiMediaStream_Release(player.film), 0);
}

// Gives the surface's last pixel after the first frame, and lets go of the film before its sample.
static WORD PlayInto(IDirectDrawSurface* surface) {
    const Player player = CreatePlayer();
    IDirectDrawStreamSample* sample;
    IMultiMediaStream* owner;
    OK(IAMMultiMediaStream_OpenFile(player.film, kFilm, 0));
    OK(IDirectDrawMediaStream_CreateSample(player.video, surface, NULL, 0, &sample));
    OK(IDirectDrawStreamSample_Update(sample, 0, NULL, NULL, 0));

    CHECK_EQ(IAMMultiMediaStream_Release(player.film), 0);
    CHECK_EQ(IDirectDrawStreamSample_Update(sample, 0, NULL, NULL, 0), MS_S_ENDOFSTREAM);
    CHECK_EQ(IDirectDrawMediaStream_GetMultiMediaStream(player.video, &owner), MS_E_NOSTREAM);
    CHECK_EQ(IDirectDrawMediaStream_Release(player.video), 1);
    CHECK_EQ(IDirectDrawStreamSample_Release(sample), 0);
    return LastPixel(surface);
}

int GuestMain(void) {
    void* object;
    CHECK_EQ(CoCreateInstance(&IID_IUnknown, NULL, 0, &IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    CHECK_EQ(CoCreateInstance(&CLSID_AMMultiMediaStream, NULL, 0, &IID_IMediaStream, &object), E_NOINTERFACE);

    OK(DirectDrawCreate(NULL, &directDraw, NULL));
    PlayEveryFrame();
    const DDPIXELFORMAT rgb555 = {sizeof rgb555, DDPF_RGB, 0, {16}, {0x7C00}, {0x3E0}, {0x1F}};
    const DDPIXELFORMAT palettized = {sizeof palettized, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, {8}};
    CHECK_EQ(PlayInto(CreateSurface(20, 10, rgb555)), 0x7C00);
    CHECK_EQ(PlayInto(CreateSurface(kWidth, kHeight, palettized)), 0);
    return 0;
}
