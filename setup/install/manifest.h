// The manifests tell the games' own files from anything else in a player's data folder.
//
// A manifest has one entry a line, in lower case and with backslashes, relative to the data folder:
//
//     plan\m01.pln            a file of the game
//     *sound\soundvol.txt     a file that only some copies have
//     map\                    everything below this folder
//
// Lines that are empty or start with '#' mean nothing. The games' complete file lists are not known, so
// the manifests in manifests/ consist mostly of folders; complete lists can take their place as they are.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantral {

class Manifest {
public:
    using NameSet = std::set<std::string, std::less<>>;

    explicit Manifest(std::string_view text);

    // The file has an entry of its own.
    bool Names(std::string_view gameName) const;
    // The file is named, or lies below a listed folder.
    bool Covers(std::string_view gameName) const;

    const NameSet& RequiredFiles() const { return required_; }
    const NameSet& OptionalFiles() const { return optional_; }

private:
    NameSet required_;
    NameSet optional_;
    std::vector<std::string> folders_;
};

const Manifest& RainbowSixFiles();
const Manifest& EagleWatchFiles();

}  // namespace vantral
