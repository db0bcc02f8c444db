/*
 * Copies listed files from their host paths to places that an OutputTree provides. Every failure
 * passes through ReportFailure, which logs it and sets a flag that is never cleared, so callers
 * can copy several lots and ask once at the end.
 */
#include "setup/install/file_copier.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "setup/files/files.h"

namespace vantral {

// The listing and the hooks are held by reference and must outlive the copier.
FileCopier::FileCopier(const Listing& source, std::string_view destination, std::string shownFolder,
                       SetupHooks& hooks)
    : source_(source), destination_(destination), shownFolder_(std::move(shownFolder)), hooks_(hooks) {}

size_t FileCopier::Copy(std::span<const ListedEntry> files) {
    size_t copied = 0;
    for (const ListedEntry& file : files) {
        if (CopyHostFileKeepTime(source_.HostPath(file), destination_.PlaceFile(file.path))) {
            ++copied;
        } else {
            ReportFailure(file);
        }
    }
    return copied;
}

void FileCopier::CopyWithProgress(std::span<const ListedEntry> files) {
    constexpr size_t kFilesPerReport = 25;
    // Sixty files give reports at 25, 50 and 60; an empty list gives none. Failed files count as
    // done.
    for (size_t done = 0; done < files.size();) {
        const auto batch = files.subspan(done, std::min(kFilesPerReport, files.size() - done));
        Copy(batch);
        done += batch.size();
        hooks_.ReportProgress(done, files.size());
    }
}

void FileCopier::ReportUnreadable() {
    for (const ListedEntry& entry : source_.unreadable) {
        ReportFailure(entry);
    }
}

void FileCopier::ReportFailure(const ListedEntry& entry) {
    anyFailed_ = true;
    hooks_.Error("  could not copy " + shownFolder_ + ReplaceAll(entry.path, "/", "\\"));
}

}  // namespace vantral
