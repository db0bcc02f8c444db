/*
 * Filters a listing of the source's data folder down to Eagle Watch's files for one language and
 * copies them into mpack. The result is then judged: a failed copy, or too few files found, ends
 * the step before any migration. Campaigns and custom plans follow on request through the same
 * FileCopier. Their failures are logged but no longer change the result, as AnyFailed is asked
 * only once, before them.
 */
#include "setup/install/copy_eagle_watch.h"

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "setup/files/files.h"
#include "setup/files/paths.h"
#include "setup/install/file_copier.h"
#include "setup/install/manifest.h"
#include "setup/install/migration.h"

namespace vantral {
namespace {

constexpr size_t kLanguageNeutralFiles = 1124;

// A file outside the language folders suits every language. Comparing pointers is enough, because
// LanguageInPath returns entries of languageTable, and so must whoever fills in `language`.
bool SuitsLanguage(std::string_view gameName, const Language* language) {
    const Language* own = LanguageInPath(gameName);
    return own == nullptr || own == language;
}

// Eagle Watch's stock plans are not known by name, so every plan that could be one is taken.
bool IsEagleWatchFile(const EagleWatchSource& source, const Listing& data, const ListedEntry& file) {
    const std::string& name = file.gameName;
    if (!EagleWatchFiles().Covers(name) || !SuitsLanguage(name, source.language)) {
        return false;
    }
    // In a folder shared with Rainbow Six, a file that the manifest does not name must also pass
    // the check for custom plans, which is given the file itself and not just its name.
    return !source.inGameFolder || EagleWatchFiles().Names(name) ||
           !IsCustomPlan(name, data.HostPath(file), false);
}

// A plan that is not known by name may be the player's own work, which only a migration replaces.
bool IsInstalledPlan(const ListedEntry& file, const std::string& mpack) {
    return file.gameName.starts_with(kPlanFolder) && !EagleWatchFiles().Names(file.gameName) &&
           PathIsFile(mpack + file.path);
}

// Starts from all required and optional names and strikes out what the listing holds. Leftovers in
// another language's folder do not count, since they were not wanted anyway.
bool AnyNamedFileMissing(const Listing& data, const Language* language) {
    Manifest::NameSet missing = EagleWatchFiles().RequiredFiles();
    missing.insert(EagleWatchFiles().OptionalFiles().begin(), EagleWatchFiles().OptionalFiles().end());
    for (const ListedEntry& file : data.files) {
        missing.erase(file.gameName);
    }
    return std::ranges::any_of(missing,
                               [language](const auto& name) { return SuitsLanguage(name, language); });
}

void MigrateCampaigns(const Listing& data, FileCopier& copier, SetupHooks& hooks) {
    const Campaigns campaigns(data, kEagleWatchCampaign);
    std::vector<ListedEntry> files;
    std::ranges::copy_if(data.files, std::back_inserter(files),
                         [&](const ListedEntry& file) { return campaigns.BelongsToCampaign(file.gameName); });
    hooks.Info(FormatToString("  Eagle Watch campaigns migrated: %zu (%zu files)", campaigns.Count(),
                              copier.Copy(files)));
}

void MigratePlans(const Listing& data, FileCopier& copier, SetupHooks& hooks) {
    std::vector<ListedEntry> plans;
    std::ranges::copy_if(data.files, std::back_inserter(plans), [&](const ListedEntry& file) {
        return FolderOf(file.gameName) == kPlanFolder &&
               IsCustomPlan(file.gameName, data.HostPath(file), true);
    });
    // Made even when there is no plan to copy.
    copier.Destination().MakeFolder("plan");
    hooks.Info(FormatToString("  Eagle Watch custom plans migrated: %zu", copier.Copy(plans)));
}

}  // namespace

bool CopyEagleWatch(const EagleWatchSource& source, const std::string& destination,
                    const InstallRequest& request, SetupHooks& hooks) {
    hooks.Info(FormatToString("Copying Eagle Watch (%s) ...", source.language->name));
    const Listing data = ListFilesRelative(source.dataFolder);
    const std::string mpack = destination + "mpack/";

    std::vector<ListedEntry> files = data.files;
    std::erase_if(files, [&](const ListedEntry& file) { return !IsEagleWatchFile(source, data, file); });
    // Counted before the installed plans are dropped. Otherwise a second install over the first
    // would find fewer files and could be taken for the wrong CD.
    const size_t found = files.size();
    std::erase_if(files, [&](const ListedEntry& file) { return IsInstalledPlan(file, mpack); });

    FileCopier copier(data, mpack, "", hooks);
    // This also marks the copier as failed, so a folder that could not be read stops the install
    // below just as a failed copy does.
    copier.ReportUnreadable();
    copier.CopyWithProgress(files);
    if (copier.AnyFailed()) {
        return hooks.Fail("Some of Eagle Watch's files could not be copied.");
    }
    // Half is enough, which leaves room for incomplete copies. For English the total is 1124 + 88
    // = 1212, so 605 files fail and 606 pass.
    if (const size_t total = kLanguageNeutralFiles + source.language->eagleWatchFiles; found < total / 2) {
        return hooks.Fail(FormatToString(
            "Only %zu of Eagle Watch's %zu files were found: is this the Eagle Watch CD?", found, total));
    }
    hooks.Info(FormatToString("  %zu Eagle Watch files copied to mpack%s.", found,
                              AnyNamedFileMissing(data, source.language)
                                  ? " (some of the CD's optional files are not in this copy)"
                                  : ""));

    if (request.ewMigrateSaves) {
        MigrateCampaigns(data, copier, hooks);
    }
    if (request.ewMigratePlans) {
        MigratePlans(data, copier, hooks);
    }
    MakeFolders(destination + "mods\\mpack");
    return true;
}

}  // namespace vantral
