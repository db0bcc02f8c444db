// The census: at [Debug] LogLevel 2, a log of all that the game does in a few chosen frames.
#pragma once

#include "core/platform/settings.h"

namespace vantral {

inline bool DetailedLog() { return settings.logLevel > 1; }

bool CensusActive();

// Logs "census: " and the text, during a census frame only.
[[gnu::format(printf, 1, 2)]] void CensusLog(const char* format, ...);

void CensusNoteDevice();
void CensusNoteFlip();

}  // namespace vantral
