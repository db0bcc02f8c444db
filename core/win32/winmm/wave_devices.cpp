/*
 * Answers the wave output and input functions as on a machine with no sound card. Opening fails
 * with a no-driver error, and each function that takes a device handle reports an invalid handle.
 * Nothing is kept between calls, so the replies do not depend on their order.
 */
#include "core/win32/winmm/wave_devices.h"

#include "core/game/api_table.h"
#include "core/platform/windows_abi.h"
#include "core/win32/winmm/results.h"

namespace vantral {
namespace {

uint32_t GAME_API WaveOpen(HANDLE* device, uint32_t /*deviceId*/, const void* /*format*/, void* /*callback*/,
                           uint32_t /*user*/, uint32_t /*flags*/) {
    // Overwrites the caller's handle although the open fails, so that no old value is left there
    // to pass for a device.
    StoreIfAsked(device, nullptr);
    return kMmNoDriver;
}

// Two functions, because each removes its own number of arguments from the stack.
uint32_t GAME_API WaveControl(HANDLE /*device*/) { return kMmInvalidHandle; }

// Leaves the header as it was, so its flags do not change.
uint32_t GAME_API WaveBuffer(HANDLE /*device*/, void* /*header*/, uint32_t /*headerSize*/) {
    return kMmInvalidHandle;
}

}  // namespace

void RegisterWaveApis() {
    // Output and input share the functions, because their argument lists take the same space.
    RegisterApis(kWinmm, {
                             {"waveOutOpen", WaveOpen},
                             {"waveOutClose", WaveControl},
                             {"waveOutPrepareHeader", WaveBuffer},
                             {"waveOutUnprepareHeader", WaveBuffer},
                             {"waveOutWrite", WaveBuffer},
                             {"waveOutReset", WaveControl},
                             {"waveOutPause", WaveControl},
                             {"waveOutRestart", WaveControl},
                             {"waveInOpen", WaveOpen},
                             {"waveInClose", WaveControl},
                             {"waveInPrepareHeader", WaveBuffer},
                             {"waveInUnprepareHeader", WaveBuffer},
                             {"waveInAddBuffer", WaveBuffer},
                             {"waveInReset", WaveControl},
                             {"waveInStart", WaveControl},
                         });
}

}  // namespace vantral
