// Whole files, by their names in the game's folder.
#pragma once

#include <ddraw.h>
#include <stddef.h>

// Gives the number of bytes read: 0 for a missing file.
size_t ReadWholeFile(const char* name, void* buffer, size_t size);
void WriteWholeFile(const char* name, const void* data, size_t size);

// An RSB picture in an off-screen surface; null for a missing file.
IDirectDrawSurface* LoadPicture(const char* name);
