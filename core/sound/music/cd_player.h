// The game's CD drive, whose tracks are the files of the music folder.
#pragma once

#include <cstdint>

#include "core/win32/types.h"

namespace vantral {

constexpr uint32_t kCdAudioDeviceId = 0x5654;

// The highest track number that has a file, looked up once. Tracks below it may be missing.
int MusicCountTracks();

// Plays one track from its beginning. The window, if any, is told once that it has ended or been cut short.
// A track that cannot be played is logged, and nothing follows.
void MusicPlayTrack(int number, HWND notifyWindow);

void MusicStopTrack(bool notify);

bool MusicPlaying();

// The track that was started last, or 0.
int MusicCurrentTrack();

// The game leaves its menu music running into a mission.
void MusicOnMissionStart();

// Switching off stops the track unnoticed; switching on tells the game that it has ended.
void MusicSwitch(bool on);

}  // namespace vantral
