// Enters the Windows functions into the API table. The registry, the game window's own USER32 functions and
// the voice codec's stubs are registered apart.
#pragma once

namespace vantral {

// Time and files, with the bulk of KERNEL32, USER32, GDI32, WSOCK32 and mmio.
void RegisterTimeAndFileApis();

void RegisterThreadLocaleAndWaveApis();

}  // namespace vantral
