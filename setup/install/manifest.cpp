/*
 * Sorts a manifest's lines into required files, optional files and folders, and answers whether a
 * name is among them.
 */
#include "setup/install/manifest.h"

#include <algorithm>

#include "common/text.h"
#include "embedded/EagleWatchManifest.h"
#include "embedded/RainbowSixManifest.h"

namespace vantral {

Manifest::Manifest(std::string_view text) {
    for (const std::string_view line : Split(text, "\r\n")) {
        // Tested first, so a line that ends in a backslash is a folder whatever it starts with.
        if (line.ends_with('\\')) {
            folders_.emplace_back(line);
        } else if (line.starts_with('*')) {
            optional_.emplace(line.substr(1));
        } else if (!line.starts_with('#')) {
            required_.emplace(line);
        }
    }
}

bool Manifest::Names(std::string_view gameName) const {
    return required_.contains(gameName) || optional_.contains(gameName);
}

bool Manifest::Covers(std::string_view gameName) const {
    const auto holdsFile = [gameName](const std::string& folder) { return gameName.starts_with(folder); };
    return std::ranges::any_of(folders_, holdsFile) || Names(gameName);
}

const Manifest& RainbowSixFiles() {
    static const Manifest manifest(embedded::RainbowSixManifest());
    return manifest;
}

const Manifest& EagleWatchFiles() {
    static const Manifest manifest(embedded::EagleWatchManifest());
    return manifest;
}

}  // namespace vantral
