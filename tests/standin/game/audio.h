// The stand-in's effects, the wind of its mission, and its CD music.
#pragma once

#include <stdbool.h>
#include <windows.h>

typedef enum { kEffectClick, kEffectShot, kEffectExplosion, kEffectCount } Effect;

void AudioStart(HWND window);
void AudioEnd(void);

// At that distance straight ahead.
void PlayEffect(Effect effect, float metres);

void SetWind(bool blowing);

// Plays the CD's tracks in turn, unless they are playing. A mission's 3D view stops them.
void MusicStart(void);

// For MM_MCINOTIFY.
void MusicNotified(WPARAM outcome);
