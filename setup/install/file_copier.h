// Copies chosen files of a listing into a folder of the installation, and logs each that fails.
#pragma once

#include <span>
#include <string>

#include "setup/files/listing.h"
#include "setup/files/output_tree.h"
#include "setup/install/hooks.h"

namespace vantral {

class FileCopier {
public:
    // `shownFolder` stands before a file's name in the log.
    FileCopier(const Listing& source, std::string_view destination, std::string shownFolder,
               SetupHooks& hooks);

    // Goes on after a failure, and returns how many files were copied.
    size_t Copy(std::span<const ListedEntry> files);
    void CopyWithProgress(std::span<const ListedEntry> files);

    // What the listing could not look into has not been copied either.
    void ReportUnreadable();

    bool AnyFailed() const { return anyFailed_; }
    OutputTree& Destination() { return destination_; }

private:
    void ReportFailure(const ListedEntry& entry);

    const Listing& source_;
    OutputTree destination_;
    std::string shownFolder_;
    SetupHooks& hooks_;
    bool anyFailed_ = false;
};

}  // namespace vantral
