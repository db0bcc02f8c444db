/*
 * Copies the data folder, the music and the voice codec from a Rainbow Six folder into the
 * installation. For the data folder, SelectDataFiles first sorts the whole listing into files to
 * take and counts of what stays behind; the copier then works through that selection, and the
 * counts are logged only after every copy has succeeded. Music and codec are handled by separate
 * functions that return nothing, so trouble there shows only in the log.
 */
#include "setup/install/copy_rainbow_six.h"

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "setup/files/files.h"
#include "setup/files/paths.h"
#include "setup/install/file_copier.h"
#include "setup/install/game_folder.h"
#include "setup/install/manifest.h"
#include "setup/install/migration.h"

namespace vantral {
namespace {

constexpr const char* kDummySave = "save\\dummy.sav";
constexpr const char* kMusicNoteName = "PUT MUSIC TRACKS HERE.txt";
constexpr std::string_view kMusicNote =
    "Put the Rainbow Six soundtrack in this folder to hear it in the game.\r\n"
    "\r\n"
    "Name the files after the CD's audio tracks: Track02.ogg, Track03.ogg and so on\r\n"
    "(track 1 of the CD is the game's data). .ogg, .mp3, .flac and .wav all work.\r\n";

// Made in every installation, whether or not the source has them.
constexpr const char* standardFolders[] = {
    "data\\temp", "data\\shell\\general", "data\\plan", "data\\save", "mods\\data",
};

constexpr const char* voiceCodecFiles[] = {"VCT32150.dll", "MVoice.vxp"};

// `files` is what gets copied, and already includes the chosen campaign files and plans.
// `campaigns` counts those the source holds, even if none are migrated. Saves and plans that were
// not asked for appear in no count.
struct DataSelection {
    std::vector<ListedEntry> files;
    size_t campaigns = 0;
    size_t campaignFiles = 0;
    size_t customPlans = 0;
    size_t eagleWatchLeftOut = 0;
    size_t foreign = 0;
    size_t missing = 0;
};

// Files in a French or German folder are accepted without a look at the manifest, so foreign files
// there pass too.
bool IsGameFile(const std::string& gameName) {
    // The manifest describes the English game only.
    const Language* language = LanguageInPath(gameName);
    return RainbowSixFiles().Covers(gameName) || (language != nullptr && language != kEnglish) ||
           gameName == kDummySave;
}

// Files in language folders are excluded, because both games keep texts there and the name does
// not tell whose they are.
bool IsEagleWatchOwnFile(const std::string& gameName) {
    return EagleWatchFiles().RequiredFiles().contains(gameName) && LanguageInPath(gameName) == nullptr;
}

// Puts each file into the first class that fits, so the order of the branches matters. Eagle
// Watch's files go first, or the later tests could let them into data. Saves and plans come before
// the general test, so that the request decides about them. The dummy save is kept out of the save
// branch and reaches IsGameFile, which takes it even when no saves are migrated.
DataSelection SelectDataFiles(const Listing& data, bool holdsEagleWatch, const InstallRequest& request) {
    const Campaigns campaigns(data, kRainbowSixCampaign);
    Manifest::NameSet missing = RainbowSixFiles().RequiredFiles();
    DataSelection selection;
    for (const ListedEntry& file : data.files) {
        const std::string& name = file.gameName;
        // Struck out before the file is classed, so a file that is present but left out is not
        // reported as missing.
        missing.erase(name);
        if (holdsEagleWatch && IsEagleWatchOwnFile(name)) {
            ++selection.eagleWatchLeftOut;
        } else if (name.starts_with(kSaveFolder) && name != kDummySave) {
            if (request.migrateSaves && campaigns.BelongsToCampaign(name)) {
                ++selection.campaignFiles;
                selection.files.push_back(file);
            }
        } else if (name.starts_with(kPlanFolder) && !IsStockPlanFile(name)) {
            // A plan that turns out to be Eagle Watch's is passed over without being counted, even
            // when plans are migrated.
            if (request.migratePlans && !IsEagleWatchPlan(data.HostPath(file))) {
                ++selection.customPlans;
                selection.files.push_back(file);
            }
        } else if (IsGameFile(name)) {
            selection.files.push_back(file);
        } else {
            ++selection.foreign;
        }
    }
    selection.campaigns = campaigns.Count();
    selection.missing = missing.size();
    return selection;
}

// The first number is the size of the selection, not a tally of copies. It is right only because
// CopyDataFolder returns before this call if any copy failed.
void ReportCounts(const DataSelection& selection, SetupHooks& hooks) {
    hooks.Info(FormatToString("  %zu files copied.", selection.files.size()));
    const std::pair<size_t, const char*> remarks[] = {
        {selection.eagleWatchLeftOut, "of Eagle Watch's files left out of data: they are its own"},
        {selection.foreign, "files that are not the game's own left out"},
        {selection.missing, "of the game's own files are not in this copy of Rainbow Six"},
    };
    for (const auto& [count, remark] : remarks) {
        if (count > 0) {
            hooks.Info(FormatToString("  (%zu %s)", count, remark));
        }
    }
}

// Goes by way of a third name, as a file system that ignores case takes the two for one.
void RenameMusicFolder(const std::string& destination, SetupHooks& hooks) {
    // The name as spelled on disk, empty if there is no such folder.
    const std::string name = ActualFileName(destination + "music");
    const std::string temporary = destination + "music.renaming";
    // An install that was killed half-way left the player's music there.
    if (name.empty()) {
        RenamePath(temporary, destination + "music");
    }
    // For example, MUSIC becomes music.renaming and then music. If the second rename fails, the
    // folder keeps the temporary name, and the next install finds no music folder and restores it
    // above.
    if (!name.empty() && name != "music" && PathIsFolder(destination + name) &&
        RenamePath(destination + name, temporary) && RenamePath(temporary, destination + "music")) {
        hooks.Info("  the " + name + " folder is now called music");
    }
}

}  // namespace

bool CopyDataFolder(const std::string& source, const std::string& destination, const InstallRequest& request,
                    SetupHooks& hooks) {
    hooks.Info("Copying the data folder ...");
    const Listing data = ListFilesRelative(DataFolder(source));
    const DataSelection selection = SelectDataFiles(data, HasEagleWatchInGameFolder(source), request);
    if (!MakeFolders(destination + "data")) {
        return hooks.Fail("Could not create " + destination + "data");
    }
    FileCopier copier(data, destination + "data", "data\\", hooks);
    // Unreadable entries count as failures, so they too make this step fail after the rest has
    // been copied.
    copier.ReportUnreadable();
    copier.CopyWithProgress(selection.files);
    // After the files, so that those of these folders that the source has keep its spelling.
    for (const char* folder : standardFolders) {
        MakeFolders(destination + folder);
    }
    if (copier.AnyFailed()) {
        return hooks.Fail("Some files could not be copied.");
    }

    ReportCounts(selection, hooks);
    if (request.migrateSaves) {
        hooks.Info(FormatToString("  saved campaigns migrated: %zu (%zu files)", selection.campaigns,
                                  selection.campaignFiles));
    } else if (!PathIsFile(data.root + kDummySave)) {
        hooks.Info("  (no data\\save\\dummy.sav in the source)");
    }
    if (request.migratePlans) {
        hooks.Info(FormatToString("  custom plans migrated: %zu", selection.customPlans));
    }
    return true;
}

void CopyMusic(const std::string& source, const std::string& destination, SetupHooks& hooks) {
    hooks.Info("Copying music ...");
    const Listing music = ListFilesRelative(source + "MUSIC");
    const std::string folder = destination + "music/";
    // Has to come before the copier, which is given the folder under its new name.
    RenameMusicFolder(destination, hooks);

    FileCopier copier(music, folder, "music\\", hooks);
    copier.ReportUnreadable();
    if (music.files.empty()) {
        WriteWholeFile(folder + kMusicNoteName, AsBytes(kMusicNote));
        hooks.Info("  no music in the source: made an empty music folder.");
        return;
    }
    // Copy deals only with files, so a subfolder without any would not arrive without this.
    for (const ListedEntry& subfolder : music.folders) {
        copier.Destination().MakeFolder(subfolder.path);
    }
    hooks.Info(FormatToString("  %zu music files copied.", copier.Copy(music.files)));
    // An earlier install without music may have left the note, which no longer applies.
    UnlinkPath(folder + kMusicNoteName);
}

void CopyVoiceCodec(const std::string& source, const std::string& destination, SetupHooks& hooks) {
    size_t copied = 0;
    for (const std::string name : voiceCodecFiles) {
        if (!PathIsFile(source + name)) {
            continue;
        }
        // The copy takes the spelling that the file has in the source folder, not the one in the
        // list.
        if (CopyFileKeepTime(source + name, destination + ActualFileName(source + name))) {
            ++copied;
        } else {
            hooks.Error("  could not copy " + name);
        }
    }
    hooks.Info(copied == std::size(voiceCodecFiles)
                   ? "  The voice codec (VCT32150.dll, MVoice.vxp) copied."
                   : "  (the voice codec, VCT32150.dll and MVoice.vxp, is not in the Rainbow Six folder: "
                     "voice chat works without compression)");
}

}  // namespace vantral
