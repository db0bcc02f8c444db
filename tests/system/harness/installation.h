// A guest or the stand-in game, installed by the real setup in a folder of the test's own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/virtual_display.h"
#include "tests/support/wait_until.h"

namespace vantral {

using testing::HasSubstr;
using testing::Not;

// In place of a guest's name.
constexpr std::string_view kStandIn = "stand-in";

// The colour by which a picture is known to show its mission.
constexpr Rgb kHudPanel = {24, 32, 48};

enum class Variant { kRainbowSix, kEagleWatch, kEagleWatchGerman };

// For INSTANTIATE_TEST_SUITE_P.
inline const auto kEveryVariant =
    testing::Values(Variant::kRainbowSix, Variant::kEagleWatch, Variant::kEagleWatchGerman);
std::string VariantName(const testing::TestParamInfo<Variant>& test);

struct RunOptions {
    std::string launcher;  // The name of a launcher whose command starts the game.
    std::vector<std::string> arguments;
    const VirtualDisplay* display = nullptr;  // Without one, a message box answers at once.
    Environment environment;                  // Sound goes to SDL's dummy driver unless this says otherwise.
    bool realKernel = false;                  // In a virtual machine, which has no display.
    bool missionPack = true;                  // Where Eagle Watch is installed.
    bool mayRunOriginalCode = false;
    bool draws = true;  // Without it OpenGL accepts every call and draws nothing, which is far quicker.
};

class Installation;

// The installed core program, running. It is killed when this object goes, and the test then fails if a
// check of the guest has failed or any of its original code has run.
class RunningGame {
public:
    RunningGame(const Installation& installation, const RunOptions& options);
    ~RunningGame();

    // These give up as soon as the game has ended: ASSERT_TRUE(game.WaitForLog("starting game")).
    [[nodiscard]] testing::AssertionResult WaitForLog(std::string_view text, int times = 1);
    [[nodiscard]] testing::AssertionResult WaitForReport(std::string_view text, int times = 1);
    [[nodiscard]] testing::AssertionResult WaitFor(const std::function<bool()>& condition);

    int Wait() { return process_.Wait(); }
    ChildProcess& Process() { return process_; }

private:
    const Installation& installation_;
    bool mayRunOriginalCode_;
    ChildProcess process_;
};

class Installation {
public:
    // The folder that the setup installs from is deleted afterwards. `prepareSource` may change it first.
    explicit Installation(std::string_view guest, Variant variant = Variant::kRainbowSix,
                          const std::function<void(const fs::path& gameFolder)>& prepareSource = {});

    // Leaves it to `install` to fill Folder().
    using Installer = std::function<void(const Installation& installation)>;
    explicit Installation(const Installer& install) { install(*this); }

    [[nodiscard]] fs::path Folder() const { return scratch_ / "Vantral"; }
    fs::path operator/(const fs::path& relative) const { return Folder() / relative; }

    // Vantral.ini. A missing key reads as empty.
    void Set(std::string_view section, std::string_view key, std::string_view value) const;
    [[nodiscard]] std::string Setting(std::string_view section, std::string_view key) const;

    // Turns off anti-aliasing and texture filtering, with which an emulated 3D frame takes many seconds.
    void UsePlainGraphics() const;

    [[nodiscard]] RunningGame Start(const RunOptions& options = {}) const { return {*this, options}; }

    // Gives the exit code.
    int Run(const RunOptions& options = {}) const { return Start(options).Wait(); }

    // Of the latest run.
    [[nodiscard]] std::string Log() const { return Slurp(*this / "VantralCore.log"); }
    [[nodiscard]] std::string Report() const { return Slurp(*this / "report.txt"); }

    [[nodiscard]] const std::string& SetupOutput() const { return setupOutput_; }
    [[nodiscard]] bool MissionPack() const { return variant_ != Variant::kRainbowSix; }
    [[nodiscard]] fs::path Home() const { return scratch_ / "home"; }

private:
    ScratchFolder scratch_;
    Variant variant_ = Variant::kRainbowSix;
    std::string setupOutput_;
};

// Lays a guest or the stand-in out as a player has the game: folder/RainbowSix, and for the other
// variants the CD as folder/EagleWatch.
void MakeSourceFolders(const fs::path& folder, std::string_view guest,
                       Variant variant = Variant::kRainbowSix);

int CountOccurrences(std::string_view text, std::string_view piece);

}  // namespace vantral
