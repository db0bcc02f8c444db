// What a guest cannot see or bring about. The rest of KERNEL32 is tested from tests/system.
#include <gmock/gmock.h>
#include <sanitizer/asan_interface.h>

#include <atomic>
#include <ctime>
#include <map>
#include <random>
#include <thread>

#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/code_page.h"
#include "core/platform/errors.h"
#include "core/platform/thread.h"
#include "core/platform/timer.h"
#include "core/win32/apis.h"
#include "core/win32/kernel/characters.h"
#include "core/win32/kernel/conventions.h"
#include "core/win32/kernel/critical_section.h"
#include "core/win32/kernel/game_clock.h"
#include "core/win32/kernel/listeners.h"
#include "core/win32/kernel/routed_imports.h"
#include "core/win32/winmm/listeners.h"
#include "core/win32/winmm/results.h"
#include "tests/core/win32/call_api.h"
#include "tests/support/game_folder.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint32_t kGenericRead = 0x80000000;
constexpr uint32_t kGenericWrite = 0x40000000;
constexpr uint32_t kOpenExisting = 3;
constexpr uint32_t kFileCurrent = 1;
constexpr uint32_t kFileEnd = 2;
// Periodic (0x01), setting an event instead of calling a function (0x10).
constexpr uint32_t kPeriodicEventTimer = 0x11;

// Calls the functions by DLL and name through the table of registered APIs, the way a guest's
// imports reach them.
class Kernel32 : public GameFolderTest {
protected:
    Kernel32() {
        // The table has to be filled before the first Call can find anything in it.
        RegisterTimeAndFileApis();
        RegisterThreadLocaleAndWaveApis();
    }

    template <typename... Arguments>
    static uint32_t Call(std::string_view name, Arguments... arguments) {
        return CallApi(kKernel32, name, arguments...);
    }

    static uint32_t Open(const char* path, uint32_t access = kGenericRead) {
        return Call("CreateFileA", path, access, 0, 0, kOpenExisting, 0, 0);
    }

    // Reads at most 100 bytes from the present position. The end of the file is a success with a
    // count of 0, so it gives an empty string.
    static std::string Read(uint32_t file) {
        std::string text(100, '\0');
        uint32_t count = 0;
        EXPECT_EQ(Call("ReadFile", file, text.data(), text.size(), &count, 0), 1);
        return text.substr(0, count);
    }
};

// The guest "conventions" probes these, with the registry's, the game window's and three more from above.
TEST_F(Kernel32, NoFunctionIsRegisteredTwiceOrBeyondThoseThatAreProbed) {
    std::map<std::string, int> counts;
    for (const ApiEntry& entry : RegisteredApis()) {
        // Counts entries and not distinct names, so a function entered twice makes its DLL's
        // number too high.
        ++counts[entry.dll];
    }
    const std::map<std::string, int> expected = {
        {"KERNEL32.dll", 106}, {"USER32.dll", 28}, {"WINMM.dll", 27},       {"WSOCK32.dll", 24},
        {"GDI32.dll", 12},     {"OLE32.dll", 2},   {"lib:KERNEL32.dll", 1}, {"lib:USER32.dll", 1},
    };
    EXPECT_EQ(counts, expected);
}

TEST_F(Kernel32, AShortTextIsReadAsTheListenerRewritesIt) {
    struct Rewriter : TextFileListener {
        std::string RewriteText(std::string_view /*path*/, std::string_view content) override {
            // An empty answer leaves the file as it is, which is what other.txt relies on.
            return content.starts_with("Press") ? "Press the left stick" : "";
        }
    } rewriter;
    textFileListener.Connect(rewriter);
    // The size must be at least 5, the length of the word in front, or the subtraction wraps.
    const auto textOfSize = [](size_t size) { return "Press" + std::string(size - 5, '.'); };
    // Stored in capitals and opened below in small letters: neither the name nor the extension may
    // depend on case. 4096 bytes is the largest size that is still rewritten.
    Spill(folder / "hint.TXT", textOfSize(4096));
    Spill(folder / "long.txt", textOfSize(4097));
    Spill(folder / "hint.dat", "Press");
    Spill(folder / "other.txt", "Other");
    // One byte over the limit, so the listener's text is not used although the content would
    // match.
    EXPECT_EQ(Call("GetFileSize", Open("long.txt"), 0), 4097);
    // A file opened for writing must be the real one, so it keeps its size of 4096.
    EXPECT_EQ(Call("GetFileSize", Open("hint.txt", kGenericRead | kGenericWrite), 0), 4096);
    EXPECT_EQ(Read(Open("hint.dat")), "Press");
    EXPECT_EQ(Read(Open("other.txt")), "Other");

    const uint32_t file = Open("hint.txt");
    // The size is that of the new text, since a guest allocates its buffer by it.
    EXPECT_EQ(Call("GetFileSize", file, 0), 20);
    // 20 - 10 leaves the position at 10, and the next seek would take it to -1.
    EXPECT_EQ(Call("SetFilePointer", file, -10, 0, kFileEnd), 10);
    EXPECT_EQ(Call("SetFilePointer", file, -11, 0, kFileCurrent), 0xFFFFFFFF);
    EXPECT_EQ(PlatformGetLastError(), kErrorNegativeSeek);
    // The failed seek has left the position at 10, so the last ten characters follow.
    EXPECT_EQ(Read(file), "left stick");
    // Going past the end is allowed, as with a real file; reading there gives nothing.
    EXPECT_EQ(Call("SetFilePointer", file, 5, 0, kFileCurrent), 25);
    EXPECT_EQ(Read(file), "");
    // The rewritten text cannot be written to, and the handle is refused as if it were no file.
    EXPECT_EQ(Call("WriteFile", file, "x", 1, 0, 0), 0);
    EXPECT_EQ(PlatformGetLastError(), kErrorInvalidHandle);
    EXPECT_EQ(Call("CloseHandle", file), 1);
}

TEST_F(Kernel32, TheSoundLayerHearsOfWaveDataButNotOfSwapFiles) {
    struct Recorder : WaveFileListener {
        // Lines and wave data go into one list, so the test checks their order as well.
        void SoundLogLine(std::string_view line) override { heard.emplace_back(line); }
        void WaveDataRead(std::string_view path, ByteSpan data) override {
            heard.push_back(std::string(path) + ": " + std::string(AsText(data)));
        }
        std::vector<std::string> heard;
    } recorder;
    waveFileListener.Connect(recorder);
    // The second name is that of a swap file: its opening is logged, but the data read from it is
    // not passed on.
    for (const char* name : {"shot.wav", "Vantral-snd-1.tmp"}) {
        Spill(folder / name, "bang");
        // Larger than the file, so the listener must be given the 4 bytes that were read and not
        // the 8 asked for.
        char buffer[8];
        CallApi("WINMM.dll", "mmioRead", CallApi("WINMM.dll", "mmioOpenA", name, 0, 0), buffer,
                sizeof buffer);
    }
    EXPECT_THAT(recorder.heard, ElementsAre("mmio: open shot.wav for reading", "shot.wav: bang",
                                            "mmio: open Vantral-snd-1.tmp for reading"));
}

TEST_F(Kernel32, ASectionDeletedTwiceCanStillBeEntered) {
    // 24 bytes, the size of the structure in a 32-bit guest.
    uint32_t section[6];
    Call("InitializeCriticalSection", section);
    Call("DeleteCriticalSection", section);
    Call("DeleteCriticalSection", section);
    // Entering must not merely return: the section has to keep other threads out again, which the
    // second thread tests.
    Call("EnterCriticalSection", section);
    std::atomic<bool> entered = false;
    std::thread other([&] {
        Call("EnterCriticalSection", section);
        entered = true;
        Call("LeaveCriticalSection", section);
    });
    // Gives the other thread time to get in wrongly. If it is slow to start, the check passes
    // without having tested much, but it cannot fail by mistake.
    PlatformSleep(20);
    EXPECT_FALSE(entered);
    Call("LeaveCriticalSection", section);
    // Both the section and the flag are on this stack, so the thread has to end before they do.
    other.join();
}

TEST(CriticalSections, AMutexOutlivesItsSectionByTenSecondsAndIsRetiredOnce) {
    // The count of milliseconds wraps on the way.
    constexpr uint32_t kStart = 0xFFFFF000;
    // Old mutexes are freed when another section is retired, so each check retires a new one at
    // the given time. The address sanitizer then tells whether the memory is freed, without
    // touching it.
    const auto isFreedAfter = [](const CriticalSection& section, uint32_t millis) {
        CriticalSection other = NewCriticalSection();
        RetireCriticalSection(other, kStart + millis);
        return __asan_address_is_poisoned(section.mutex) != 0;
    };
    CriticalSection first = NewCriticalSection();
    RetireCriticalSection(first, kStart);
    // The start is 4096 ms before the wrap, so the present has wrapped to a small number by now.
    // The age has to come from a subtraction.
    EXPECT_FALSE(isFreedAfter(first, 9999));
    EXPECT_TRUE(isFreedAfter(first, 10000));

    // As if the allocator had given the first one's address to the next section.
    const CriticalSection successor = NewCriticalSection();
    first.mutex = successor.mutex;
    // The first section is retired already, so this must do nothing. Going by the address alone
    // would put the successor's mutex in line and free it while it is still in use, which the
    // check at 30000 would show.
    RetireCriticalSection(first, kStart + 10000);
    EXPECT_FALSE(isFreedAfter(successor, 30000));
}

TEST_F(Kernel32, TheGameCannotKillATimerOfVantralsOwn) {
    // An hour, so that it does not fire during the test.
    const uint32_t own = PlatformStartTimer(3600000, true, [](uint32_t /*timerId*/) {});
    EXPECT_EQ(CallApi("WINMM.dll", "timeKillEvent", own), kMmInvalidParameter);
    // Success here proves that the timer was still running after the game's attempt.
    EXPECT_TRUE(PlatformStopTimer(own));
}

TEST_F(Kernel32, ATimerKeepsAnEventThatTheGameHasClosed) {
    const uint32_t event = Call("CreateEventA", 0, 0, 0, 0);
    // A weak pointer watches the event without keeping it alive, so what is left after CloseHandle
    // is the timer's hold.
    const std::weak_ptr<WaitableHeader> watched = SyncObjectFind(PointerAt(event));
    const uint32_t timer = CallApi("WINMM.dll", "timeSetEvent", 1, 0, event, 0, kPeriodicEventTimer);
    Call("CloseHandle", event);
    // Has to stop the test here, since the next line uses what lock returns.
    ASSERT_FALSE(watched.expired());
    // The event starts unset, so this returns only once the timer has set it after the game closed
    // its handle.
    WaitForObject(*watched.lock(), kInfinite);
    CallApi("WINMM.dll", "timeKillEvent", timer);
    // Polls because the timer may still be at work when timeKillEvent returns.
    EXPECT_TRUE(WaitUntil([&] { return watched.expired(); }));
}

TEST_F(Kernel32, TheCalendarAgreesWithTheCLibrarysAndReachesBothEnds) {
    const auto convert = [](uint64_t fileTime) {
        // Starts as zeros, so a conversion that fails leaves zeros to be seen.
        SystemTime time{};
        Call("FileTimeToSystemTime", &fileTime, &time);
        return FormatToString("%d %d-%02d-%02d %02d:%02d:%02d.%03d", time.dayOfWeek, time.year, time.month,
                              time.day, time.hour, time.minute, time.second, time.milliseconds);
    };
    // A fixed seed, so a failure can be repeated. The 32-bit values cover the years 1970 to 2106.
    std::mt19937 random(1);
    for (int count = 0; count < 1000; ++count) {
        const auto seconds = static_cast<time_t>(random());
        char expected[32];
        std::strftime(expected, sizeof expected, "%w %F %T.007", std::gmtime(&seconds));
        // 7'999'999 nanoseconds must give 7 ms: the rest is cut off, not rounded.
        ASSERT_EQ(convert(FileTimeOf({seconds, 7'999'999})), expected);
    }
    EXPECT_EQ(convert(0), "1 1601-01-01 00:00:00.000");
    // The largest time that is accepted; one step more sets the top bit and is refused.
    EXPECT_EQ(convert(INT64_MAX), "4 30828-09-14 02:48:05.477");
    EXPECT_EQ(convert(uint64_t{INT64_MAX} + 1), "0 0-00-00 00:00:00.000");
}

TEST_F(Kernel32, TheClocksStandStillWhileFrozenAndGoOnFromThere) {
    const auto read = [] {
        uint64_t counter = 0;
        Call("QueryPerformanceCounter", &counter);
        return std::tuple(counter, Call("GetTickCount"), CallApi("WINMM.dll", "timeGetTime"));
    };
    // Letting go of a clock that is not frozen is harmless, and puts the test in a known state.
    FreezeGameClock(false);
    FreezeGameClock(true);
    const auto frozen = read();
    PlatformSleep(30);
    // Freezing again must neither move the time on to the present nor need a second release.
    FreezeGameClock(true);
    EXPECT_EQ(read(), frozen);

    // Taken before the clock resumes, so the real time that passes from here is an upper limit for
    // the game's. If the 30 ms spent frozen were caught up, the advance would exceed it.
    const uint64_t beforeResuming = ClockMicros();
    FreezeGameClock(false);
    PlatformSleep(2);
    const uint64_t advance = GameClockMicros() - std::get<0>(frozen);
    EXPECT_GE(advance, 2000);
    EXPECT_LE(advance, ClockMicros() - beforeResuming);
}

TEST(GameClock, NeverRunsBackwardsWhileAnotherThreadFreezesIt) {
    std::atomic<bool> done = false;
    std::thread reader([&] {
        uint64_t micros = GameClockMicros();
        uint32_t millis = GameClockMillis();
        while (!done) {
            // Puts the new reading in place and keeps the one before it for the comparison.
            const uint64_t previousMicros = std::exchange(micros, GameClockMicros());
            const uint32_t previousMillis = std::exchange(millis, GameClockMillis());
            // Milliseconds are 32 bits and may wrap, so they are compared by ClockReached; the
            // 64-bit microseconds can be compared directly. A failure ends only this thread's
            // loop.
            ASSERT_TRUE(micros >= previousMicros && ClockReached(millis, previousMillis));
        }
    });
    // Even rounds freeze and odd ones release. The last is 49999, so the clock is left running for
    // later tests.
    for (int count = 0; count < 50000; ++count) {
        FreezeGameClock(count % 2 == 0);
    }
    done = true;
    reader.join();
}

TEST(Characters, EveryByteHasItsClass) {
    // Bytes of code page 1252 in hexadecimal, single or as ranges with both ends included.
    const std::map<uint16_t, const char*> bytesOfClass = {
        {0x220, "00-08 0E-1F 7F 81 8D 8F 90 9D"},
        {0x268, "09"},
        {0x228, "0A-0D"},
        {0x248, "20 A0"},
        {0x284, "30-39"},
        {0x381, "41-46"},
        {0x301, "47-5A 8A 8C 8E 9F C0-D6 D8-DE"},
        {0x382, "61-66"},
        {0x302, "67-7A 9A 9C 9E AA B5 BA DF-F6 F8-FF"},
        {0x210, "21-2F 3A-40 5B-60 7B-7E 80 82-89 8B 91-99 9B A1-A9 AB-B4 B6-B9 BB-BF D7 F7"},
    };
    for (const auto& [expected, ranges] : bytesOfClass) {
        for (const std::string_view range : Split(ranges, " ")) {
            // Reads two digits, so the last byte starts two before the end: in "0E-1F" at 3, in
            // "09" at 0, where it is the first byte as well.
            const auto number = [range](size_t at) {
                return std::stoi(std::string(range.substr(at, 2)), {}, 16);
            };
            // An int counter, since a byte could never go past FF and the loop would not end.
            for (int byte = number(0); byte <= number(range.size() - 2); ++byte) {
                EXPECT_EQ(CharType1252(Cp1252ToCodePoint(static_cast<char>(byte))), expected) << byte;
            }
        }
    }
}

// Not symmetric, so a stub that mixed up its arguments would give a wrong result.
int GAME_API Subtract(int left, int right) { return left - right; }

TEST_F(Kernel32, RoutedImportsAreCountedAndReportedOnce) {
    auto* const target = reinterpret_cast<void*>(Subtract);
    // Returns a stub that is called like the target itself. An empty name makes the import known
    // by its ordinal, shown as #23.
    const auto route = [target](std::string_view name, uint16_t ordinal) {
        return reinterpret_cast<decltype(&Subtract)>(RouteNativeImport("a-1.dll", name, ordinal, target));
    };
    const auto byName = route("Subtract", 0);
    const auto byOrdinal = route("", 23);
    route("Unused", 0);
    // 9 - 2 is 7 and 7 - 3 is 4. Passing one result into the next call makes two calls, the count
    // reported at the end.
    EXPECT_EQ(byName(byName(9, 2), 3), 4);
    ReportRoutedImports(false);
    // Nothing new has been called since the last report, so this one adds no line.
    ReportRoutedImports(false);
    byOrdinal(0, 0);
    ReportRoutedImports(false);
    // Gives the totals. The third import was never called, so it counts among the 3 routed but is
    // not listed.
    ReportRoutedImports(true);
    EXPECT_THAT(Split(folder.Log(), "\n"),
                ElementsAre(testing::_, HasSubstr("now also uses a-1.dll:Subtract "),
                            HasSubstr("now also uses a-1.dll:#23 "),
                            HasSubstr("(2 of 3 routed): a-1.dll:Subtract=2 a-1.dll:#23=1 ")));

    // The three routed above take up room as well.
    int stubs = 3;
    // Once the room for stubs is used up, the target itself is returned: its calls still work but
    // are no longer counted.
    while (route("More", 0) != Subtract) {
        ++stubs;
    }
    EXPECT_EQ(stubs, 4681);
}

}  // namespace
}  // namespace vantral
