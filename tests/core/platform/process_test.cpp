/*
 * Covers what surrounds a running program: start-up, folders, log, environment, modules, locale
 * and clock. Start-up is tested in child processes, because it claims address ranges and ends by
 * exiting, and the runner reports its findings through stderr and the exit code. The other tests
 * run in the test process and change state that belongs to all of it, such as environment
 * variables and the described program path, so the order of steps within a test matters.
 */
#include "core/platform/process.h"

#include <gmock/gmock.h>
#include <sys/mman.h>

#include "common/game_profile.h"
#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/platform/log.h"
#include "core/platform/memory_map.h"
#include "core/platform/module.h"
#include "core/platform/path.h"
#include "core/platform/system_info.h"
#include "core/platform/thread.h"
#include "core/platform/virtual_memory.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using testing::ExitedWithCode;

// Does not return, so it belongs inside EXPECT_EXIT. The array has no closing null pointer; the
// count alone marks its end.
[[noreturn]] void Start(std::vector<const char*> arguments, int (*runner)(const char*)) {
    PlatformMain(static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()), runner);
}

TEST(StartUp, RunsTheRunnerOnTheGameThreadAndExitsWithItsResult) {
    const auto runner = [](const char* arguments) {
        const ThreadBlock& block = *CurrentThreadBlock();
        std::fprintf(stderr, "<%s> <%s> stack %x cache %s", arguments, PlatformGetCommandLine().c_str(),
                     block.stackBase - block.stackLimit, std::getenv("MESA_SHADER_CACHE_DIR"));
        return 3;
    };
    // A value that the user has already set must survive start-up, hence "cache mine" in the
    // expected output.
    setenv("MESA_SHADER_CACHE_DIR", "mine", 1);
    // An argument with a space gets quotes, and U+0100, which Windows-1252 lacks, becomes '?'. The
    // runner receives the arguments without the program name, while the full command line starts
    // with its quoted Z: path. The stack size 800000 is hexadecimal, 8 MiB.
    EXPECT_EXIT(Start({"Vantral", "-a", "b c", "\u0100"}, runner), ExitedWithCode(3),
                R"(<-a "b c" \?> <"Z:\\.*\\platform_test" -a "b c" \?> stack 800000 cache mine)");
    EXPECT_EXIT(Start({"Vantral"}, runner), ExitedWithCode(3), R"(<> <"[^"]*">)");
}

TEST(StartUp, ReservesTheGamesRangeAndEverythingAbove2GB) {
    const auto runner = [](const char*) {
        // The gap that is left for the main stack to grow into is the kernel's last resort.
        uint32_t megabytes = 0;
        // Takes 16 MiB pieces until one lies at 2 GB or higher or none is left. A failed
        // reservation also ends the loop, since 0 - 1 wraps to 0xFFFFFFFF.
        while (AddressOf(PlatformVirtualReserve(nullptr, 0x1000000)) - 1 < 0x80000000) {
            megabytes += 16;
        }
        // The address is padded to eight digits, so a first digit from 0 to 7 in the pattern
        // proves that the stack lies below 2 GB.
        std::fprintf(stderr, "header %d, end %d, stack %08x, %u MB",
                     MemoryMapQuery(kGameBase, true)->protection,
                     MemoryMapQuery(kGameRangeEnd - 1, true)->protection, AddressOf(&megabytes), megabytes);
        return 0;
    };
    EXPECT_EXIT(Start({"Vantral"}, runner), ExitedWithCode(0),
                "header 1, end 0, stack [0-7].{7}, [0-9]{3,4} MB");
}

TEST(StartUp, StopsWhenTheGamesRangeIsTaken) {
    const auto startCrowded = [] {
        // A single occupied page inside the range must be enough to stop the start. The runner
        // would return 0, so exit code 1 shows that it was not reached.
        ReserveExactly(0x900000, 0x901000);
        Start({"Vantral"}, [](const char*) { return 0; });
    };
    EXPECT_EXIT(startCrowded(), ExitedWithCode(1),
                "Vantral: the game's address range \\(0x400000\\) is not free");
}

TEST(WindowsFolder, FallsBackOnlyToATemporaryFolderOfTheUsersOwn) {
    const ScratchFolder scratch;
    // Describes a program at the given place and returns the host folder that then serves as the
    // Windows folder. The temporary and system folders must exist as well in each situation.
    const auto windowsFolderOf = [&](const char* program) {
        ProcessDescribe(scratch / program, {});
        EXPECT_TRUE(fs::is_directory(PathToHostString(PlatformGetTempPath())));
        EXPECT_TRUE(fs::is_directory(PathToHostString(PlatformGetSystemDirectory())));
        return fs::path(PathToHostString(PlatformGetWindowsDirectory()));
    };
    setenv("TMPDIR", scratch.Path().c_str(), 1);
    EXPECT_EQ(windowsFolderOf("Vantral"), scratch / "windows");
    // The program's folder does not exist here, so the Windows folder moves under TMPDIR.
    EXPECT_EQ(windowsFolderOf("missing/Vantral"), scratch / "vantral-windows");

    fs::remove_all(scratch / "vantral-windows");
    fs::create_directory(scratch / "elsewhere");
    // A link now occupies the expected name. It must not be followed, which the empty target
    // folder confirms.
    fs::create_directory_symlink("elsewhere", scratch / "vantral-windows");
    EXPECT_NE(windowsFolderOf("missing/Vantral"), scratch / "vantral-windows");
    EXPECT_TRUE(fs::is_empty(scratch / "elsewhere"));
    unsetenv("TMPDIR");
}

TEST(GameFolder, MayHaveANameThatWindows1252CannotSpell) {
    const ScratchFolder scratch;
    const fs::path installation = scratch / "Игры/R6 \xFF";
    Spill(installation / "Data/plan", "");
    Spill(scratch / "Фото/R6 \xFF/Data/plan", "");
    ProcessDescribe(installation / "Vantral", {});
    EXPECT_THAT(GameFolder(), testing::EndsWith(R"(\????\R6 ?\)"));
    // Searching the disk for a match could end in the other folder, so the game folder's prefix
    // has to lead back to the real host path, even in upper case.
    EXPECT_EQ(PathToHostString(ToUpper(GameFolder()) + "data\\PLAN"), installation / "Data/plan");
    EXPECT_EQ(PathToHostString(PlatformGetTempPath()), installation / "windows/TEMP");
}

TEST(Log, WritesWholeLinesAndEachKeyOnce) {
    LogOnce("early", "lost");
    const ScratchGameFolder folder;
    // The key was used up by the first call although there was no log to write to, so this text
    // does not appear either.
    LogOnce("early", "lost too");
    LogOnce("key", "first %d", 1);
    LogOnce("key", "second");
    EXPECT_THAT(folder.Log(),
                testing::MatchesRegex(R"(\[[ 0-9]{7}\.[0-9]{3}\] Vantral core - build of the tests)"
                                      "\n[^\n]{14}first 1\n"));

    const std::string longText(3000, 'x');
    const auto writeMany = [&] {
        // Two threads write 200 lines each. A line has 14 characters of prefix and 3000 of text,
        // so 400 lines of exactly 3014 mean that none was cut or mixed with another.
        for (int i = 0; i < 200; ++i) {
            LogPrintf("%s", longText.c_str());
        }
        return 0;
    };
    const auto other = PlatformCreateThread(writeMany);
    writeMany();
    PlatformWaitThread(other, kInfinite);
    const std::string log = folder.Log();
    EXPECT_EQ(std::ranges::count(Split(log, "\n"), 14 + longText.size(), &std::string_view::size), 400);
}

TEST(Environment, CrossesTheBoundaryInWindows1252) {
    ASSERT_TRUE(PlatformSetEnvironmentVariable("PRICE", "5\x80"));
    EXPECT_STREQ(std::getenv("PRICE"), "5\u20AC");
    // The length is given because the block itself contains zeroes: eight bytes of text, the
    // entry's terminator and the one that closes the block.
    EXPECT_THAT(PlatformGetEnvironmentStrings(), testing::EndsWith(std::string("PRICE=5\x80\0\0", 10)));
    ASSERT_TRUE(PlatformSetEnvironmentVariable("PRICE", nullptr));
    EXPECT_EQ(std::getenv("PRICE"), nullptr);
}

TEST(Modules, OnlyHandlesThatWereOpenedReachTheDynamicLinker) {
    const std::string folder = PathFromHost(BuildPath("dist/runtime").string());
    // The name "avformat-61.DLL" is turned into "libavformat.so.61", with the extension accepted
    // in either case.
    HMODULE library = PlatformLoadLibrary(folder + "\\avformat-61.DLL");
    ASSERT_NE(library, nullptr) << "it needs its neighbours, which it finds without LD_LIBRARY_PATH";
    void* const function = PlatformGetProcAddress(library, "avformat_version");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(PlatformGetModuleFileName(library), folder + "\\libavformat.so.61");
    EXPECT_EQ(PlatformModuleOfAddress(AddressOf(function)).fileName, folder + "\\libavformat.so.61");
    // Windows callers may pass a small number in place of a name pointer; it must be refused
    // without being read as a string.
    EXPECT_EQ(PlatformGetProcAddress(library, PointerAt<char>(7)), nullptr);
    EXPECT_TRUE(PlatformFreeLibrary(library));

    // Null and 0xFFFFFFFF are special handles to the dynamic linker that search loaded libraries,
    // so "malloc" would be found if they were passed on. A handle that has been freed counts as
    // foreign too.
    for (HMODULE foreign : {library, PlatformGameInstance(), PointerAt(0xFFFFFFFF), HMODULE{}}) {
        EXPECT_EQ(PlatformGetProcAddress(foreign, "malloc"), nullptr);
        EXPECT_EQ(PlatformGetLastError(), kErrorProcNotFound);
        EXPECT_FALSE(PlatformFreeLibrary(foreign));
    }
    EXPECT_NE(PlatformLoadLibrary("C:\\nowhere\\m-6.dll"), nullptr) << "the host's own search comes second";
    for (const char* name : {"", "m.dll", "m-.dll", "m-6.so", "libm.so.6"}) {
        EXPECT_EQ(PlatformLoadLibrary(name), nullptr) << name;
        EXPECT_EQ(PlatformGetLastError(), kErrorModNotFound);
    }
}

TEST(Locale, CountsIncludeTheTerminator) {
    const auto text = [](uint32_t type) {
        // Types that are not supported leave the buffer alone, so this text shows through; type 80
        // is supported but empty.
        char buffer[40] = "unknown";
        PlatformGetLocaleInfo(type, buffer, sizeof buffer, false);
        return std::string(buffer);
    };
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "unknown"}, {4, "unknown"},  {39, "unknown"},      {42, "Monday"},   {48, "Sunday"},
        {49, "Mon"},    {55, "Sun"},     {56, "January"},      {67, "December"}, {79, "Dec"},
        {80, ""},       {88, "unknown"}, {0x80001004, "1252"},
    };
    for (const auto& [type, expected] : cases) {
        EXPECT_EQ(text(type), expected) << type;
    }
    char16_t wide[8];
    // "January" has seven letters, so the answer is 8 with the terminator, and a buffer of 7 is
    // refused. Wide sizes count characters, not bytes.
    EXPECT_EQ(PlatformGetLocaleInfo(56, nullptr, 0, true), 8);
    EXPECT_EQ(PlatformGetLocaleInfo(56, wide, 7, true), 0);
    EXPECT_EQ(PlatformGetLastError(), kErrorInsufficientBuffer);
    EXPECT_EQ(PlatformGetLocaleInfo(56, wide, 8, true), 8);
    EXPECT_EQ(std::u16string(wide), u"January");
}

TEST(WallClock, SpeaksInWindowsTerms) {
    // The result counts units of 100 ns: (1000000000 + 11644473600) * 10000000, plus 250 / 100
    // rounded down to 2.
    EXPECT_EQ(FileTimeOf({.tv_sec = 1000000000, .tv_nsec = 250}), 126444736000000002U);
    // POSIX writes zones east of Greenwich with a minus sign, so this is two hours ahead of UTC.
    // The Windows bias is UTC minus local time, -120 minutes, and PlatformLocalTimeBias has the
    // opposite sign.
    setenv("TZ", "EAST-2", 1);
    const TimeZoneInformation zone = PlatformGetTimeZoneInformation();
    EXPECT_EQ(zone.bias, -120);
    EXPECT_EQ(std::u16string(zone.standardName), u"EAST");
    EXPECT_EQ(PlatformLocalTimeBias(), 120);
}

}  // namespace
}  // namespace vantral
