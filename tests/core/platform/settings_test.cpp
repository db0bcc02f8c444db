/*
 * Checks the reading and writing of the settings file, from single ini lines up to defaults,
 * limits and migration. Tests write a file, call one function, and compare the whole file or the
 * global settings object that SettingsLoad fills. Written files use CRLF, so expected texts pass
 * through WithCrLf. The current settings version, 19, is spelled out in several texts here and has
 * to be raised in them together with the code.
 */
#include "core/platform/settings.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "common/text.h"
#include "core/platform/errors.h"
#include "core/platform/ini.h"
#include "core/platform/settings_upgrade.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using testing::HasSubstr;

constexpr const char* kFile = "Vantral.ini";
const std::string platformComment =
    "; For testing the coming Linux version on Windows: take the ; away from a line to use it.\n";

// Expects bare newlines, since text that already has CRLF would get a second carriage return.
std::string WithCrLf(std::string_view text) { return ReplaceAll(text, "\n", "\r\n"); }

using Ini = GameFolderTest;
using SettingsFiles = GameFolderTest;

TEST_F(Ini, ReadsAsTheWindowsProfileFunctionsDo) {
    // Covers oddities that must still be read: blanks and text around a section name, a header
    // without its closing bracket, a duplicate key, a section that appears twice, and a last line
    // without a newline.
    Spill(kFile,
          "[ Main ] note\r\n  Key = 'a=b' \r\nkey=second\n;Hidden=1\nQuote=\"\nEmpty=\n[Other\nHex=-0x10\n"
          "[main]\nLate=12 monkeys\nWord=many");
    // The first of two equal keys wins, and the value loses its blanks and its pair of quotes. The
    // lone quote below has no partner and stays.
    EXPECT_EQ(IniFind(kFile, "MAIN", "KEY"), "a=b");
    EXPECT_EQ(IniFind(kFile, "Main", "Quote"), "\"");
    EXPECT_EQ(IniFind(kFile, "Main", "Empty"), "");
    EXPECT_EQ(IniFind(kFile, "Main", ";Hidden"), std::nullopt);
    EXPECT_EQ(IniReadInt(kFile, "Other", "Hex", 7), -16);
    EXPECT_EQ(IniReadInt(kFile, "Main", "Late", 7), 12);
    // A value that is not a number gives 0, while the empty one below gives the default.
    EXPECT_EQ(IniReadInt(kFile, "Main", "Word", 7), 0);
    EXPECT_EQ(IniReadInt(kFile, "Main", "Empty", 7), 7);
    // Key, key, Quote, Empty, Late and Word: duplicates count, both parts of the section count,
    // and the comment does not.
    EXPECT_EQ(IniReadSection(kFile, "Main").size(), 6U);
}

TEST_F(Ini, AWriteChangesOnlyItsOwnLine) {
    const std::string before = "[A]\n k = 1\nk=2\n; note\n\n[B]\nx=1\n\n";
    const struct {
        const char* section;
        // No value deletes the key, and no key deletes the whole section.
        std::optional<std::string_view> key;
        std::optional<std::string_view> value;
        std::string after;
    } cases[] = {
        {"a", "K", "3", WithCrLf("[A]\nK=3\nk=2\n; note\n\n[B]\nx=1\n\n")},
        {"A", "n", "3", WithCrLf("[A]\n k = 1\nk=2\n; note\nn=3\n\n[B]\nx=1\n\n")},
        {"C", "n", "", WithCrLf("[A]\n k = 1\nk=2\n; note\n\n[B]\nx=1\n[C]\nn=\n")},
        {"A", "k", {}, WithCrLf("[A]\nk=2\n; note\n\n[B]\nx=1\n\n")},
        {"A", {}, {}, WithCrLf("[B]\nx=1\n\n")},
        {"A", "x", {}, before},
        {"C", {}, {}, before},
    };
    for (const auto& [section, key, value, after] : cases) {
        Spill(kFile, before);
        EXPECT_TRUE(IniWriteString(kFile, section, key, value));
        // A new key goes below the section's last line that is not blank, so the gap before the
        // next section stays. Any real change turns the file's line ends into CRLF, but deleting
        // something that is not there succeeds and leaves the bytes as they were.
        EXPECT_EQ(Slurp(kFile), after);
    }
}

TEST_F(Ini, AFailedWriteLeavesTheOldFileWhole) {
    const std::string before = "[Display]\nMSAA=8\n; " + std::string(5000, '-');
    Spill(kFile, before);
    // Exceeding the size limit normally kills the process with this signal; when it is ignored,
    // the write just fails, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The file has more than 5000 bytes, so no complete new version fits into 4096.
    const rlimit fullDisk = {4096, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    EXPECT_FALSE(IniWriteString(kFile, "Display", "MSAA", "2"));
    // Loading would also add the absent defaults. That write fails here, but MSAA=8 must still be
    // read.
    SettingsLoad();
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(Slurp(kFile), before);
    EXPECT_EQ(settings.msaa, 8);
    EXPECT_FALSE(fs::exists("Vantral.ini.vantral-new"));

    EXPECT_FALSE(IniWriteString("C:\\Vantral.ini", "A", "k", "1"));
    EXPECT_EQ(PlatformGetLastError(), kErrorPathNotFound);
}

TEST_F(Ini, AFileThatCannotBeReadIsNotReplaced) {
    // Even root cannot read through a link to itself.
    fs::create_symlink(kFile, kFile);
    // A failed read must not be mistaken for an empty file, or the write would replace what is
    // there.
    EXPECT_FALSE(IniWriteString(kFile, "A", "k", "1"));
    EXPECT_TRUE(fs::is_symlink(kFile));
}

TEST_F(SettingsFiles, AFirstStartWritesEveryDefault) {
    // The file is compared as a whole, so a new setting has to be added here at the place where it
    // is written. The platform keys start out commented, with a semicolon in front.
    const std::string expected = WithCrLf(
        "[Display]\nWindowed=0\nWindowScale=2\nVSync=1\nSmoothUpscale=1\nStretch=0\nWidescreen=1\n"
        "FrameRateLimit=0\nDisableLOD=1\nFullScreen3D=1\nMSAA=2\nAnisotropicFiltering=16\nShowFPS=0\n"
        "RoomCulling=1\nDrawDistance=Original\nFieldOfView=Original\nSkyDome=1\nWaterShader=1\n"
        "Resolution=Desktop\nMovies=Full\n"
        "[Audio]\nCDMusic=1\nMusicVolume=100\n[Game]\nUseMaxSounds=TRUE\n[Vantral]\nSettingsVersion=19\n" +
        platformComment +
        "[Platform]\n;Window=SDL\n;Text=Vantral\n;Renderer=OpenGL\n"
        "[Input]\nRawMouse=1\nMouseSmoothing=0\nMouseLookRaw=1\nMouseLookScale=1\n"
        "[HUD]\nPosition=Middle\nScale=Medium\n[Mods]\nUseAlternativeAssets=0\n"
        "[Compatibility]\nVertexFog=1\nFPUSinglePrecision=1\n[Debug]\nLogLevel=1\n");
    // The second start must find everything present and add nothing.
    for (int start = 0; start < 2; ++start) {
        SettingsLoad();
        EXPECT_EQ(Slurp(kFile), expected);
    }
    EXPECT_THAT(
        folder.Log(),
        HasSubstr("config: windowed=0 scale=2 vsync=1 smooth=1 stretch=0 widescreen=1 fpslimit=0 nolod=1 "
                  "fill3d=1 hud=0/1 msaa=2 af=16 drawdist=-1 mouseLookRaw=1 mouseLookScale=1.00 fpu24=1\n"));
}

TEST_F(SettingsFiles, ValuesAreBroughtIntoRange) {
    // Values outside the range go to the nearest limit or to a fallback, depending on the key:
    // anisotropy 99 becomes 16, but MSAA=3 becomes 0. An empty VSync counts as 0 although its
    // default is 1, and 1e39 is too large for a float, so the scale returns to 1.
    const std::pair<const char*, bool (*)()> cases[] = {
        {"[Display]\nWindowed=2\nWindowScale=0",
         [] { return settings.windowed == 0 && settings.windowScale == 1; }},
        {"[Display]\nMSAA=3\nVSync=", [] { return settings.msaa == 0 && settings.vsync == 0; }},
        {"[Display]\nAnisotropicFiltering=99", [] { return settings.anisotropicFiltering == 16; }},
        {"[Display]\nResolution=1920 x 1080 ; mine", [] { return settings.resolutionHeight == 1080; }},
        {"[Display]\nResolution=1920x100", [] { return settings.resolutionWidth == 0; }},
        {"[Display]\nDrawDistance=500", [] { return settings.drawDistance == 500; }},
        {"[Display]\nDrawDistance=-3", [] { return settings.drawDistance == kDrawDistanceUnlimited; }},
        {"[Display]\nMovies=Original / Full", [] { return settings.movies == MovieMode::kOriginal; }},
        {"[HUD]\nPosition=Off", [] { return settings.hudPosition == HudPosition::kHidden; }},
        {"[HUD]\nPosition=Far right", [] { return settings.hudPosition == HudPosition::kRight; }},
        {"[HUD]\nScale=35%", [] { return settings.hudScale == HudScale::kSmall; }},
        {"[Input]\nMouseLookScale=0.25", [] { return settings.mouseLookScale == 0.25F; }},
        {"[Input]\nMouseLookScale=1e39", [] { return settings.mouseLookScale == 1; }},
    };
    for (const auto& [text, holds] : cases) {
        // The current version keeps migration from changing the value before it is checked.
        Spill(kFile, std::string("[Vantral]\nSettingsVersion=19\n") + text);
        SettingsLoad();
        EXPECT_TRUE(holds()) << text;
    }
}

TEST_F(SettingsFiles, OldVersionsAreMigrated) {
    // Each row starts at the version whose changes it tests. RoomCulling=0 is reset from version
    // 11 but kept from 16, Enhancements=0 turns into SkyDome=0 from 17, a field of view of 130 is
    // cut to 120, and a file at 19 keeps its Smoothing=0.
    const struct {
        int version;
        const char* before;
        const char* after;
    } cases[] = {
        {11, "[Audio]\nCDMusic=0\n[Debug]\nAOView=1\n[Display]\nAmbientOcclusion=1\nRoomCulling=0\n",
         "[Audio]\nCDMusic=1\n[Debug]\n[Display]\nRoomCulling=1\nDrawDistance=Original\nFieldOfView="
         "Original\n"
         "[Game]\nUseMaxSounds=TRUE\n"},
        {16, "[Display]\nFieldOfViewScale=1.5\nEnhancements=0\nRoomCulling=0\n",
         "[Display]\nEnhancements=0\nRoomCulling=0\nFieldOfView=110\n[Game]\nUseMaxSounds=TRUE\n"},
        {17, "[Display]\nEnhancements=0\nFieldOfView=130\n", "[Display]\nFieldOfView=120\nSkyDome=0\n"},
        {17, "[Display]\nFieldOfView=Original\n", "[Display]\nFieldOfView=Original\n"},
        {18, "[Display]\nWindowed=2\n[Gamepad]\nMovement=RUN\nLookSpeed=1.0004\nSmoothing=0\n",
         "[Display]\nWindowed=0\n[Gamepad]\nMovement=Analogue\nLookSpeed=0.315\nSmoothing=1\n"},
        {19, "[Gamepad]\nSmoothing=0\n", "[Gamepad]\nSmoothing=0\n"},
    };
    for (const auto& [version, before, after] : cases) {
        Spill(kFile, WithCrLf(FormatToString("[Vantral]\nSettingsVersion=%d\n%s", version, before)));
        SettingsMigrate(kFile);
        EXPECT_EQ(Slurp(kFile), WithCrLf(std::string("[Vantral]\nSettingsVersion=19\n") + after));
    }
}

TEST_F(SettingsFiles, ThePlatformBlockGetsOnlyWhatItLacks) {
    // A commented key in another letter case counts as present, so Window is not added again.
    // Renderer is added directly below the header, because the one under [Other] belongs to a
    // different section.
    Spill(kFile, WithCrLf("[PLATFORM]\n;window=SDL\nText=Mine\n[Other]\nRenderer=x\n"));
    SettingsAddPlatformBlock(kFile);
    EXPECT_EQ(Slurp(kFile), WithCrLf("[PLATFORM]\n" + platformComment +
                                     ";Renderer=OpenGL\n;window=SDL\nText=Mine\n[Other]\nRenderer=x\n"));
}

}  // namespace
}  // namespace vantral
