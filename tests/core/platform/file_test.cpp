/*
 * Drives the path and file functions against a real folder on disk: Windows-style names go in, and
 * host files, sizes, times and last-error codes are compared with what Windows would give. Both
 * suites share one fixture whose folder is the current directory, so a plain name such as "old"
 * means the same file to the tested calls and to std::filesystem. Most tests are tables walked by
 * one loop, which puts files and last error back to a known state where a case depends on them.
 */
#include "core/platform/file.h"

#include <gmock/gmock.h>

#include "core/platform/errors.h"
#include "core/platform/find.h"
#include "core/platform/path.h"
#include "core/platform/process.h"
#include "tests/support/child_process.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using enum FileDisposition;
using testing::ElementsAre;

using Paths = GameFolderTest;
using Files = GameFolderTest;

TEST_F(Paths, ResolveInAMixedCaseTree) {
    Spill("Data/Actors/X.RSB", "");
    Spill("Data/Caf\u00E9 \u20AC/Men\u00FC.txt", "");
    // Two names that differ only in case can coexist on the host. An exact match must then win, so
    // "twin" and "TWIN" each find their own file.
    Spill("Data/twin", "");
    Spill("Data/TWIN", "");
    const struct {
        // Holds Windows-1252 bytes, while the host column is UTF-8: \x80 on this side is the euro
        // sign U+20AC on the other.
        std::string windows;
        std::string host;
        PathStatus status = PathStatus::kExists;
    } cases[] = {
        {"data\\\\ACTORS//x.rsb", "Data/Actors/X.RSB"},
        {"DATA\\CAF\xE9 \x80\\men\xFC.TXT", "Data/Caf\u00E9 \u20AC/Men\u00FC.txt"},
        {".\\data\\actors\\..\\TWIN", "./Data/Actors/../TWIN"},
        {"data\\twin", "Data/twin"},
        {GameFolder() + "data\\", folder / "Data"},
        {"", "."},
        {"z:", "/"},
        {"z:USR", "/usr"},
        {"data\\New.sav", "Data/New.sav", PathStatus::kNameMissing},
        {"data\\none\\ACTORS", "Data/none/ACTORS", PathStatus::kFolderMissing},
        {"C:\\data", "", PathStatus::kFolderMissing},
    };
    // The path matters even when the status is not kExists. "data\New.sav" must give
    // "Data/New.sav", with the real spelling for the folder that exists and the caller's own for
    // the rest, so that a file can be created there.
    for (const auto& [windows, host, status] : cases) {
        EXPECT_EQ(PathToHost(windows).path, host);
        EXPECT_EQ(PathToHost(windows).status, status) << windows;
    }
}

// The failed lookup may leave a remembered folder listing behind, and a file made within the same
// timestamp tick does not visibly change the folder's time. Asking in upper case rules out a
// direct hit on the name, and 200 rounds make it likely that some creations fall into such a tick.
TEST_F(Paths, SeeAFileMadeInTheSameClockTickAsTheLastListing) {
    for (int i = 0; i < 200; ++i) {
        const std::string number = std::to_string(i);
        ASSERT_FALSE(PlatformFileExists("SAVE" + number));
        Spill("save" + number, "");
        ASSERT_TRUE(PlatformFileExists("SAVE" + number));
    }
}

TEST_F(Paths, HaveACanonicalForm) {
    // Drive Z: is the host's root, so this enters /usr. The results below show "usr" in lower case
    // because the real spelling is taken over, and "..\..\.." stops at the root instead of
    // failing.
    ASSERT_TRUE(PlatformSetCurrentDirectory("Z:\\USR"));
    const std::pair<const char*, const char*> cases[] = {
        {"c:/Games//x/./y/../z/", "C:\\Games\\x\\z\\"},
        {"..\\..\\..", "Z:\\"},
        {"", "Z:\\usr\\"},
        {"a\\b", "Z:\\usr\\a\\b"},
        {"\\a", "Z:\\a"},
        {"d:", "D:\\"},
        {"d:a", "D:\\a"},
    };
    for (const auto& [path, canonical] : cases) {
        EXPECT_EQ(PathCanonical(path), canonical);
    }
    EXPECT_EQ(PathStripTrailingSlashes("dir\\/\\"), "dir");
    // The slash after a drive's colon has to stay, since "Z:" alone would no longer name the root.
    EXPECT_EQ(PathStripTrailingSlashes("Z:\\\\"), "Z:\\");
}

TEST_F(Files, OpenByDisposition) {
    const struct {
        const char* path;
        FileDisposition disposition;
        bool opens;
        // Checked after successes too: kCreateAlways and kOpenAlways report kErrorAlreadyExists
        // although the file opens.
        uint32_t error;
        const char* oldFileAfterwards = "text";
    } cases[] = {
        {"OLD", kOpenExisting, true, kErrorSuccess},
        {"new", kOpenExisting, false, kErrorFileNotFound},
        {"OLD", kCreateAlways, true, kErrorAlreadyExists, ""},
        {"new", kCreateAlways, true, kErrorSuccess},
        {"OLD", kCreateNew, false, kErrorFileExists},
        {"new", kCreateNew, true, kErrorSuccess},
        {"OLD", kOpenAlways, true, kErrorAlreadyExists},
        {"new", kOpenAlways, true, kErrorSuccess},
        {"OLD", kTruncateExisting, true, kErrorSuccess, ""},
        {"new", kTruncateExisting, false, kErrorFileNotFound},
        {"none\\new", kCreateAlways, false, kErrorPathNotFound},
        {"C:\\new", kCreateAlways, false, kErrorPathNotFound},
        {"windows", kOpenExisting, false, kErrorAccessDenied},
    };
    for (const auto& [path, disposition, opens, error, oldFileAfterwards] : cases) {
        SCOPED_TRACE(path + std::to_string(static_cast<int>(disposition)));
        // Earlier cases empty "old" or create "new", so both are reset before each one.
        Spill("old", "text");
        fs::remove("new");
        // An unrelated error is planted first, so a successful open that forgets to set
        // kErrorSuccess is noticed.
        PlatformSetLastError(kErrorGenFailure);
        // Access is read-only throughout, yet kCreateAlways and kTruncateExisting must still empty
        // the old file.
        EXPECT_EQ(PlatformOpenFile(path, FileAccess::kRead, disposition) != nullptr, opens);
        EXPECT_EQ(PlatformGetLastError(), error);
        EXPECT_EQ(Slurp("old"), oldFileAfterwards);
    }
}

TEST_F(Files, MayBeLargerThan2GB) {
    // This is 3 GiB: too large for a signed 32-bit offset, but still within an unsigned one.
    constexpr uint64_t kSize = 0xC0000000;
    const auto file = PlatformOpenFile("large", FileAccess::kReadWrite, kCreateNew);
    EXPECT_EQ(PlatformSeekFile(*file, kSize, SeekOrigin::kBegin), kSize);
    // Truncating sets the end of the file at the current position, so here it makes the empty file
    // grow to 3 GiB without writing any data.
    EXPECT_TRUE(PlatformTruncateFile(*file));
    EXPECT_EQ(PlatformGetFileSize(*file), kSize);
    EXPECT_EQ(PlatformFindFiles("LARGE").at(0).size, kSize);

    char buffer[8];
    uint32_t count = 0;
    // Only three bytes remain from here, so the read of eight succeeds with a count of 3 instead
    // of failing.
    PlatformSeekFile(*file, -3, SeekOrigin::kEnd);
    EXPECT_TRUE(PlatformReadFile(*file, buffer, sizeof buffer, count));
    EXPECT_EQ(count, 3U);
    EXPECT_FALSE(PlatformSeekFile(*file, -1, SeekOrigin::kBegin));
    EXPECT_EQ(PlatformGetLastError(), kErrorNegativeSeek);
}

// The setup keeps the dates of the player's files, however odd.
TEST_F(Files, MayBeDatedAfter2038) {
    Spill("plan", "text");
    // A signed 32-bit time ends at 2147483647, in 2038. In Windows time this date is (4000000000 +
    // 11644473600) * 10000000 = 156444736000000000, the value expected below.
    ASSERT_EQ(RunProcess({"touch", "--date=@4000000000", "plan"}).exitCode, 0);
    EXPECT_EQ(PlatformGetFileSize(*PlatformOpenFile("plan", FileAccess::kRead, kOpenExisting)), 4U);
    EXPECT_THAT(PlatformFindFiles("plan"),
                ElementsAre(testing::Field(&FindEntry::lastWriteTime, 156444736000000000U)));
}

TEST_F(Files, ACopyKeepsTheBytesAndTheTime) {
    const std::string content(0x20000, 'x');
    Spill("plan", content);
    // Moving the time back 1000 hours keeps a copy that merely got the current time from passing.
    fs::last_write_time("plan", fs::last_write_time("plan") - std::chrono::hours(1000));
    ASSERT_TRUE(PlatformCopyFile("PLAN", "copy", true));
    EXPECT_EQ(Slurp("copy"), content);
    EXPECT_EQ(fs::last_write_time("copy"), fs::last_write_time("plan"));
}

TEST_F(Files, FailuresGiveWindowsErrorsAndHarmNothing) {
    Spill("full/plan", "text");
    // The link leads to the source itself, so a copy that compared names only would truncate the
    // file it is about to read.
    fs::create_symlink("full/plan", "link");
    // Each entry returns true on success, with queries negated where needed, so one loop can
    // expect false from all of them. With the last argument true, an existing target is reported
    // as kErrorFileExists before the shared identity matters.
    const std::pair<bool (*)(), uint32_t> failures[] = {
        {[] { return PlatformCopyFile("full\\plan", "FULL\\PLAN", false); }, kErrorSharingViolation},
        {[] { return PlatformCopyFile("full\\plan", "link", false); }, kErrorSharingViolation},
        {[] { return PlatformCopyFile("full\\plan", "link", true); }, kErrorFileExists},
        {[] { return PlatformCopyFile("full", "link", false); }, kErrorAccessDenied},
        {[] { return PlatformCopyFile("none", "link", false); }, kErrorFileNotFound},
        {[] { return PlatformCopyFile("link", "none\\copy", false); }, kErrorPathNotFound},
        {[] { return PlatformCreateDirectory("FULL\\"); }, kErrorAlreadyExists},
        {[] { return PlatformCreateDirectory("none\\new"); }, kErrorPathNotFound},
        {[] { return PlatformRemoveDirectory("full\\"); }, kErrorDirNotEmpty},
        {[] { return PlatformRemoveDirectory("full\\plan"); }, kErrorDirectory},
        {[] { return PlatformDeleteFile("full"); }, kErrorAccessDenied},
        {[] { return PlatformDeleteFile("full\\none"); }, kErrorFileNotFound},
        {[] { return PlatformGetFileAttributes("C:\\") != kInvalidFileAttributes; }, kErrorPathNotFound},
        {[] { return PlatformGetVolumeInformation("D:\\").has_value(); }, kErrorPathNotFound},
        {[] { return !PlatformFindFiles("full\\*.txt").empty(); }, kErrorFileNotFound},
        {[] { return !PlatformFindFiles("none\\*").empty(); }, kErrorPathNotFound},
    };
    for (const auto& [succeeds, error] : failures) {
        // Clearing the error keeps the previous row's code from satisfying this one.
        PlatformSetLastError(kErrorSuccess);
        EXPECT_FALSE(succeeds());
        EXPECT_EQ(PlatformGetLastError(), error);
        EXPECT_EQ(Slurp("full/plan"), "text");
    }
}

TEST_F(Files, AreListedInWindowsOrder) {
    for (const char* name : {"B.TXT", "a.txt", "ab.txt", "_x.dat", "!", "README", "\u00E9.txt"}) {
        Spill(fs::path("list") / name, "");
    }
    const auto names = [](const char* pattern) {
        std::vector<std::string> found;
        for (const FindEntry& entry : PlatformFindFiles(pattern)) {
            found.push_back(entry.name);
        }
        return found;
    };
    // The order follows upper-case letters: '_' (0x5F) sorts after 'R' (0x52), though it would
    // come before 'r'. The two dot entries lead even though '!' is a smaller byte than '.', and
    // "*.*" also matches names without a dot.
    EXPECT_THAT(names("LIST\\*.*"),
                ElementsAre(".", "..", "!", "a.txt", "ab.txt", "B.TXT", "README", "_x.dat", "\xE9.txt"));
    // The accented letter is two bytes on the host but must count as one character for '?'.
    EXPECT_THAT(names("list/?.txt"), ElementsAre("a.txt", "B.TXT", "\xE9.txt"));
    EXPECT_THAT(names("list\\readme.*"), ElementsAre("README"));
    EXPECT_THAT(names("list\\*b*t"), ElementsAre("ab.txt", "B.TXT"));
    EXPECT_THAT(names("Z:\\*"), testing::Not(testing::Contains("..")));
}

}  // namespace
}  // namespace vantral
