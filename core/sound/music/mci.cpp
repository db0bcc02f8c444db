/*
 * Plays the part of a CD audio device for the game's MCI commands, with the functions of
 * cd_player.h as the drive. mciSendCommandA answers an open itself and hands out kCdAudioDeviceId;
 * commands that carry this id go on to Perform, and others are refused. Perform casts the untyped
 * parameter block to the structure its command expects and passes it to Play, Set or Status. These
 * share timeFormat: Set stores it, Play reads the start position by it, and Status reports by it.
 */
#include "core/sound/music/mci.h"

#include <atomic>

#include "common/text.h"
#include "core/game/api_table.h"
#include "core/platform/log.h"
#include "core/platform/module.h"
#include "core/platform/settings.h"
#include "core/sound/music/cd_player.h"

namespace vantral {
namespace {

enum class Command : uint32_t {
    kOpen = 0x803,
    kClose = 0x804,
    kPlay = 0x806,
    kStop = 0x808,
    kPause = 0x809,
    kSet = 0x80D,
    kStatus = 0x814,
};

enum class StatusItem : uint32_t {
    kPosition = 2,
    kNumberOfTracks = 3,
    kMode = 4,
    kMediaPresent = 5,
    kTimeFormat = 6,
    kReady = 7,
    kCurrentTrack = 8,
};

constexpr uint32_t kFlagNotify = 0x1;
constexpr uint32_t kFlagFrom = 0x4;
constexpr uint32_t kFlagSetTimeFormat = 0x400;
constexpr uint32_t kFlagOpenTypeId = 0x1000;
constexpr uint32_t kFlagOpenType = 0x2000;

constexpr uint16_t kDeviceTypeCdAudio = 0x204;
constexpr uint32_t kFormatMsf = 2;
constexpr uint32_t kFormatTmsf = 10;  // The track is the lowest byte.
constexpr uint32_t kModeStop = 525;
constexpr uint32_t kModePlay = 526;

constexpr uint32_t kMciOk = 0;
constexpr uint32_t kMciErrorNullParameterBlock = 297;
constexpr uint32_t kMciErrorDeviceNotInstalled = 306;

constexpr int kDefaultTrack = 2;

// Each as far as it is used.
struct OpenParams {
    // The fields lie where the caller's MCI structures have them, so none may be inserted or
    // reordered.
    HWND callback;
    uint32_t deviceId;
    const char* deviceType;
};
struct PlayParams {
    HWND callback;
    uint32_t from;
};
struct SetParams {
    HWND callback;
    uint32_t timeFormat;
};
struct StatusParams {
    HWND callback;
    uint32_t result;
    StatusItem item;
};

// Opening and closing the device leave it as it is, so a format holds until the next set command.
// Formats other than kFormatTmsf make Play ignore the start position.
std::atomic<uint32_t> timeFormat = kFormatMsf;

bool NamesCdAudio(uint32_t flags, const OpenParams* params) {
    if (params == nullptr || (flags & kFlagOpenType) == 0) {
        return false;
    }
    if ((flags & kFlagOpenTypeId) != 0) {
        // Here deviceType is a number and not text. Its low 16 bits decide, so 0x00010204 is CD
        // audio too.
        return static_cast<uint16_t>(AddressOf(params->deviceType)) == kDeviceTypeCdAudio;
    }
    return !IsOrdinal(params->deviceType) && EqualsNoCase(params->deviceType, "cdaudio");
}

// The game only ever plays whole tracks, one at a time.
void Play(uint32_t flags, const PlayParams* params) {
    const bool fromTrack = params != nullptr && (flags & kFlagFrom) != 0 && timeFormat == kFormatTmsf;
    // In TMSF, 0x00000005 and 0x01020305 both mean track 5, as the bytes above the lowest are
    // dropped. Without a usable track this is 0, which becomes track 2 below.
    const int track = fromTrack ? static_cast<uint8_t>(params->from) : 0;
    const bool notify = params != nullptr && (flags & kFlagNotify) != 0;
    MusicPlayTrack(track != 0 ? track : kDefaultTrack, notify ? params->callback : nullptr);
}

void Set(uint32_t flags, const SetParams* params) {
    if (params != nullptr && (flags & kFlagSetTimeFormat) != 0) {
        timeFormat = params->timeFormat;
    }
}

uint32_t ValueOf(StatusItem item) {
    switch (item) {
    case StatusItem::kPosition: return timeFormat == kFormatTmsf ? MusicCurrentTrack() : 0;
    case StatusItem::kNumberOfTracks: return MusicCountTracks();
    case StatusItem::kMode: return MusicPlaying() ? kModePlay : kModeStop;
    case StatusItem::kMediaPresent: return MusicCountTracks() > 0 ? 1 : 0;
    case StatusItem::kTimeFormat: return timeFormat;
    case StatusItem::kReady: return 1;
    case StatusItem::kCurrentTrack: return MusicCurrentTrack();
    default: return 0;
    }
}

uint32_t Status(StatusParams* params) {
    if (params == nullptr) {
        return kMciErrorNullParameterBlock;
    }
    params->result = ValueOf(params->item);
    return kMciOk;
}

uint32_t Perform(Command command, uint32_t flags, void* params) {
    if (settings.logLevel >= 2 && command != Command::kStatus && command != Command::kSet) {
        LogPrintf("music: MCI command 0x%x flags 0x%x%s", static_cast<uint32_t>(command), flags,
                  MusicPlaying() ? " (playing)" : "");
    }
    switch (command) {
    case Command::kClose: MusicStopTrack(/*notify=*/false); break;
    case Command::kPlay: Play(flags, static_cast<PlayParams*>(params)); break;
    // Pause ends the track just as stop does; a later play begins at the start of a track.
    case Command::kStop:
    case Command::kPause: MusicStopTrack(/*notify=*/true); break;
    case Command::kSet: Set(flags, static_cast<SetParams*>(params)); break;
    case Command::kStatus: return Status(static_cast<StatusParams*>(params));
    // Other commands count as done, though nothing happens.
    default: break;
    }
    return kMciOk;
}

uint32_t GAME_API mciSendCommandA(uint32_t deviceId, Command command, uint32_t flags, void* params) {
    if (settings.cdMusic == 0) {
        return kMciErrorDeviceNotInstalled;
    }
    // The block may belong to another command, so it must not be read as OpenParams until the
    // first test has found an open.
    if (auto* open = static_cast<OpenParams*>(params);
        command == Command::kOpen && NamesCdAudio(flags, open)) {
        MusicCountTracks();
        open->deviceId = kCdAudioDeviceId;
        return kMciOk;
    }
    return deviceId == kCdAudioDeviceId ? Perform(command, flags, params) : kMciErrorDeviceNotInstalled;
}

}  // namespace

void RegisterMciApis() { RegisterApi("WINMM.dll", "mciSendCommandA", mciSendCommandA); }

}  // namespace vantral
