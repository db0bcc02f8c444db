/*
 * Calls the registration function of each API group, in two batches that share no group, so a
 * caller that wants the whole set has to run both.
 */
#include "core/win32/apis.h"

#include "core/win32/gdi/gdi32_apis.h"
#include "core/win32/kernel/clocks.h"
#include "core/win32/kernel/environment.h"
#include "core/win32/kernel/files.h"
#include "core/win32/kernel/folders.h"
#include "core/win32/kernel/format.h"
#include "core/win32/kernel/locale.h"
#include "core/win32/kernel/memory.h"
#include "core/win32/kernel/modules.h"
#include "core/win32/kernel/process.h"
#include "core/win32/kernel/synchronisation.h"
#include "core/win32/kernel/threads.h"
#include "core/win32/net/winsock.h"
#include "core/win32/sdl/user32_apis.h"
#include "core/win32/winmm/mmio.h"
#include "core/win32/winmm/timers.h"
#include "core/win32/winmm/wave_devices.h"

namespace vantral {

// Wider than its name: memory, environment, process and module functions go in here too. Threads,
// synchronisation, locale, formatting and wave devices come only from the other batch.
void RegisterTimeAndFileApis() {
    RegisterMemoryApis();
    RegisterEnvironmentApis();
    RegisterUser32Apis();
    RegisterGdi32Apis();
    RegisterWsock32Apis();
    RegisterProcessApis();
    RegisterModuleApis();
    RegisterMmioApis();
    RegisterTimerApis();
    RegisterClockApis();
    RegisterFileApis();
    RegisterFolderApis();
}

void RegisterThreadLocaleAndWaveApis() {
    RegisterThreadApis();
    RegisterSynchronisationApis();
    RegisterLocaleApis();
    RegisterFormatApis();
    RegisterWaveApis();
}

}  // namespace vantral
