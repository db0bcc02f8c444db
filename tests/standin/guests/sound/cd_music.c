// Drives the CD player. The test provides the tracks.
#include "tests/standin/lib/guest.h"

#include <mmsystem.h>

// Counting from 2 makes kLongTrack 7, the last track, which therefore also serves as the expected
// number of tracks.
enum { kShortTrack = 2, kLowRateTrack, kGarbledTrack, kSurroundTrack, kMissingTrack, kLongTrack };

// Nothing is dispatched, so the notifications need no real window.
static const HWND kWindow = (HWND)0x1234;

// The device that every later command goes to. Open replaces it even when opening fails.
static MCIDEVICEID drive;

static MCIERROR Open(DWORD flags, const char* type) {
    MCI_OPEN_PARMSA open = {.lpstrDeviceType = type};
    const MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | flags, (DWORD_PTR)&open);
    drive = open.wDeviceID;
    return error;
}

static DWORD Status(DWORD item) {
    // Starts at 99 so that a reply which was not filled in cannot pass for 0.
    MCI_STATUS_PARMS status = {.dwReturn = 99, .dwItem = item};
    CHECK_EQ(mciSendCommandA(drive, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status), 0);
    return status.dwReturn;
}

static void Play(DWORD track, DWORD flags) {
    // The start is packed as track, minute, second and frame, so playing begins 1:02 and 3 frames
    // into the track.
    MCI_PLAY_PARMS play = {(DWORD_PTR)kWindow, MCI_MAKE_TMSF(track, 1, 2, 3)};
    CHECK_EQ(mciSendCommandA(drive, MCI_PLAY, MCI_FROM | flags, (DWORD_PTR)&play), 0);
}

// 0 when none is waiting.
static WPARAM Notice(void) {
    MSG message;
    if (!PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        return 0;
    }
    // The message carries the device in lParam and the outcome in wParam.
    CHECK(message.hwnd == kWindow && message.message == MM_MCINOTIFY && message.lParam == (LPARAM)drive);
    return message.wParam;
}

// Polls until a notice arrives, so it must follow a Play with MCI_NOTIFY whose track is able to
// end.
static WPARAM AwaitNotice(void) {
    WPARAM notice;
    while ((notice = Notice()) == 0) {
        Pause(10);
    }
    return notice;
}

static void CheckTracksThatEnd(void) {
    // The track is ignored until the time format has one.
    Play(kLongTrack, MCI_NOTIFY);
    // Track 7 was asked for, but track 2 is the one that plays.
    CHECK_EQ(Status(MCI_STATUS_CURRENT_TRACK), kShortTrack);
    CHECK_EQ(AwaitNotice(), MCI_NOTIFY_SUCCESSFUL);
    CHECK_EQ(Status(MCI_STATUS_MODE), MCI_MODE_STOP);

    MCI_SET_PARMS set = {.dwTimeFormat = MCI_FORMAT_TMSF};
    CHECK_EQ(mciSendCommandA(drive, MCI_SET, MCI_SET_TIME_FORMAT, (DWORD_PTR)&set), 0);
    CHECK_EQ(Status(MCI_STATUS_TIME_FORMAT), MCI_FORMAT_TMSF);
    Play(kLowRateTrack, MCI_NOTIFY);
    CHECK_EQ(AwaitNotice(), MCI_NOTIFY_SUCCESSFUL);
    // Only the track number, 3, is left; the minutes, seconds and frames above it are zero.
    CHECK_EQ(Status(MCI_STATUS_POSITION), kLowRateTrack);

    // Tracks 4 to 6 cannot be played. The command is still accepted, but the drive is stopped at
    // once and no notice may follow.
    for (DWORD track = kGarbledTrack; track <= kMissingTrack; ++track) {
        Play(track, MCI_NOTIFY);
        CHECK_EQ(Status(MCI_STATUS_MODE), MCI_MODE_STOP);
    }
    CHECK_EQ(Notice(), 0);
}

// Each row plays the long track, sends a command and names the notice expected, with 0 for none.
// Stopping and pausing abort a requested notice, while closing drops it. The drive must still
// answer after the close, since the status query and the last row use it.
static void CheckTracksThatAreStopped(void) {
    static const struct {
        DWORD playFlags;
        UINT command;
        WPARAM notice;
    } cases[] = {
        {MCI_NOTIFY, MCI_STOP, MCI_NOTIFY_ABORTED},
        {MCI_NOTIFY, MCI_PAUSE, MCI_NOTIFY_ABORTED},
        {MCI_NOTIFY, MCI_CLOSE, 0},
        {0, MCI_STOP, 0},
    };
    for (DWORD index = 0; index < COUNT_OF(cases); ++index) {
        Play(kLongTrack, cases[index].playFlags);
        CHECK_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PLAY);
        CHECK_EQ(mciSendCommandA(drive, cases[index].command, 0, 0), 0);
        CHECK_EQ(Status(MCI_STATUS_MODE), MCI_MODE_STOP);
        CHECK_EQ(Notice(), cases[index].notice);
    }
    // The second Play cuts off the first, whose notice is aborted. It asks for none itself, so
    // exactly one message arrives.
    Play(kLongTrack, MCI_NOTIFY);
    Play(kLongTrack, 0);
    CHECK_EQ(Notice(), MCI_NOTIFY_ABORTED);
    CHECK_EQ(Notice(), 0);
}

int GuestMain(void) {
    const MCIERROR error = Open(0, "CDAudio");
    Report("open: %lu", error);
    // Failing to open is a valid outcome that has been reported above, so the guest still returns
    // 0.
    if (error != 0) {
        return 0;
    }
    // This failure overwrites the drive, so the successful open on the next line has to follow
    // before any status is asked for.
    CHECK_EQ(Open(0, "waveaudio"), MCIERR_DEVICE_NOT_INSTALLED);
    // With MCI_OPEN_TYPE_ID the type is a number carried in the string pointer.
    CHECK_EQ(Open(MCI_OPEN_TYPE_ID, (const char*)MCI_DEVTYPE_CD_AUDIO), 0);
    CHECK_EQ(Status(MCI_STATUS_NUMBER_OF_TRACKS), kLongTrack);
    CHECK_EQ(Status(MCI_STATUS_MEDIA_PRESENT), TRUE);
    CHECK_EQ(Status(MCI_STATUS_READY), TRUE);
    CHECK_EQ(Status(MCI_STATUS_LENGTH), 0);
    CHECK_EQ(mciSendCommandA(drive, MCI_STATUS, 0, 0), MCIERR_NULL_PARAMETER_BLOCK);
    // Has to run first: it sets the time format without which the next group could not reach the
    // long track.
    CheckTracksThatEnd();
    CheckTracksThatAreStopped();
    return 0;
}
