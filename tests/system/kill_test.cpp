// Killing either program at any moment loses no save and no setting. A file changes only in a system call,
// so strace kills the program on entering each call that names the file, one run for each.
#include <csignal>

#include "common/text.h"
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

using testing::AnyOf;

constexpr int kKilled = 128 + SIGKILL;
constexpr const char* kOld = "the old version";
constexpr const char* kNew = "new version";

// Without scripts/run32, whose own system calls would be most of those that strace has to look at.
std::string Emulator() {
    // Of all that the script prints, only the last line counts, as the emulator's folder.
    const std::string output = RunProcess({SourcePath("scripts/deps"), "qemu"}).output;
    return std::string(Split(output, "\n").back()) + "/qemu-i386";
}

// Each test puts a program, the calls to kill it in and the files concerned into a Trial, which
// KillAtEveryCall works through. `game` has to stay declared before `saving` and `environment`,
// which are initialised from it.
class Kill : public testing::Test {
protected:
    struct Trial {
        std::vector<std::string> command;
        std::vector<std::string> calls;  // Regular expressions.
        std::vector<std::string> files;  // In the installation.
        std::function<void()> prepare;
        std::function<void()> check;  // After a kill.
    };

    // Gives the number of kills. The last run is one that was left to finish.
    int KillAtEveryCall(const Trial& trial) {
        int kills = 0;
        for (const std::string& call : trial.calls) {
            // Each run gets one call further, until one is no longer killed; then the next kind of
            // call has its turn. Three matching writes make three kills and a fourth run that
            // finishes, which break keeps out of the count. A failure ends both loops.
            for (int nth = 1; !HasFailure(); ++nth, ++kills) {
                SCOPED_TRACE(FormatToString("killed at %s number %d", call.c_str(), nth));
                // Every run has to start from the same files, or call number nth would not be the
                // one that follows the last kill.
                trial.prepare();
                const FinishedProcess run = RunProcess(KillingCommand(trial, call, nth), environment);
                if (run.exitCode != kKilled) {
                    // A run that ended by itself with another code must not pass for a finished
                    // one.
                    EXPECT_EQ(run.exitCode, 0) << run.output;
                    break;
                }
                trial.check();
            }
        }
        // The tests demand a minimum: if strace matched no call, check would never run and nothing
        // would have been tested.
        return kills;
    }

    std::vector<std::string> KillingCommand(const Trial& trial, const std::string& call, int nth) {
        // For "^rename" and 2 this gives --trace=/^rename and
        // --inject=/^rename:signal=KILL:when=2. The slash tells strace that a regular expression
        // follows.
        std::vector<std::string> command = {
            "strace", "--follow-forks", "--trace=/" + call,
            FormatToString("--inject=/%s:signal=KILL:when=%d", call.c_str(), nth)};
        for (const std::string& file : trial.files) {
            command.push_back("--trace-path=" + (game / file).native());
        }
        command.insert(command.end(), trial.command.begin(), trial.command.end());
        return command;
    }

    static void WriteAll(const fs::path& folder, const std::vector<std::string>& files, const char* content) {
        for (const std::string& file : files) {
            Spill(folder / file, content);
        }
    }

    void ExpectSavesHold(const testing::Matcher<std::string>& content) {
        for (const std::string& save : saves) {
            EXPECT_THAT(Slurp(game / save), content) << save;
        }
    }

    void ExpectNothingBesideTheSaves() {
        for (const char* folder : {"data/save", "data/plan"}) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game / folder)) {
                // Relative to the installation, as the names in `saves` are, so that a temporary
                // file left in either folder is caught.
                const std::string name = entry.path().lexically_relative(game.Folder());
                EXPECT_TRUE(entry.is_directory() || std::ranges::count(saves, name) == 1) << name;
            }
        }
    }

    // The saves, and beside each the file of a temporary name.
    std::vector<std::string> SavesAnd(const std::function<std::string(const std::string&)>& temporary) const {
        std::vector<std::string> files = saves;
        // This reads the member and not the copy, whose elements may move in memory as it grows.
        std::ranges::transform(saves, std::back_inserter(files), temporary);
        return files;
    }

    const Installation game{"saves"};
    const std::vector<std::string> saves = {"data/save/campaign.cmp", "data/save/campaign/m01.sav",
                                            "data/plan/mine.pln"};
    const std::vector<std::string> saving = {Emulator(), game / "Vantral", "save"};
    const Environment environment = {{"HOME", game.Home()},
                                     {"XDG_DATA_HOME", std::nullopt},
                                     {"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_F(Kill, TheSetupWhileItMigratesSavesOverOthers) {
    const ScratchFolder source;
    MakeSourceFolders(source.Path(), "saves");
    WriteAll(source / "RainbowSix", saves, kNew);
    const std::vector<std::string> setup = {BuildPath("dist/vantral_setup"),
                                            "--source",
                                            source / "RainbowSix",
                                            "--dest",
                                            game.Folder(),
                                            "--migrate",
                                            "--plans"};
    // Set once and not in prepare, so it has to survive every run.
    game.Set("Display", "MSAA", "8");

    std::vector<std::string> files = SavesAnd(
        [](const std::string& save) { return std::string(FolderOf(save)) + "Vantral setup - copying"; });
    files.insert(files.end(), {"music.renaming", "Vantral.ini"});
    const auto prepare = [&] {
        WriteAll(game.Folder(), saves, kOld);
        // A finished setup leaves the tracks in music, so that folder has to go and MUSIC come
        // back before each run.
        fs::remove_all(game / "music");
        Spill(game / "MUSIC/Track02.ogg", "the player's own");
    };
    const auto check = [&] {
        // Right after the kill each save must be whole, in either version. Then a second setup,
        // left alone, has to complete the work.
        ExpectSavesHold(AnyOf(kOld, kNew));
        ASSERT_EQ(RunProcess(setup, environment).exitCode, 0);
        ExpectSavesHold(kNew);
        ExpectNothingBesideTheSaves();
        EXPECT_EQ(Slurp(game / "music/Track02.ogg"), "the player's own");
        EXPECT_EQ(game.Setting("Display", "MSAA"), "8");
    };
    EXPECT_GE(KillAtEveryCall({setup, {"^open", "^write", "^unlink", "^rename"}, files, prepare, check}), 9);
}

TEST_F(Kill, TheCoreWhileTheGameSaves) {
    const auto prepare = [&] { WriteAll(game.Folder(), saves, kOld); };
    const auto check = [&] {
        // Unlike after the setup, the saves are judged only once the game has been started again,
        // so that start may still put them in order.
        ASSERT_EQ(game.Run(), 0);
        ExpectSavesHold(AnyOf(kOld, kNew));
        ExpectNothingBesideTheSaves();
    };
    const auto files = SavesAnd([](const std::string& save) { return save + ".vantral-old.vantral-new"; });
    EXPECT_GE(KillAtEveryCall({saving, {"^write", "^rename", "^close"}, files, prepare, check}), 9);

    // The last run was left to finish, so the old version will no longer do.
    ASSERT_EQ(game.Run(), 0);
    ExpectSavesHold(kNew);
    ExpectNothingBesideTheSaves();
}

TEST_F(Kill, TheCoreWhileItMigratesAndWritesSettings) {
    // With every other key in place, the runs below write only what matters here.
    ASSERT_EQ(game.Run(), 0);
    const std::string complete = Slurp(game / "Vantral.ini");
    const auto prepare = [&] {
        WriteAll(game.Folder(), saves, kOld);
        Spill(game / "Vantral.ini", complete);
        // This brings back older settings, which have to be migrated: the scale of 1.5 must end as
        // a FieldOfView of 110, whenever the kill came.
        game.Set("Vantral", "SettingsVersion", "16");
        game.Set("Display", "FieldOfViewScale", "1.5");
        game.Set("Display", "MSAA", "8");
        game.Set("Game", "Callsign", "old");
    };
    const auto check = [&] {
        ASSERT_EQ(game.Run(), 0);
        EXPECT_EQ(game.Setting("Display", "FieldOfView"), "110");
        EXPECT_EQ(game.Setting("Display", "MSAA"), "8");
        // Either callsign will do, as the kill may come before or after the new one is written.
        EXPECT_THAT(game.Setting("Game", "Callsign"), AnyOf("old", "new"));
    };
    const std::vector<std::string> files = {"Vantral.ini", "Vantral.ini.vantral-new"};
    EXPECT_GE(KillAtEveryCall({saving, {"^write", "^rename"}, files, prepare, check}), 4);
    // No further start is needed here: the run that was left to finish has written it.
    EXPECT_EQ(game.Setting("Game", "Callsign"), "new");
}

}  // namespace
}  // namespace vantral
