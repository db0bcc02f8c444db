/*
 * Plays the opening film, as an AVI through DirectShow's multimedia streams if that file exists
 * and otherwise through Smacker. Both ways decode a frame into an off-screen picture, which Show
 * copies to the back buffer and flips. The continues callback is asked between frames and can end
 * the film early. The display must be started first, since both players use its surfaces or its
 * DirectDraw object.
 */
#include "tests/standin/game/film.h"

#define COBJMACROS
#include <amstream.h>

#include "tests/standin/game/display.h"
#include "tests/standin/lib/guest.h"
#include "tests/standin/lib/smack.h"

static void Show(IDirectDrawSurface* picture) {
    // Null rectangles stretch the whole picture over the whole back buffer, so a film of 320 x 240
    // fills the screen.
    IDirectDrawSurface_Blt(backBuffer, NULL, picture, NULL, DDBLT_WAIT, NULL);
    DisplayFlip();
}

static void DrawSmackerFrame(Smack* film, IDirectDrawSurface* picture) {
    DDSURFACEDESC locked = {.dwSize = sizeof locked};
    if (CHECK_EQ(IDirectDrawSurface_Lock(picture, NULL, &locked, DDLOCK_WAIT, NULL), DD_OK)) {
        // This sets where SmackDoFrame will decode to. The address and pitch hold just while the
        // surface is locked, so they are given again for each frame.
        SmackToBuffer(film, 0, 0, locked.lPitch, locked.dwHeight, locked.lpSurface, SMACK_BUFFER_565);
        SmackDoFrame(film);
        CHECK_EQ(SmackToBufferRect(film, 0), 0);
        IDirectDrawSurface_Unlock(picture, NULL);
    }
}

// Both players give the number of frames shown.
static int PlaySmackerFilm(const char* name, FilmContinues continues) {
    // Sound is set up before the film is opened, because SmackOpen prepares the film's sound
    // tracks.
    CHECK(SmackSoundUseDirectSound(NULL));
    Smack* film = SmackOpen(name, 0, -1);
    if (!film) {
        return 0;
    }
    SmackVolumePan(film, 0, SMACK_NORMAL_VOLUME, SMACK_CENTRE);
    IDirectDrawSurface* picture = CreatePicture(film->width, film->height);
    int shown = 0;
    while (true) {
        DrawSmackerFrame(film, picture);
        Show(picture);
        ++shown;
        // Frames count from 0, so a film of 100 frames ends after frame 99, before SmackNextFrame
        // could run past it. The callback comes after the frame, so an opened film shows at least
        // one.
        if (film->frameNumber == film->frames - 1 || !continues()) {
            break;
        }
        SmackNextFrame(film);
        while (SmackWait(film)) {
            Pause(1);
        }
    }
    SmackClose(film);
    IDirectDrawSurface_Release(picture);
    return shown;
}

static int ShowSamples(IMediaStream* stream, FilmContinues continues) {
    IDirectDrawMediaStream* video;
    IDirectDrawStreamSample* sample;
    IDirectDrawSurface* picture;
    if (!CHECK_EQ(IMediaStream_QueryInterface(stream, &IID_IDirectDrawMediaStream, (void**)&video), S_OK) ||
        !CHECK_EQ(IDirectDrawMediaStream_CreateSample(video, NULL, NULL, 0, &sample), S_OK) ||
        !CHECK_EQ(IDirectDrawStreamSample_GetSurface(sample, &picture, NULL), S_OK)) {
        return 0;
    }
    int shown = 0;
    // Update waits for the next frame. At the end it returns MS_S_ENDOFSTREAM, which is a success
    // code too, so the test is for S_OK itself. Here the callback comes first, and the film may
    // end with no frame shown.
    while (continues() && IDirectDrawStreamSample_Update(sample, 0, NULL, NULL, 0) == S_OK) {
        Show(picture);
        ++shown;
    }
    // The sample made this surface itself, and GetSurface added the reference that is released
    // here.
    IDirectDrawSurface_Release(picture);
    IDirectDrawStreamSample_Release(sample);
    IDirectDrawMediaStream_Release(video);
    return shown;
}

static int PlayAviFilm(const WCHAR* name, FilmContinues continues) {
    IAMMultiMediaStream* film;
    IMediaStream* stream;
    if (!CHECK_EQ(CoCreateInstance(&CLSID_AMMultiMediaStream, NULL, CLSCTX_INPROC_SERVER,
                                   &IID_IAMMultiMediaStream, (void**)&film),
                  S_OK)) {
        return 0;
    }
    IAMMultiMediaStream_Initialize(film, STREAMTYPE_READ, 0, NULL);
    // The streams are added before OpenFile, which connects the file's contents to them. Video
    // gets a stream object to draw from, while sound goes to the default renderer and needs none.
    IAMMultiMediaStream_AddMediaStream(film, (IUnknown*)directDraw, &MSPID_PrimaryVideo, 0, &stream);
    IAMMultiMediaStream_AddMediaStream(film, NULL, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, NULL);
    int shown = 0;
    if (IAMMultiMediaStream_OpenFile(film, name, 0) == S_OK) {
        IAMMultiMediaStream_SetState(film, STREAMSTATE_RUN);
        shown = ShowSamples(stream, continues);
    }
    IMediaStream_Release(stream);
    IAMMultiMediaStream_Release(film);
    return shown;
}

void PlayOpeningFilm(FilmContinues continues) {
    const bool eagleWatch = GetFileAttributesA("data\\video\\mpintro.avi") != INVALID_FILE_ATTRIBUTES;
    Report("film: opening");
    const int shown = eagleWatch ? PlayAviFilm(L"data\\video\\mpintro.avi", continues)
                                 : PlaySmackerFilm("data\\video\\intro.smk", continues);
    Report("film: %d frames shown", shown);
}
