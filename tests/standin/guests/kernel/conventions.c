// Calls every Windows function with the arguments that the cross-compiler's headers declare, from each
// alignment of the stack, and checks what it leaves of esp and of the registers that a callee must keep.
#include "tests/standin/lib/guest.h"

// The call that CallAndMeasure makes, and what it finds.
void* probeTarget;
// Points at the first of the words to push. The assembly pushes from the last word to the first,
// so that word 0 ends nearest the return address, where a C function finds its first argument.
const uint32_t* probeArguments;
uint32_t probeCount;
// How far below a 16-byte boundary the pushing starts: 0, 4, 8 or 12. The arguments lower the
// stack further, so only all four values together give a function every word alignment, whatever
// its count.
uint32_t probeShift;
// The stack pointer to return to. It is kept in memory because neither the callee's esp nor a
// register can be relied on after the call.
uint32_t ownEsp;
// Taken after the pushes, so the return address, which the call pushes and the return pops, does
// not count in the difference from espAfter.
uint32_t espBefore;
uint32_t espAfter;
// Holds ebx, esi, edi and ebp in that order, as the assembly stores them by offset.
uint32_t kept[4];

// Saves its caller's registers, moves to a chosen alignment, pushes the arguments, fills the four
// registers with patterns and calls. With three arguments ecx runs 2, 1, 0 and the next
// subtraction borrows, which ends the loop; a count of zero borrows at once. Nothing after the
// call writes eax, so the function's result becomes this one's. Inputs and findings travel in
// globals because the registers are in use, so a probed function must not cause another probe
// while it runs.
uint32_t CallAndMeasure(void);
__asm__(
    ".text\n"
    "_CallAndMeasure:\n"
    "    push %ebp; push %ebx; push %esi; push %edi\n"
    "    mov %esp, _ownEsp\n"
    "    sub $64, %esp\n"  // Room for a function that removes too much.
    "    and $-16, %esp\n"
    "    sub _probeShift, %esp\n"
    "    mov _probeArguments, %edx\n"
    "    mov _probeCount, %ecx\n"
    "1:  sub $1, %ecx\n"
    "    jb 2f\n"
    "    push (%edx,%ecx,4)\n"
    "    jmp 1b\n"
    "2:  mov %esp, _espBefore\n"
    "    mov $0xB0B0B0B0, %ebx; mov $0x51515151, %esi; mov $0xD1D1D1D1, %edi; mov $0xB9B9B9B9, %ebp\n"
    "    call *_probeTarget\n"
    "    mov %esp, _espAfter\n"
    "    mov %ebx, _kept; mov %esi, _kept+4; mov %edi, _kept+8; mov %ebp, _kept+12\n"
    "    mov _ownEsp, %esp\n"
    "    pop %edi; pop %esi; pop %ebx; pop %ebp\n"
    "    ret\n");

// Hands one call to CallAndMeasure and checks what it left behind. Each variable argument must
// fill exactly one 4-byte word, since count is both the number of pushes and the basis for the
// expected bytes; a 64-bit value would upset both.
static uint32_t Probe(const char* name, void* function, bool calleeCleans, uint32_t count, ...) {
    va_list arguments;
    va_start(arguments, count);
    probeTarget = function;
    // On 32-bit x86 a va_list points straight at the arguments on the stack, which lie one after
    // another, so it can be read as an array of words.
    probeArguments = (const uint32_t*)arguments;
    probeCount = count;
    const uint32_t result = CallAndMeasure();
    va_end(arguments);

    // A stdcall function pops its own arguments, so one with three must leave esp 12 bytes higher.
    // A cdecl function leaves them to its caller, and the difference must be 0.
    CheckEqual(espAfter - espBefore, calleeCleans ? 4 * count : 0, name, "bytes removed", 0);
    // These are the patterns that CallAndMeasure loads just before the call, in the order in which
    // it stores them, so the two places must change together.
    CheckTrue(
        kept[0] == 0xB0B0B0B0 && kept[1] == 0x51515151 && kept[2] == 0xD1D1D1D1 && kept[3] == 0xB9B9B9B9,
        name, "registers kept", 0);
    // GuestMain goes through the probes once for each alignment; only the first round reports,
    // which gives one line a probe instead of four.
    if (probeShift == 0) {
        Report("probed %s", name);
    }
    return result;
}

// Picks its fourteenth argument, which is the sliding window that COUNT_ARGUMENTS needs.
#define FOURTEENTH(a, b, c, d, e, f, g, h, i, j, k, l, m, n, ...) n
// Counts what follows the function's name, which must come first. A name alone puts 0 in
// fourteenth place; a name and one argument push the list along by one, and 1 lands there. Twelve
// arguments are the limit: with thirteen, the last argument itself would be taken for the count.
#define COUNT_ARGUMENTS(...) FOURTEENTH(__VA_ARGS__, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)

// The call inside sizeof is never made, but holds the arguments to the header's declaration.
#define PROBE(function, ...)                                                \
    ((void)sizeof((function(__VA_ARGS__), 0)),                              \
     Probe(#function, function, __builtin_has_attribute(function, stdcall), \
           COUNT_ARGUMENTS(function, ##__VA_ARGS__), ##__VA_ARGS__))

// For a function whose answer to these arguments is fixed.
#define GIVES(expected, function, ...) \
    CheckEqual(PROBE(function, ##__VA_ARGS__), (uint32_t)(expected), #function, __FILE_NAME__, __LINE__)

// Shared output buffer of 1024 bytes for the calls that need somewhere to write. Later probes
// overwrite it, so a result must be used before the next call that takes it.
static uint32_t scratchWords[256];
// As a void pointer it converts without a cast to whatever pointer type a header declares, which
// the unevaluated call in PROBE demands.
static void* const scratch = scratchWords;

static DWORD WINAPI EndAtOnce(void* parameter) { return (DWORD)parameter; }

// Takes no parameters although the system passes an exception handler four. That works because
// such a handler is cdecl, and the caller removes the arguments. Its answer makes execution resume
// after the exception.
static EXCEPTION_DISPOSITION ContinueExecution(void) { return ExceptionContinueExecution; }

// Gives null handles, names and buffers, so that most calls have a fixed failure to return: -1
// where a handle, size or position is expected, 0 where success is a truth value.
static void ProbeFiles(void) {
    GIVES(-1, CreateFileA, 0, 0, 0, 0, 0, 0, 0);
    GIVES(0, ReadFile, 0, 0, 0, 0, 0);
    GIVES(0, WriteFile, 0, 0, 0, 0, 0);
    GIVES(-1, SetFilePointer, 0, 0, 0, 0);
    GIVES(-1, GetFileSize, 0, 0);
    GIVES(FILE_TYPE_UNKNOWN, GetFileType, 0);
    GIVES(0, FlushFileBuffers, 0);
    GIVES(0, SetEndOfFile, 0);
    GIVES(0, CloseHandle, 0);
    GIVES(-1, FindFirstFileA, 0, 0);
    GIVES(0, FindNextFileA, 0, 0);
    GIVES(0, FindClose, 0);
    GIVES(-1, GetFileAttributesA, 0);
    GIVES(0, DeleteFileA, 0);
    GIVES(0, CreateDirectoryA, 0, 0);
    GIVES(0, RemoveDirectoryA, 0);
    GIVES(0, CopyFileA, 0, 0, 0);
    GIVES(0, GetFullPathNameA, 0, 0, 0, 0);
    // The lengths that these three return depend on where the guest runs, so only their
    // conventions are checked.
    PROBE(GetCurrentDirectoryA, 0, 0);
    PROBE(GetWindowsDirectoryA, 0, 0);
    PROBE(GetSystemDirectoryA, 0, 0);
    GIVES(1, GetVolumeInformationA, 0, 0, 0, 0, 0, 0, 0, 0);
}

static void ProbeMemory(void) {
    GIVES(0, VirtualAlloc, 0, 0, 0, PAGE_READWRITE);
    GIVES(0, VirtualFree, 0, 0, 0);
    PROBE(HeapCreate, 0, 0, 0);
    GIVES(0, HeapDestroy, 0);
    GIVES(0, HeapAlloc, 0, 0, 0);
    // Freeing a null block counts as success, whereas asking for its size on the next line gives
    // the failure value -1.
    GIVES(1, HeapFree, 0, 0, 0);
    GIVES(-1, HeapSize, 0, 0, 0);
    GIVES(0, HeapReAlloc, 0, 0, 0, 0);
    // This handle runs through the next calls, so their order matters: resizing must keep the
    // handle, and locking yields the address that GlobalHandle must turn back into it.
    HGLOBAL block = (HGLOBAL)PROBE(GlobalAlloc, GMEM_MOVEABLE, 1);
    GIVES(block, GlobalReAlloc, block, 2, 0);
    void* data = (void*)PROBE(GlobalLock, block);
    GIVES(block, GlobalHandle, data);
    // Zero here means that the lock count has dropped to nothing, and zero from GlobalFree means
    // success.
    GIVES(0, GlobalUnlock, block);
    GIVES(0, GlobalFree, block);
    // These functions answer whether a pointer is bad, so 1 is the right result for null.
    GIVES(1, IsBadReadPtr, 0, 1);
    GIVES(1, IsBadWritePtr, 0, 1);
    GIVES(1, IsBadCodePtr, 0);
}

static void ProbeThreads(void) {
    HANDLE thread = (HANDLE)PROBE(CreateThread, 0, 0, EndAtOnce, 0, 0, 0);
    // The endless wait returns because EndAtOnce finishes without waiting for anything.
    GIVES(WAIT_OBJECT_0, WaitForSingleObject, thread, INFINITE);
    GIVES(WAIT_FAILED, WaitForMultipleObjects, 0, 0, 0, 0);
    PROBE(GetCurrentThreadId);
    PROBE(SetLastError, 77);
    PROBE(GetLastError);
    // The slot must be set before it is read and freed last; freeing it also keeps the four rounds
    // from using up slots.
    const DWORD slot = PROBE(TlsAlloc);
    GIVES(1, TlsSetValue, slot, scratch);
    GIVES(scratch, TlsGetValue, slot);
    GIVES(1, TlsFree, slot);
    PROBE(CreateEventA, 0, 0, 0, 0);
    GIVES(0, SetEvent, 0);
    GIVES(0, CreateSemaphoreA, 0, 0, 0, 0);
    GIVES(0, ReleaseSemaphore, 0, 0, 0);
    // The critical section lives in the scratch buffer, so nothing else may write there until
    // DeleteCriticalSection is done.
    PROBE(InitializeCriticalSection, scratch);
    PROBE(EnterCriticalSection, scratch);
    PROBE(LeaveCriticalSection, scratch);
    PROBE(DeleteCriticalSection, scratch);
}

static void ProbeClocks(void) {
    PROBE(GetTickCount);
    GIVES(0, QueryPerformanceCounter, 0);
    GIVES(0, QueryPerformanceFrequency, 0);
    // A correct clock reading cannot be foretold, so the result goes to the scratch buffer and is
    // not compared.
    PROBE(GetSystemTime, scratch);
    PROBE(GetLocalTime, scratch);
    GIVES(0, FileTimeToSystemTime, 0, 0);
    GIVES(0, FileTimeToLocalFileTime, 0, 0);
    GIVES(TIME_ZONE_ID_UNKNOWN, GetTimeZoneInformation, scratch);
}

static void ProbeText(void) {
    GIVES(1252, GetACP);
    GIVES(437, GetOEMCP);
    GIVES(0, GetCPInfo, 0, 0);
    GIVES(0, MultiByteToWideChar, 0, 0, 0, 0, 0, 0);
    GIVES(0, WideCharToMultiByte, 0, 0, 0, 0, 0, 0, 0, 0);
    GIVES(0, LCMapStringA, 0, 0, 0, 0, 0, 0);
    GIVES(0, LCMapStringW, 0, 0, 0, 0, 0, 0);
    GIVES(0, CompareStringA, 0, 0, 0, 0, 0, 0);
    GIVES(0, CompareStringW, 0, 0, 0, 0, 0, 0);
    GIVES(0, GetStringTypeA, 0, 0, 0, 0, 0);
    GIVES(0, GetStringTypeW, 0, 0, 0, 0);
    GIVES(0, GetLocaleInfoA, 0, 0, 0, 0);
    GIVES(0, GetLocaleInfoW, 0, 0, 0, 0);
    // Division by zero is reported as -1 and must not raise an exception.
    GIVES(-1, MulDiv, 0, 0, 0);
    // The variadic wsprintfA is cdecl, unlike its neighbours, so Probe expects it to remove
    // nothing. Printing 12 writes two characters, hence the 2.
    GIVES(2, wsprintfA, scratch, "%d", 12);
}

static void ProbeProcess(void) {
    // The current process has the constant pseudo-handle -1, which needs no closing.
    GIVES(-1, GetCurrentProcess);
    GIVES(0, TerminateProcess, 0, 0);
    GIVES(0, CreateProcessA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    GIVES(0x23F00206, GetVersion);
    PROBE(GetSystemInfo, scratch);
    // Returns the previous mode. Since each round sets 0 again, the answer stays 0 in the later
    // rounds.
    GIVES(0, SetErrorMode, 0);
    GIVES(0, FormatMessageA, 0, 0, 0, 0, 0, 0, 0);
    PROBE(OutputDebugStringA, "");
    PROBE(GetCommandLineA);
    PROBE(GetStartupInfoA, scratch);
    // Each environment block goes back through the function for its own character width.
    char* environment = (char*)PROBE(GetEnvironmentStrings);
    GIVES(1, FreeEnvironmentStringsA, environment);
    WCHAR* wideEnvironment = (WCHAR*)PROBE(GetEnvironmentStringsW);
    GIVES(1, FreeEnvironmentStringsW, wideEnvironment);
    GIVES(0, SetEnvironmentVariableA, 0, 0);
    GIVES(-1, GetStdHandle, STD_OUTPUT_HANDLE);
    GIVES(1, SetStdHandle, 0, 0);
    GIVES(32, SetHandleCount, 32);
    GIVES(0, LoadLibraryA, 0);
    GIVES(0, FreeLibrary, 0);
    GIVES(0, GetProcAddress, 0, 0);
    GIVES(0x400000, GetModuleHandleA, 0);
    GIVES(0, GetModuleFileNameA, 0, 0, 0);
}

static void ProbeExceptions(void) {
    GIVES(0, SetUnhandledExceptionFilter, 0);
    GIVES(EXCEPTION_EXECUTE_HANDLER, UnhandledExceptionFilter, 0);
    // An exception registration record: the link to the older record, then the handler. It is
    // volatile so that the compiler keeps stores which only the system reads.
    void* volatile frame[2] = {NULL, ContinueExecution};
    // Links the record in at the head of the thread's handler list, which fs:0 points to. The
    // older head is saved in frame[0] first.
    __asm__ volatile("mov %%fs:0, %%eax; mov %%eax, (%0); mov %0, %%fs:0" : : "r"(frame) : "eax", "memory");
    // This returns to the probe only because ContinueExecution, now first in the list, asks for
    // execution to go on.
    PROBE(RaiseException, 0xE0000001, 0, 0, 0);
    // Unwinding to the older record takes this one off the list. That must happen before the
    // function returns, because the record lies on its stack.
    PROBE(RtlUnwind, frame[0], 0, 0, 0);
}

static void ProbeUser32(void) {
    GIVES(1, MessageBeep, 0);
    GIVES(0, RegisterClassA, 0);
    GIVES(0, RegisterClassExA, 0);
    PROBE(UnregisterClassA, "none", 0);
    // Twelve arguments, the most that COUNT_ARGUMENTS can count.
    PROBE(CreateWindowExA, 0, "none", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    PROBE(DestroyWindow, 0);
    PROBE(ShowWindow, 0, 0);
    PROBE(UpdateWindow, 0);
    PROBE(SetFocus, 0);
    PROBE(GetWindowLongA, 0, 0);
    PROBE(SetWindowLongA, 0, 0, 0);
    PROBE(SetClassLongA, 0, 0, 0);
    GIVES(0, GetMenu, 0);
    PROBE(BeginPaint, 0, scratch);
    PROBE(EndPaint, 0, scratch);
    PROBE(PostQuitMessage, 0);
    PROBE(PeekMessageA, scratch, 0, 0, 0, PM_REMOVE);
    GIVES(0, TranslateMessage, 0);
    GIVES(0, DispatchMessageA, 0);
    PROBE(DefWindowProcA, 0, 0, 0, 0);
    PROBE(MessageBoxA, 0, 0, 0, 0);
    GIVES(0, SetRect, 0, 0, 0, 0, 0);
    PROBE(GetSystemMetrics, 0);
    GIVES(0, AdjustWindowRect, 0, 0, 0);
    GIVES(0, AdjustWindowRectEx, 0, 0, 0, 0);
    PROBE(GetClientRect, 0, scratch);
    PROBE(GetWindowRect, 0, scratch);
    PROBE(SetWindowPos, 0, 0, 0, 0, 0, 0, 0);
    PROBE(ClientToScreen, 0, scratch);
    PROBE(ScreenToClient, 0, scratch);
    PROBE(SetCursor, 0);
    PROBE(GetCursorPos, scratch);
    PROBE(SetCursorPos, 0, 0);
    PROBE(LoadIconA, 0, 0);
    PROBE(LoadCursorA, 0, 0);
    PROBE(LoadImageA, 0, 0, 0, 0, 0, 0);
    PROBE(GetDC, 0);
    PROBE(ReleaseDC, 0, 0);
    PROBE(DrawTextA, 0, "", 0, scratch, 0);
}

// None of these results is compared; the probes check only the stack and the kept registers.
static void ProbeGdi32(void) {
    PROBE(CreateCompatibleDC, 0);
    PROBE(DeleteDC, 0);
    PROBE(CreateCompatibleBitmap, 0, 1, 1);
    PROBE(CreateDIBSection, 0, 0, 0, 0, 0, 0);
    PROBE(GetDIBits, 0, 0, 0, 0, 0, 0, 0);
    PROBE(CreateFontIndirectA, 0);
    PROBE(SelectObject, 0, 0);
    PROBE(DeleteObject, 0);
    PROBE(SetBkColor, 0, 0);
    PROBE(SetTextColor, 0, 0);
    PROBE(GetDeviceCaps, 0, 0);
    PROBE(GetSystemPaletteEntries, 0, 0, 0, 0);
}

static void ProbeAdvapi32AndOle32(void) {
    GIVES(ERROR_INVALID_PARAMETER, RegCreateKeyExA, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    GIVES(ERROR_INVALID_PARAMETER, RegOpenKeyExA, 0, 0, 0, 0, 0);
    // The key here is a predefined root and not one that was opened, and the expected answer is an
    // invalid handle.
    GIVES(ERROR_INVALID_HANDLE, RegQueryValueExA, HKEY_LOCAL_MACHINE, 0, 0, 0, 0, 0);
    GIVES(ERROR_INVALID_HANDLE, RegSetValueExA, HKEY_LOCAL_MACHINE, 0, 0, 0, 0, 0);
    GIVES(ERROR_SUCCESS, RegCloseKey, 0);
    GIVES(S_OK, CoInitialize, 0);
    PROBE(CoUninitialize);
    // An interface's identifier stands in the place of a class, so no registered class is expected
    // to match.
    GIVES(REGDB_E_CLASSNOTREG, CoCreateInstance, &IID_IUnknown, 0, 0, &IID_IUnknown, scratch);
}

static void ProbeWinmm(void) {
    PROBE(timeGetTime);
    GIVES(TIMERR_NOCANDO, timeBeginPeriod, 0);
    GIVES(TIMERR_NOERROR, timeEndPeriod, 1);
    GIVES(0, timeSetEvent, 1, 0, 0, 0, 0);
    GIVES(MMSYSERR_INVALPARAM, timeKillEvent, 0);
    PROBE(mciSendCommandA, 0, 0, 0, 0);
    GIVES(0, mmioOpenA, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, mmioClose, 0, 0);
    GIVES(-1, mmioRead, 0, 0, 0);
    GIVES(-1, mmioWrite, 0, 0, 0);
    GIVES(MMSYSERR_INVALPARAM, mmioDescend, 0, 0, 0, 0);
    GIVES(MMSYSERR_INVALPARAM, mmioAscend, 0, 0, 0);
    GIVES(MMSYSERR_INVALPARAM, mmioCreateChunk, 0, 0, 0);

    // Starts from a value other than zero, so that the check after waveOutOpen notices if the
    // failing call leaves the handle as it was.
    scratchWords[0] = 1;
    GIVES(MMSYSERR_NODRIVER, waveOutOpen, scratch, 0, 0, 0, 0, 0);
    CHECK_EQ(scratchWords[0], 0);
    GIVES(MMSYSERR_INVALHANDLE, waveOutClose, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveOutPrepareHeader, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveOutUnprepareHeader, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveOutWrite, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveOutReset, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveOutPause, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveOutRestart, 0);
    GIVES(MMSYSERR_NODRIVER, waveInOpen, 0, 0, 0, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveInClose, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveInPrepareHeader, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveInUnprepareHeader, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveInAddBuffer, 0, 0, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveInReset, 0);
    GIVES(MMSYSERR_INVALHANDLE, waveInStart, 0);
}

static void ProbeWsock32(void) {
    // A structure passed by value, but only four bytes long, so it still counts as one word.
    const struct in_addr anyAddress = {0};
    GIVES(0, WSAStartup, MAKEWORD(1, 1), 0);
    GIVES(INVALID_SOCKET, socket, -1, 0, 0);
    GIVES(SOCKET_ERROR, closesocket, 0);
    GIVES(SOCKET_ERROR, bind, 0, 0, 0);
    GIVES(SOCKET_ERROR, listen, 0, 0);
    GIVES(INVALID_SOCKET, accept, 0, 0, 0);
    GIVES(SOCKET_ERROR, connect, 0, 0, 0);
    GIVES(SOCKET_ERROR, send, 0, 0, 0, 0);
    GIVES(SOCKET_ERROR, recv, 0, 0, 0, 0);
    GIVES(SOCKET_ERROR, sendto, 0, 0, 0, 0, 0, 0);
    GIVES(SOCKET_ERROR, recvfrom, 0, 0, 0, 0, 0, 0);
    GIVES(SOCKET_ERROR, setsockopt, 0, 0, 0, 0, 0);
    GIVES(SOCKET_ERROR, ioctlsocket, 0, 0, 0);
    GIVES(SOCKET_ERROR, getpeername, 0, 0, 0);
    GIVES(SOCKET_ERROR, getsockname, 0, 0, 0);
    GIVES(0, gethostname, scratch, 256);
    GIVES(0, gethostbyname, 0);
    GIVES(0, gethostbyaddr, 0, 0, 0);
    // Expects the error that the failed lookup in the line before left behind, so no other failing
    // socket call may come between.
    GIVES(WSAHOST_NOT_FOUND, WSAGetLastError);
    GIVES(INADDR_NONE, inet_addr, 0);
    PROBE(inet_ntoa, anyAddress);
    // Swaps the two bytes: 0x1234 becomes 0x3412. The result is taken as a full 32-bit word, so
    // the upper half of eax must be zero too.
    GIVES(0x3412, htons, 0x1234);
    GIVES(0x1234, ntohs, 0x3412);
    GIVES(0, WSACleanup);
}

// Runs all the probes at shifts 0, 4, 8 and 12. Every probe therefore happens four times in one
// process, and must leave things so that the next round gets the same fixed answers.
int GuestMain(void) {
    for (probeShift = 0; probeShift < 16; probeShift += 4) {
        ProbeFiles();
        ProbeMemory();
        ProbeThreads();
        ProbeClocks();
        ProbeText();
        ProbeProcess();
        ProbeExceptions();
        ProbeUser32();
        ProbeGdi32();
        ProbeAdvapi32AndOle32();
        ProbeWinmm();
        ProbeWsock32();
    }
    return 0;
}
