/*
 * Answers the game's calls about its own process, its exceptions and the system it runs on. Both
 * ways of ending delete the sound swap files before ProcessExit, and ExitProcess also reports the
 * routed imports and discards the save backups. Raising and unwinding go to the platform's
 * structured exception handling, together with the address in the game that the call came from.
 * The rest pass through to the platform or give a fixed answer.
 */
#include "core/win32/kernel/process.h"

#include "core/game/api_table.h"
#include "core/game/runtime/transitions.h"
#include "core/game/save_backup.h"
#include "core/platform/errors.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/seh.h"
#include "core/platform/system_info.h"
#include "core/win32/com.h"
#include "core/win32/kernel/conventions.h"
#include "core/win32/kernel/routed_imports.h"
#include "core/win32/winmm/sound_swap.h"

namespace vantral {
namespace {

// Windows gives the calling process the same value as the invalid handle.
HANDLE GAME_API GetCurrentProcess() { return InvalidHandle(); }

void GAME_API ExitProcess(int code) {
    // True asks for the closing report, which lists each used import with its count and not just
    // the newly used ones.
    ReportRoutedImports(true);
    DeleteSoundSwapFiles();
    DiscardSaveBackups();
    // This has to stay last, since the clean-up above could not run after it.
    ProcessExit(code);
}

BOOL GAME_API TerminateProcess(HANDLE process, int code) {
    // The game can end only itself. A handle other than the pseudo handle is refused, even a real
    // one that stands for this same process.
    if (process != GetCurrentProcess()) {
        return FailWith(kErrorAccessDenied);
    }
    // Unlike ExitProcess, this path does not discard the save backups and does not report the
    // routed imports.
    DeleteSoundSwapFiles();
    LogPrintf("game: ends (exit code %u)", code);
    // No return statement follows, so the function relies on ProcessExit not coming back.
    ProcessExit(code);
}

BOOL GAME_API CreateProcessA(const char* application, const char* commandLine, void* /*processSecurity*/,
                             void* /*threadSecurity*/, BOOL /*inheritHandles*/, uint32_t /*flags*/,
                             void* /*environment*/, const char* /*folder*/, void* /*startupInfo*/,
                             void* /*processInformation*/) {
    // The command line is preferred for the log, as it can show the arguments too. The choice
    // affects just the log; the platform gets both strings as they came.
    const char* program = commandLine != nullptr ? commandLine : application;
    LogPrintf("game: starts %s", program != nullptr ? program : "(null)");
    return PlatformCreateProcess(application, commandLine);
}

uint32_t GAME_API GetVersion() { return PlatformGetVersion(); }

void GAME_API GetSystemInfo(SystemInfo* info) { *info = PlatformGetSystemInfo(); }

uint32_t GAME_API SetErrorMode(uint32_t mode) { return PlatformSetErrorMode(mode); }

uint32_t GAME_API FormatMessageA(uint32_t flags, const void* /*source*/, uint32_t messageId,
                                 uint32_t /*language*/, char* buffer, uint32_t size, void* /*arguments*/) {
    // The arguments are not passed on, so inserts in a message cannot be filled from them.
    return PlatformFormatMessage(flags, messageId, buffer, size);
}

void* GAME_API SetUnhandledExceptionFilter(void* filter) { return SehSetUnhandledFilter(filter); }

// The answer is fixed: the handler runs. A filter set through SetUnhandledExceptionFilter is not
// consulted here.
int32_t GAME_API UnhandledExceptionFilter(ExceptionPointers* /*exception*/) { return kFilterExecuteHandler; }

BOOL GAME_API MessageBeep(uint32_t /*type*/) { return true; }

// Nothing is set up, so CoUninitialize has nothing to undo and the calls need not balance.
HRESULT GAME_API CoInitialize(void* /*reserved*/) { return kOk; }

void GAME_API CoUninitialize() {}

// Both tell the game's handlers where they were called from, which for recompiled code is not the runtime.
void GAME_API RaiseException(uint32_t code, uint32_t flags, uint32_t count, const uint32_t* arguments) {
    // The return address has to be read in this very function. Inside a helper, level 0 would give
    // an address in this file and not the one in the caller.
    SehRaise(code, flags, count, arguments, RealReturnAddress(AddressOf(__builtin_return_address(0))));
}

uint32_t GAME_API RtlUnwind(ExceptionFrame* targetFrame, void* targetAddress, ExceptionRecord* record,
                            uint32_t returnValue) {
    // As in RaiseException, the return address is taken here and not in a helper.
    return SehUnwind(targetFrame, targetAddress, record, returnValue,
                     RealReturnAddress(AddressOf(__builtin_return_address(0))));
}

}  // namespace

void RegisterProcessApis() {
    RegisterApis(kKernel32, {
                                {"GetCurrentProcess", GetCurrentProcess},
                                {"ExitProcess", ExitProcess},
                                {"TerminateProcess", TerminateProcess},
                                {"CreateProcessA", CreateProcessA},
                                {"GetVersion", GetVersion},
                                {"GetSystemInfo", GetSystemInfo},
                                {"SetErrorMode", SetErrorMode},
                                {"FormatMessageA", FormatMessageA},
                                {"RaiseException", RaiseException},
                                {"RtlUnwind", RtlUnwind},
                                {"SetUnhandledExceptionFilter", SetUnhandledExceptionFilter},
                                {"UnhandledExceptionFilter", UnhandledExceptionFilter},
                            });
    // Windows exports these three from other libraries, and the game's imports name those, so they
    // cannot join the list above.
    RegisterApi("USER32.dll", "MessageBeep", MessageBeep);
    RegisterApi("OLE32.dll", "CoInitialize", CoInitialize);
    RegisterApi("OLE32.dll", "CoUninitialize", CoUninitialize);
}

}  // namespace vantral
