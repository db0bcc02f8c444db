/*
 * Takes the program from its command line to the game's own entry point. GameWinMain fixes the
 * order: the log and settings come first, then the replacements for Windows functions are
 * registered, the game is loaded, its hooks are installed and RunGame calls it. ChooseGame does
 * more than pick a path, as it also sets the currentGameProfile that RunGame reads. Switches for
 * testing come from the [Debug] section through DebugSetting.
 */
#include "core/startup.h"

#include "common/text.h"
#include "core/build_stamp.h"
#include "core/game/api_table.h"
#include "core/game/current_game.h"
#include "core/game/diagnostics/crash_report.h"
#include "core/game/diagnostics/load_profiler.h"
#include "core/game/hooks/camera.h"
#include "core/game/hooks/messages.h"
#include "core/game/hooks/screenshot.h"
#include "core/game/image.h"
#include "core/game/listeners.h"
#include "core/game/overlay.h"
#include "core/game/runtime/binding.h"
#include "core/game/save_backup.h"
#include "core/graphics/ddraw/direct_draw.h"
#include "core/platform/file.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/sound/dsound/direct_sound.h"
#include "core/sound/film/amstream.h"
#include "core/sound/film/film_area.h"
#include "core/sound/film/smackw32.h"
#include "core/sound/music/mci.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/pad/controller_frame.h"
#include "core/win32/apis.h"
#include "core/win32/dll/library_loader.h"
#include "core/win32/dll/voice_codec.h"
#include "core/win32/dll/voice_self_test.h"
#include "core/win32/gamewindow/window_apis.h"
#include "core/win32/registry/registry.h"
#include "core/wiring.h"

namespace vantral {
namespace {

constexpr int kGameOutputLogLevel = 3;
constexpr int kDefaultProfilerGapMillis = 1500;

// Asks the settings file and not `settings`, so it also works in OpenLog, which runs before
// SettingsLoad.
int DebugSetting(std::string_view key, int fallback) {
    return IniReadInt(SettingsFile(), "Debug", key, fallback);
}

void OpenLog() {
    LogOpen(BuildStamp());
    if (DebugSetting("OneCPU", 0) != 0) {
        PlatformUseOneCpu();
        LogPrintf("[Debug] OneCPU=1: on one processor core only");
    }
    PlatformSetCrashHook(OnCrash);
    LogPrintf("window: SDL3 ([Platform] Window=SDL)");
    LogPrintf("renderer: OpenGL ([Platform] Renderer=OpenGL)");
    LogPrintf("text: drawn by Vantral ([Platform] Text=Vantral)");
}

void WarnOfProgramFiles() {
    // The text has no closing backslash, so that C:\Program Files (x86) matches as well.
    if (!ContainsNoCase(GameFolder(), "\\program files") ||
        IniReadInt(SettingsFile(), "Vantral", "ProgramFilesWarningShown", 0) != 0) {
        return;
    }
    // Noted before the message appears, so the warning does not return even if the program ends
    // while it is open.
    IniWriteString(SettingsFile(), "Vantral", "ProgramFilesWarningShown", "1");
    LogPrintf("warning: game is installed under Program Files");
    playerListener->ShowMessage(
        "Rainbow Six is installed inside Program Files.\n\n"
        "Windows does not let programs write there normally, and the game writes to its own data folder "
        "while loading missions. That is the cause of characters going missing (for example the fifth "
        "hostage in Ghost Dance).\n\n"
        "For best results, move the whole game folder somewhere else, such as C:\\Games\\Rainbow Six.\n\n"
        "This message is shown once.",
        Severity::kWarning);
}

void GAME_API OutputDebugStringA(const char* text) {
    // The game's own output appears from log level 3 on. Null is dropped, as %s needs a string.
    if (settings.logLevel >= kGameOutputLogLevel && text != nullptr) {
        LogPrintf("game: %s", text);
    }
}

void RegisterWindowsFunctions() {
    RegisterDirectDrawExports();
    RegisterAdvapi32Apis();
    RegisterUser32WindowApis();
    RegisterMciApis();
    RegisterSmackApis();
    RegisterDirectSoundApis();
    RegisterVoiceCodecStubs();
    RegisterAmstreamApis();
    RegisterApi("KERNEL32.dll", "OutputDebugStringA", OutputDebugStringA);
    RegisterTimeAndFileApis();
    RegisterThreadLocaleAndWaveApis();
}

// Gives the executable to read if the program carries no game data.
std::string ChooseGame() {
    if (!ContainsNoCase(PlatformGetCommandLine(), "-missionpack")) {
        return GameFolder() + "RainbowSix.exe";
    }
    missionPackMode = true;
    // Has to happen before RunGame, which takes the entry point from this profile.
    currentGameProfile = &eagleWatchProfile;
    InitMissionPack(GameFolder());
    const std::string inMissionPack = GameFolder() + "mpack\\RainbowSixMP.exe";
    // The mpack folder has precedence. The path in the game folder is returned without looking
    // whether the file is there.
    return PlatformIsFile(inMissionPack) ? inMissionPack : GameFolder() + "RainbowSixMP.exe";
}

void InstallGameHooks() {
    if (DebugSetting("GameHooks", 1) == 0) {
        LogPrintf("game hooks: none ([Debug] GameHooks=0)");
        return;
    }
    // The key preset hook depends on the success of the camera hooks; those below are installed
    // either way.
    if (InstallCameraHooks()) {
        InstallKeyPresetHook();
    }
    InstallControllerHooks();
    InstallMessageHooks();
    HookScreenshotRoutine();
}

void RunGame() {
    LoadProfilerAddThread(PlatformCurrentThread());
    if (DebugSetting("LoadProfiler", 1) != 0) {
        LoadProfilerStart(DebugSetting("LoadProfilerGapMs", kDefaultProfilerGapMillis));
    }
    LogPrintf("starting game");
    // entryRva counts from the start of the image, so the base is added to get an address to call:
    // with a base of 0x400000, an entry at 0x1000 would lie at 0x401000.
    PointerAt<void()>(kGameBase + currentGameProfile->entryRva)();
}

}  // namespace

int GameWinMain(const char* arguments) {
    // The OpenGL renderer has no compiled shaders to write out.
    if (std::string_view(arguments).starts_with("--dump-shaders ")) {
        // Leaves before the log is opened or the settings are loaded.
        return 1;
    }
    ConnectLayers();
    PlatformSetCurrentDirectory(GameFolder());
    OpenLog();
    SettingsLoad();
    RestoreInterruptedSaves();
    WarnOfProgramFiles();
    RegisterWindowsFunctions();

    const bool testVoiceCodec = DebugSetting("VoiceSelfTest", 0) != 0;
    SetLibraryCallCounting(testVoiceCodec);
    // ChooseGame is evaluated before the call, so the mission pack's profile is in place while
    // LoadGame runs and for the hooks after it.
    LoadGame(ChooseGame());
    if (testVoiceCodec) {
        VoiceSelfTest();
    }
    FilmScanStart();
    InstallGameHooks();
    BindRecompiledGame();
    RunGame();
    return 0;
}

}  // namespace vantral
