/*
 * Carries out one install, either from a game folder or from a GOG installer that is first
 * unpacked and then treated as a game folder. RunInstall picks the route, and both routes end in
 * FolderInstall::InstallGame, which checks the sources, writes the programs, copies the game's
 * files and makes the launchers. The checks also fill the members that later steps read, so their
 * order matters. A step that fails reports its reason through SetupHooks::Fail and passes false
 * up, which ends the install there.
 */
#include "setup/install/install.h"

#include <optional>
#include <utility>

#include "common/game_data.h"
#include "common/text.h"
#include "setup/files/files.h"
#include "setup/files/paths.h"
#include "setup/inno/installer.h"
#include "setup/install/copy_eagle_watch.h"
#include "setup/install/copy_rainbow_six.h"
#include "setup/install/game_folder.h"
#include "setup/install/launchers.h"
#include "setup/install/payload.h"
#include "setup/install/recompile.h"

namespace vantral {
namespace {

// The player names the destination as a host path, so a folder beside it whose name differs only in case is
// never taken for it; below it, names match in any case as everywhere. A mistyped path in the window should
// not scatter folders over the disk.
bool PrepareDestination(const InstallRequest& request, SetupHooks& hooks) {
    // An existing folder is accepted without a log line. That lets InstallFromInstaller prepare
    // the folder before unpacking and InstallGame ask again for the same one.
    const std::string folder = AbsoluteFolder(request.destination);
    if (HostPathIsFolder(folder)) {
        return true;
    }
    // A missing folder is made only if it is the suggested default or the request allows it. With
    // no default given, mayCreateDestination alone decides.
    const bool isDefault = !request.defaultDestination.empty() &&
                           EqualsNoCase(AbsoluteFolder(request.defaultDestination), folder);
    if (!isDefault && !request.mayCreateDestination) {
        return hooks.Fail("The folder " + folder +
                          " does not exist. Choose an existing folder (Browse can make a new one).");
    }
    if (!MakeHostFolders(folder)) {
        return hooks.Fail("Could not create " + folder);
    }
    hooks.Info("Created " + folder);
    return true;
}

// The install from a game folder. Every check comes before the first file is written.
class FolderInstall {
public:
    FolderInstall(const InstallRequest& request, std::string payloadFolder, SetupHooks& hooks)
        : request_(request),
          payloadFolder_(std::move(payloadFolder)),
          source_(AbsoluteFolder(request.source)),
          destination_(AbsoluteFolder(request.destination)),
          hooks_(hooks) {}

    bool InstallGame() {
        // The chain stops at the first failure. FindEagleWatch has to run before CheckEagleWatch,
        // which reads the exe path it stores. The destination folder may already have been made
        // when an Eagle Watch check fails.
        const bool checked = CheckFolders() && CheckRainbowSix() && PrepareDestination(request_, hooks_) &&
                             (!request_.installEagleWatch || (FindEagleWatch() && CheckEagleWatch()));
        if (!checked || !WritePrograms() || !CopyFiles()) {
            return false;
        }
        // An empty text only means that there is nothing to log; the install still counts as
        // complete.
        if (std::string made = MakeLaunchers(destination_, eagleWatch_.has_value()); !made.empty()) {
            hooks_.Info(std::move(made));
        }
        hooks_.Info("");
        hooks_.Info("Vantral is installed in " + destination_);
        hooks_.Info(eagleWatch_ ? "Run Vantral there to play, or Vantral -missionpack "
                                  "(\"Eagle Watch.desktop\") for the mission pack."
                                : "Run Vantral there to play (or open \"Rainbow Six.desktop\").");
        return true;
    }

private:
    bool CheckFolders() {
        if (request_.source.empty() || request_.destination.empty()) {
            return hooks_.Fail("Choose the Rainbow Six folder and the folder to install Vantral in.");
        }
        // A symbolic link can make two unlike paths the same folder. The destination is refused where either
        // its own spelling or another case of it leads into the source.
        const std::string realSource = RealFolder(source_);
        return CheckApart(source_, destination_) && CheckApart(realSource, RealFolder(destination_)) &&
               CheckApart(realSource, RealHostFolder(destination_));
    }

    // Relies on the folders ending in a separator: with the source /games/r6/, the destination
    // /games/r6/new/ is refused but /games/r6-new/ is not. The opposite nesting, a source inside
    // the destination, is allowed, and InstallFromInstaller depends on that.
    bool CheckApart(const std::string& source, const std::string& destination) {
        if (EqualsNoCase(source, destination)) {
            return hooks_.Fail("The destination must be a different folder from the Rainbow Six folder.");
        }
        if (StartsWithNoCase(destination, source)) {
            return hooks_.Fail("The destination cannot be inside the Rainbow Six folder.");
        }
        return true;
    }

    bool CheckRainbowSix() {
        hooks_.Info("Checking " + source_ + kRainbowSixExe + " ...");
        auto bytes = ReadWholeFile(source_ + kRainbowSixExe);
        if (!bytes) {
            return hooks_.Fail("RainbowSix.exe was not found in " + source_);
        }
        std::string reason;
        auto image = ReadGameExe(*bytes, false, reason);
        if (!image) {
            // The message already asks for v1.04, so the reason is added only when it is a
            // different one. The test looks for words in the text that ReadGameExe gives, so the
            // two must agree.
            const bool isOtherVersion = Contains(reason, "not Rainbow Six v1.04");
            return hooks_.Fail(
                "Please use an unprotected v1.04 RainbowSix.exe, such as the one in the GOG version of the "
                "game." +
                (isOtherVersion ? "" : " (This RainbowSix.exe cannot be used: " + reason + ".)"));
        }
        // Both forms are needed later: RecompileGames reads the file's bytes, and the image
        // becomes the game data in WritePrograms.
        rainbowSix_ = {std::move(*bytes), std::move(*image)};

        if (!PathIsFolder(DataFolder(source_))) {
            return hooks_.Fail("The data folder was not found in " + source_);
        }
        // A Constants.txt beside the exe wins over the one in the data folder. If neither exists,
        // the data folder's path is stored and the test below fails.
        constants_ =
            (PathIsFile(source_ + "Constants.txt") ? source_ : DataFolder(source_)) + "Constants.txt";
        return PathIsFile(constants_) || hooks_.Fail("Constants.txt was not found in " + source_);
    }

    // Fills eagleWatchSource_ with the language, the exe and the data folder. Eagle Watch in the
    // game folder is preferred to the separate source named in the request.
    bool FindEagleWatch() {
        EagleWatchSource& found = eagleWatchSource_;
        found.inGameFolder = HasEagleWatchInGameFolder(source_);
        found.language = FindLanguage(request_.language);
        // RunInstall has already refused unknown names, so null here means that no language was
        // chosen and the folders must tell. This has to be settled before FindEagleWatchExe is
        // called, as the pointer is dereferenced for it.
        if (found.language == nullptr) {
            found.language =
                found.inGameFolder ? DetectEagleWatchLanguage(source_).language : InterfaceLanguage(source_);
        }
        if (found.inGameFolder) {
            found.exe = source_ + kEagleWatchExe;
            found.dataFolder = DataFolder(source_);
        } else if (IsEagleWatchSource(request_.eagleWatchSource)) {
            found.exe = FindEagleWatchExe(request_.eagleWatchSource, *found.language);
            found.dataFolder = DataFolder(request_.eagleWatchSource);
        }
        return !found.exe.empty() ||
               hooks_.Fail(
                   "Eagle Watch was not found: choose the Eagle Watch CD (or a copy of it), the folder with "
                   "ENGLISH\\RainbowSixMP.exe and data, or untick Install Eagle Watch.");
    }

    bool CheckEagleWatch() {
        // Rainbow Six's data would overwrite the player's files of the same names.
        const std::string realEagleWatch = RealFolder(request_.eagleWatchSource);
        // Eagle Watch in the game folder needs no test here, as CheckFolders has already compared
        // that folder with the destination.
        if (!eagleWatchSource_.inGameFolder &&
            (realEagleWatch == RealFolder(destination_) || realEagleWatch == RealHostFolder(destination_))) {
            return hooks_.Fail("The destination must be a different folder from the Eagle Watch folder.");
        }
        hooks_.Info("Checking " + eagleWatchSource_.exe + " ...");
        auto bytes = ReadWholeFile(eagleWatchSource_.exe);
        if (!bytes) {
            return hooks_.Fail("Could not read " + eagleWatchSource_.exe);
        }
        std::string reason;
        auto image = ReadGameExe(*bytes, true, reason);
        if (!image) {
            return hooks_.Fail("This RainbowSixMP.exe cannot be used: " + reason + ".");
        }
        // From here on this filled optional, not the request, tells the later steps that Eagle
        // Watch is being installed.
        eagleWatch_ = GameExecutable{std::move(*bytes), std::move(*image)};
        return true;
    }

    // The core program comes last, so a failure with FFmpeg or in recompiling returns before
    // WriteCoreProgram replaces an installed one.
    bool WritePrograms() {
        if (!WriteFfmpegLibraries(payloadFolder_, destination_, hooks_) ||
            !RecompileGames(payloadFolder_, destination_, rainbowSix_, eagleWatch_, hooks_)) {
            return false;
        }
        hooks_.Info("Writing Vantral ...");
        Bytes gameData;
        // Has to follow RecompileGames, which takes original code out of the images; serialised
        // earlier, the game data would still hold it. The record is kept apart from gameData so
        // that its own size can be logged below.
        const Bytes record = SerializeGameData(rainbowSix_.image);
        AppendGameData(gameData, record, false);
        if (eagleWatch_) {
            AppendGameData(gameData, SerializeGameData(eagleWatch_->image), true);
        }
        if (!WriteCoreProgram(payloadFolder_, destination_, gameData, hooks_)) {
            return false;
        }
        hooks_.Info(FormatToString("  Vantral written (the game's data: %zu KB%s).", record.size() / 1024,
                                   eagleWatch_ ? ", and Eagle Watch's" : ""));
        return true;
    }

    bool CopyFiles() {
        if (!CopyDataFolder(source_, destination_, request_, hooks_)) {
            return false;
        }
        // Neither this nor CopyVoiceCodec affects the result, while a failure with the data
        // folder, Constants.txt or Eagle Watch does.
        CopyMusic(source_, destination_, hooks_);
        if (!CopyFileKeepTime(constants_, destination_ + "data\\Constants.txt")) {
            return hooks_.Fail("Could not copy Constants.txt");
        }
        hooks_.Info("  Constants.txt copied to data.");
        CopyVoiceCodec(source_, destination_, hooks_);
        return !eagleWatch_ || CopyEagleWatch(eagleWatchSource_, destination_, request_, hooks_);
    }

    // Held by reference, so the request must outlive this object. Both callers create the object
    // and run InstallGame in one expression, while their request is still alive.
    const InstallRequest& request_;
    std::string payloadFolder_;
    std::string source_;
    std::string destination_;
    SetupHooks& hooks_;

    std::string constants_;
    GameExecutable rainbowSix_;
    EagleWatchSource eagleWatchSource_;
    std::optional<GameExecutable> eagleWatch_;
};

// Takes the request by value because it points the source at the unpacked files before handing it
// on.
bool InstallFromInstaller(InstallRequest request, const std::string& payloadFolder, SetupHooks& hooks) {
    const std::string installer = AbsolutePath(request.source);
    // Tested here as well as in CheckFolders, since the destination is prepared and unpacked into
    // before CheckFolders runs.
    if (request.destination.empty()) {
        return hooks.Fail("Choose the folder to install Vantral in.");
    }
    if (!IsInnoInstaller(installer)) {
        return hooks.Fail(installer +
                          " is not the GOG installer of Rainbow Six. Choose the installer, or your Rainbow "
                          "Six folder.");
    }
    if (!PrepareDestination(request, hooks)) {
        return false;
    }
    // The object stays in scope until InstallGame has returned, because the install reads the
    // game's files from this folder.
    const WorkFolder unpacked(AbsoluteFolder(request.destination) + "Vantral setup - unpacked GOG files");
    if (!unpacked.Created()) {
        return hooks.Fail("Could not create " + unpacked.Path());
    }

    hooks.Info("Unpacking the game's files from " + installer + " ...");
    const auto progress = [&hooks](size_t done, size_t total) { hooks.ReportProgress(done, total); };
    if (std::string reason; !UnpackInnoInstaller(installer, unpacked.Path(), progress, reason)) {
        return hooks.Fail("The GOG installer could not be read: " + reason + ".");
    }
    hooks.Info("  Unpacked.");
    request.source = unpacked.Path();
    return FolderInstall(request, payloadFolder, hooks).InstallGame();
}

}  // namespace

bool RunInstall(const InstallRequest& request, const std::string& payloadFolder, SetupHooks& hooks) {
    // An empty language is valid and leaves the choice to FindEagleWatch. Any other must be known,
    // even if Eagle Watch is not to be installed.
    if (!request.language.empty() && FindLanguage(request.language) == nullptr) {
        return hooks.Fail("Unknown language \"" + request.language +
                          "\": Eagle Watch comes in english, french and german.");
    }
    // An existing file is taken for the installer and any other path for a game folder, so a
    // mistyped installer path ends up in FolderInstall's checks.
    if (PathIsFile(AbsolutePath(request.source))) {
        return InstallFromInstaller(request, payloadFolder, hooks);
    }
    return FolderInstall(request, payloadFolder, hooks).InstallGame();
}

}  // namespace vantral
