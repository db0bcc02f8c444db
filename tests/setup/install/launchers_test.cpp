/*
 * Checks the desktop launchers that MakeLaunchers writes into a game folder, by comparing one
 * file's full text and by running desktop-file-validate on both.
 */
#include "setup/install/launchers.h"

#include "tests/setup/support/setup_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/picture.h"

namespace vantral {
namespace {

TEST(Launchers, AreValidWhateverTheFolderIsCalled) {
    const ScratchFolder scratch;
    const std::string root = scratch / "";
    const struct {
        std::string folder, inExec, inPath;
    } cases[] = {
        {"plain", root + "plain/Vantral", "plain"},
        {R"(a b$c%d"e'`)", '"' + root + R"(a b\\$c%%d\\"e'\\`/Vantral")", R"(a b$c%d"e'`)"},
        {"x\nExec=evil", '"' + root + R"(x\nExec=evil/Vantral")", R"(x\nExec=evil)"},
    };
    // Exec and Path are escaped differently. For the second name, Exec is quoted, doubles the %
    // and puts two backslashes before $, " and `, while Path keeps them as they are. The newline
    // of the third name becomes a backslash and an n in both, so it can't begin an Exec line of
    // its own.
    for (const auto& [name, inExec, inPath] : cases) {
        const std::string folder = root + name + '/';
        fs::create_directory(folder);
        EXPECT_THAT(MakeLaunchers(folder, true), HasSubstr("Made the launchers"));
        EXPECT_EQ(Slurp(folder + "Eagle Watch.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Orvald's Rainbow Six: Eagle Watch\n"
                  "Comment=Played with Vantral\nExec=" +
                      inExec + " -missionpack\nPath=" + root + inPath + "\nIcon=" + root + inPath +
                      "/vantral.png\nTerminal=false\nCategories=Game;\n");
        const FinishedProcess check = RunProcess(
            {"desktop-file-validate", folder + "Rainbow Six.desktop", folder + "Eagle Watch.desktop"});
        EXPECT_EQ(check.exitCode, 0);
        // Warnings can leave the exit code at 0, so the output has to be empty too.
        EXPECT_EQ(check.output, "");
    }
    EXPECT_EQ(Picture::Load(root + "plain/vantral.png").width, 256);
    EXPECT_EQ(MakeLaunchers(root, false), R"(  Made the launcher "Rainbow Six.desktop".)");
    EXPECT_FALSE(fs::exists(root + "Eagle Watch.desktop"));
    // A folder that doesn't exist gives an empty message.
    EXPECT_EQ(MakeLaunchers(root + "absent/", true), "");
}

}  // namespace
}  // namespace vantral
