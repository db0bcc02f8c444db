// Endless sound through a short looping buffer, each quarter of which a thread refills once it has played.
#pragma once

#include <windows.h>

#include <dsound.h>

enum { kStreamRate = 22050 };

// Writes the next mono samples.
typedef void (*SampleSource)(short* samples, int count);

typedef struct SoundStream SoundStream;

SoundStream* SoundStreamStart(IDirectSound* directSound, SampleSource source);
void SoundStreamEnd(SoundStream* stream);
