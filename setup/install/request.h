// What the player asks of one install, in the window or on the command line.
#pragma once

#include <span>
#include <string>

namespace vantral {

struct InstallRequest {
    std::string source;  // the Rainbow Six folder, or the GOG installer
    std::string destination;
    std::string defaultDestination;  // the window's proposal, which may always be created
    std::string eagleWatchSource;    // the CD or a copy of it
    std::string language;            // of Eagle Watch; detected when empty
    bool migrateSaves = false;
    bool migratePlans = false;
    bool installEagleWatch = false;
    bool ewMigrateSaves = false;
    bool ewMigratePlans = false;
    bool mayCreateDestination = false;

    bool operator==(const InstallRequest&) const = default;
};

// The arguments after the program's name. Those that mean nothing here are skipped.
InstallRequest ParseCommandLine(std::span<const std::string> arguments);

}  // namespace vantral
