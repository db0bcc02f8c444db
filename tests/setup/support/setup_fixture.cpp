/*
 * Implements the folder helpers and the fixture on which the setup tests stand. Folders are
 * handled as maps from relative path to contents, so that tests can build, join and compare them
 * as values. The fixture's Make methods fill scratch folders, Request names those folders, and
 * Install runs the real installation with hooks that record what it says. A test has to call the
 * Make methods it needs before Install.
 */
#include "tests/setup/support/setup_fixture.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace vantral {
namespace {

// Gives the capabilities that were in effect before.
uint32_t ChangeCapabilities(uint32_t keep, uint32_t add) {
    // The 0 stands for the calling thread, so other threads keep their capabilities.
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> sets{};
    EXPECT_EQ(syscall(SYS_capget, &header, sets.data()), 0);
    // Only the effective set changes. The permitted set keeps the dropped capabilities, which is
    // what lets them be raised again later.
    const uint32_t previous = std::exchange(sets[0].effective, (sets[0].effective & keep) | add);
    EXPECT_EQ(syscall(SYS_capset, &header, sets.data()), 0);
    return previous;
}

std::string Guest(const char* name) { return Slurp(BuildPath("guests/hello") / name); }

}  // namespace

Tree ReadTree(const fs::path& folder) {
    Tree tree;
    std::error_code absent;
    // With the error code a missing folder gives an empty tree instead of an exception.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, absent)) {
        // Looks at the entry itself, not at what a link points to, so symbolic links are left out.
        if (fs::is_regular_file(entry.symlink_status())) {
            tree[entry.path().lexically_relative(folder)] = Slurp(entry.path());
        }
    }
    return tree;
}

void WriteTree(const fs::path& folder, const Tree& tree) {
    for (const auto& [name, contents] : tree) {
        Spill(folder / name, contents);
    }
}

Tree FilesNamed(const std::vector<std::string>& names) {
    Tree tree;
    for (const std::string& name : names) {
        tree[name] = name;
    }
    return tree;
}

Tree NumberedFiles(const std::string& prefix, int count) {
    Tree tree;
    for (int number = 0; number < count; ++number) {
        tree[prefix + std::to_string(number)] = "";
    }
    return tree;
}

Tree operator+(Tree left, const Tree& right) {
    // Where both trees have a path, the contents from the left one stay.
    left.insert(right.begin(), right.end());
    return left;
}

ObeyFileModes::ObeyFileModes()
    : previous_(ChangeCapabilities(~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH)), 0)) {}

// Keeps nothing and adds the saved set, which restores exactly what was in effect before.
ObeyFileModes::~ObeyFileModes() { ChangeCapabilities(0, previous_); }

void RecordingHooks::AppendLog(LogLine line) {
    log += line.text + '\n';
    if (line.kind == LogKind::kError) {
        // Newlines go only between errors, so a single error can be compared without a trailing
        // one, unlike the log.
        errors += (errors.empty() ? "" : "\n") + line.text;
    }
}

void SetupTest::MakeGame() const {
    WriteTree(game,
              FilesNamed({"CONSTANTS.TXT", "Data/Map/M01/m01.map", "Data/save/dummy.sav", "readme.txt"}));
    Spill(game + "RAINBOWSIX.EXE", Guest("RainbowSix.exe"));
}

void SetupTest::MakeEagleWatchCd() const {
    WriteTree(cd, NumberedFiles("DATA/MAP/MP01/", 667));
    Spill(cd + "English/RainbowSixMP.exe", Guest("EagleWatch.exe"));
    Spill(cd + "German/RainbowSixMP.exe", Guest("EagleWatchGerman.exe"));
}

void SetupTest::MakePayload() const {
    WriteTree(payload, FilesNamed({"Vantral", "libavutil.so.59", "libswresample.so.5", "libswscale.so.8",
                                   "libavcodec.so.61", "libavformat.so.61"}));
    // Comes after WriteTree because fs::copy doesn't create the folder it copies into.
    fs::copy(BuildPath("dist/runtime/tcc"), payload + "tcc");
}

InstallRequest SetupTest::Request() const {
    return {.source = game, .destination = dest, .eagleWatchSource = cd, .mayCreateDestination = true};
}

bool SetupTest::Install(const InstallRequest& request) {
    // Starts a fresh record, so a second install in one test isn't mixed with the first.
    hooks = {};
    return RunInstall(request, payload, hooks);
}

}  // namespace vantral
