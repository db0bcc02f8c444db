/*
 * Holds the state of the setup window and derives from the chosen folders what can be ticked,
 * edited and installed. The constructor fills the text fields and then lets RefreshSourceState
 * work out the rest, which has to run again whenever a folder or the Eagle Watch box changes.
 * StartBuild turns the state into an InstallRequest and locks the form, and FinishBuild records
 * the result and unlocks it again after a failure. Painting and input ask IsEnabled, FieldOf and
 * CheckBoxOf instead of keeping rules of their own.
 */
#include "setup/window/form.h"

#include <cstdlib>

#include "common/text.h"
#include "setup/files/paths.h"
#include "setup/install/migration.h"
#include "setup/install/payload.h"

namespace vantral {
namespace {

constexpr const char* welcomeLines[] = {
    "Vantral needs an unprotected v1.04 RainbowSix.exe, such as the one in the GOG version of the game. It "
    "can also install straight from the GOG installer (setup_orvalds_rainbow_six_....exe): choose it with "
    "Installer....",
    "",
    "It will not work with the SafeDisc-protected RainbowSix.exe installed by the official v1.04 patch, or "
    "with the v1.00 RainbowSix.exe from the retail CD.",
    "",
    "Choose your Rainbow Six folder (or the GOG installer) and where to install Vantral, then click Build.",
};

// An unset variable and an empty one look the same to the callers, which then use their fallback.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string DefaultDestination() {
    // With XDG_DATA_HOME unset and a HOME of /home/player, this gives
    // /home/player/.local/share/Vantral.
    const std::string dataHome = Environment("XDG_DATA_HOME");
    return (dataHome.empty() ? Environment("HOME") + "/.local/share" : dataHome) + "/Vantral";
}

// A player may have put the setup into the game's folder. An AppImage runs from a mount point, so its
// own file tells where that is.
std::string DefaultSource(const std::string& exeFolder) {
    const std::string appImage = Environment("APPIMAGE");
    const std::string folder = appImage.empty() ? exeFolder : std::string(FolderOf(appImage));
    return PathIsFile(folder + kRainbowSixExe) ? folder : "";
}

// `dataFolder` is empty when there is none to look in.
void OfferMigration(const std::string& dataFolder, bool forEagleWatch, CheckBox& saves, CheckBox& plans) {
    const std::string_view extension = forEagleWatch ? kEagleWatchCampaign : kRainbowSixCampaign;
    // Offer also clears a tick that the folder cannot back up, including one set on the command
    // line.
    saves.Offer(!dataFolder.empty() && HasSavedCampaigns(dataFolder, extension));
    plans.Offer(!dataFolder.empty() && HasCustomPlans(dataFolder, forEagleWatch));
}

}  // namespace

SetupForm::SetupForm(const InstallRequest& arguments, const std::string& exeFolder, bool hasPayload)
    : defaultDestination(DefaultDestination()),
      migrateSaves{arguments.migrateSaves},
      migratePlans{arguments.migratePlans},
      ewMigrateSaves{arguments.ewMigrateSaves},
      ewMigratePlans{arguments.ewMigratePlans} {
    destination.Insert(arguments.destination.empty() ? defaultDestination : arguments.destination);
    source.Insert(arguments.source.empty() ? DefaultSource(exeFolder) : arguments.source);
    eagleWatchFolder.Insert(arguments.eagleWatchSource);
    // Needs the text fields filled in above. The ticks from the command line are already set and
    // survive only where the folders offer them.
    RefreshSourceState(true);

    for (const char* line : welcomeLines) {
        log.push_back({line});
    }
    if (!hasPayload) {
        log.push_back({std::string(kCoreMissingText), LogKind::kError});
    }
}

void SetupForm::RefreshSourceState(bool sourceChanged) {
    const std::string& folder = source.Text();
    // True for any text that does not name a file, even a folder that does not exist. It is false
    // for the GOG installer, which has no saves or plans to look for.
    const bool isFolder = !folder.empty() && !PathIsFile(AbsolutePath(folder));
    const EagleWatchPlace before = eagleWatchPlace;
    // Eagle Watch inside the game folder goes before a CD, whatever the CD field says.
    if (isFolder && HasEagleWatchInGameFolder(folder)) {
        eagleWatchPlace = EagleWatchPlace::kGameFolder;
        if (sourceChanged) {
            const DetectedLanguage detected = DetectEagleWatchLanguage(folder);
            language = detected.language;
            // With a single language present there is nothing to choose, so the list is disabled.
            languageEnabled = detected.languagesPresent > 1;
        }
    } else {
        const bool onCd = IsEagleWatchSource(eagleWatchFolder.Text());
        eagleWatchPlace = onCd ? EagleWatchPlace::kCd : EagleWatchPlace::kNowhere;
        // An emptied source field leaves the language as it was.
        if (sourceChanged && !folder.empty()) {
            language = InterfaceLanguage(folder);
        }
        languageEnabled = true;
    }
    // Ticked when newly found; after that it is the player's choice.
    installEagleWatch.ticked = installEagleWatch.ticked || eagleWatchPlace != before;
    installEagleWatch.Offer(eagleWatchPlace != EagleWatchPlace::kNowhere);

    const std::string& eagleWatch =
        eagleWatchPlace == EagleWatchPlace::kCd ? eagleWatchFolder.Text() : folder;
    OfferMigration(isFolder ? DataFolder(folder) : "", false, migrateSaves, migratePlans);
    // Relies on the tick settled above: without Eagle Watch in the install, the empty folder
    // withdraws both of its migration boxes.
    OfferMigration(installEagleWatch.ticked ? DataFolder(eagleWatch) : "", true, ewMigrateSaves,
                   ewMigratePlans);
}

// The state changes first, which disables the widgets through IsLocked. The old focus and an open
// list would otherwise remain on a form that takes no input.
InstallRequest SetupForm::StartBuild() {
    state = InstallState::kRunning;
    progress = 0;
    log.clear();
    logScroll.FollowEnd();
    focus = Widget::kNone;
    listOpen = false;
    // mayCreateDestination is not set here and stays false. The language is left empty when the
    // list is disabled, which asks the install to detect it, and the CD folder is left empty when
    // Eagle Watch comes from the game folder.
    return {
        .source = source.Text(),
        .destination = destination.Text(),
        .defaultDestination = defaultDestination,
        .eagleWatchSource = eagleWatchPlace == EagleWatchPlace::kGameFolder ? "" : eagleWatchFolder.Text(),
        .language = languageEnabled ? language->name : "",
        .migrateSaves = migrateSaves.ticked,
        .migratePlans = migratePlans.ticked,
        .installEagleWatch = installEagleWatch.ticked,
        .ewMigrateSaves = ewMigrateSaves.ticked,
        .ewMigratePlans = ewMigratePlans.ticked,
    };
}

void SetupForm::FinishBuild(bool succeeded) {
    state = succeeded ? InstallState::kSucceeded : InstallState::kFailed;
    if (succeeded) {
        log.push_back({});
        log.push_back({"Installation complete!", LogKind::kHeading});
        logScroll.FollowEnd();
    } else {
        // With the place forgotten, the refresh sees Eagle Watch as newly found and ticks its box
        // again if it is still there. Passing false keeps the chosen language.
        eagleWatchPlace = EagleWatchPlace::kNowhere;
        RefreshSourceState(false);
    }
}

bool SetupForm::IsLocked() const {
    // A failed build leaves the form open for another try, while a successful one keeps it locked.
    return state == InstallState::kRunning || state == InstallState::kSucceeded;
}

bool SetupForm::IsEnabled(Widget widget) const {
    // Comes before the lock, since this button must still work after a successful build, when it
    // closes the window.
    if (widget == Widget::kCancel) {
        return state != InstallState::kRunning;
    }
    if (IsLocked()) {
        return false;
    }
    switch (widget) {
    case Widget::kNone: return false;
    case Widget::kMigrateSaves: return migrateSaves.available;
    case Widget::kMigratePlans: return migratePlans.available;
    case Widget::kInstallEagleWatch: return installEagleWatch.available;
    case Widget::kEwMigrateSaves: return ewMigrateSaves.available;
    case Widget::kEwMigratePlans: return ewMigratePlans.available;
    case Widget::kEagleWatchFolder:
    case Widget::kBrowseEagleWatch: return eagleWatchPlace != EagleWatchPlace::kGameFolder;
    case Widget::kLanguage: return languageEnabled;
    // What has no rule of its own, such as the destination, the source and Build, is enabled
    // whenever the form is not locked.
    default: return true;
    }
}

const char* SetupForm::EagleWatchStatus() const {
    switch (eagleWatchPlace) {
    case EagleWatchPlace::kGameFolder: return "Eagle Watch found in the Rainbow Six folder.";
    case EagleWatchPlace::kCd: return "Eagle Watch CD found.";
    default: return "Eagle Watch CD, or a copy of it (optional):";
    }
}

const Language* SetupForm::LanguageItemAt(Point point) const {
    // A closed list fails the condition at once, so the point then hits no item.
    for (size_t index = 0; listOpen && index < languageTable.size(); ++index) {
        if (LanguageItemBox(index).Contains(point)) {
            return &languageTable[index];
        }
    }
    return nullptr;
}

TextField* SetupForm::FieldOf(Widget widget) {
    switch (widget) {
    case Widget::kDestination: return &destination;
    case Widget::kSource: return &source;
    case Widget::kEagleWatchFolder: return &eagleWatchFolder;
    default: return nullptr;
    }
}

CheckBox* SetupForm::CheckBoxOf(Widget widget) {
    switch (widget) {
    case Widget::kMigrateSaves: return &migrateSaves;
    case Widget::kMigratePlans: return &migratePlans;
    case Widget::kInstallEagleWatch: return &installEagleWatch;
    case Widget::kEwMigrateSaves: return &ewMigrateSaves;
    case Widget::kEwMigratePlans: return &ewMigratePlans;
    default: return nullptr;
    }
}

void SetupForm::FocusNextField() {
    // Goes round from destination to source to Eagle Watch and back to destination. With no field
    // focused, nothing changes.
    switch (focus) {
    case Widget::kDestination: focus = Widget::kSource; break;
    case Widget::kSource: focus = Widget::kEagleWatchFolder; break;
    case Widget::kEagleWatchFolder: focus = Widget::kDestination; break;
    default: break;
    }
}

}  // namespace vantral
