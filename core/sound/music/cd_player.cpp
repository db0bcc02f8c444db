/*
 * Plays the game's CD tracks from files in the music folder, one at a time, and posts a message to
 * the game's window when a track ends or is cut off. The functions that use musicState take
 * musicMutex first, and StopLocked expects it to be held. Starting a track, stopping it, a
 * mission's start and switching music off all go through StopLocked, with or without a notice.
 */
#include "core/sound/music/cd_player.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "common/text.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/sound/music/formats.h"
#include "core/sound/music/track.h"
#include "core/win32/sdl/message_queue.h"

namespace vantral {
namespace {

// Track 1 of the game's disc holds its data.
constexpr int kFirstAudioTrack = 2;
constexpr int kLastTrack = 99;

constexpr uint32_t kMmMciNotify = 0x3B9;
enum class Notice : uint32_t { kSuccessful = 1, kAborted = 4 };

std::mutex musicMutex;
struct {
    std::shared_ptr<MusicTrack> track;
    int currentTrack = 0;
    HWND notifyWindow = nullptr;
    HWND pendingWindow = nullptr;
} musicState;

void Notify(HWND window, Notice notice) {
    if (window != nullptr) {
        PlatformPostMessage(window, kMmMciNotify, static_cast<uint32_t>(notice), kCdAudioDeviceId);
    }
}

std::optional<std::string> MusicTrackPath(int number) {
    // Track 5 is sought as Track05 with each extension in turn, then as Track5. The first file
    // found wins, so the order of musicFormatTable decides between formats.
    for (const int digits : {2, 1}) {
        for (const MusicFormat& format : musicFormatTable) {
            std::string path =
                GameFolder() + FormatToString("music\\Track%0*d%s", digits, number, format.extension);
            if (PlatformFileExists(path)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

int FindHighestTrack() {
    // The highest number is wanted, not how many files there are: with tracks 2 and 7 alone the
    // result is 7.
    for (int number = kLastTrack; number >= kFirstAudioTrack; --number) {
        if (MusicTrackPath(number)) {
            LogPrintf("music: playing CD tracks from the music folder");
            return number;
        }
    }
    LogPrintf("music: no TrackNN files in the music folder");
    return 0;
}

std::unique_ptr<Decoder> OpenTrack(int number) {
    const auto path = MusicTrackPath(number);
    if (!path) {
        LogPrintf("music: no file for CD track %d", number);
        return nullptr;
    }
    auto decoder = OpenMusicFile(*path);
    if (!decoder) {
        LogPrintf("music: could not read %s", path->c_str());
    } else if (decoder->channels > 2) {
        // The mixer's streams take no more than two channels.
        LogPrintf("music: %s has %u channels (only mono/stereo)", path->c_str(), decoder->channels);
        decoder.reset();
    }
    return decoder;
}

// True when a track was playing. One that has ended has had its notification.
bool StopLocked(bool notify) {
    // Moving the pointer out empties musicState.track, so MusicPlaying is false once the lock is
    // released, unless a new track is started.
    const auto track = std::move(musicState.track);
    const bool stopped = track && track->Stop();
    if (stopped && notify) {
        Notify(musicState.notifyWindow, Notice::kAborted);
    }
    return stopped;
}

}  // namespace

int MusicCountTracks() {
    // The folder is searched on the first call; files added later do not change the count.
    static const int trackCount = FindHighestTrack();
    return trackCount;
}

void MusicPlayTrack(int number, HWND notifyWindow) {
    const std::lock_guard lock(musicMutex);
    // Comes first, while notifyWindow is still the old track's, so that the abort is reported to
    // the window that asked for it. If no new file opens, currentTrack keeps its old number.
    StopLocked(/*notify=*/true);
    auto decoder = OpenTrack(number);
    if (!decoder) {
        return;
    }
    musicState.currentTrack = number;
    musicState.notifyWindow = notifyWindow;
    musicState.track =
        MusicTrack::Start(std::move(decoder), [=] { Notify(notifyWindow, Notice::kSuccessful); });
    if (!musicState.track) {
        LogPrintf("music: could not open the sound output");
    } else if (settings.logLevel >= 1) {
        LogPrintf("music: playing CD track %d", number);
    }
}

void MusicStopTrack(bool notify) {
    const std::lock_guard lock(musicMutex);
    StopLocked(notify);
}

bool MusicPlaying() {
    const std::lock_guard lock(musicMutex);
    return musicState.track && musicState.track->Playing();
}

int MusicCurrentTrack() {
    const std::lock_guard lock(musicMutex);
    return musicState.currentTrack;
}

void MusicOnMissionStart() {
    const std::lock_guard lock(musicMutex);
    if (StopLocked(/*notify=*/true)) {
        LogPrintf("music: mission started, track stopped");
    }
}

void MusicSwitch(bool on) {
    const std::lock_guard lock(musicMutex);
    if (!on && StopLocked(/*notify=*/false)) {
        // No notice is posted now; the window is kept so that switching on can send it one.
        musicState.pendingWindow = musicState.notifyWindow;
        LogPrintf("music: switched off, track stopped");
    } else if (on && musicState.pendingWindow != nullptr) {
        // Reports the stopped track as finished, which is the game's cue for another. The exchange
        // clears the window, so switching on twice posts once.
        Notify(std::exchange(musicState.pendingWindow, nullptr), Notice::kSuccessful);
        LogPrintf("music: switched on, the game is asked for its next track");
    }
}

}  // namespace vantral
