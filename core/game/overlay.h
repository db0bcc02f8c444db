// Which file really stands behind a path that the game names: a mod's, Eagle Watch's, or the one named.
// Eagle Watch names its files below "data\" as Rainbow Six does, but they lie in "mpack\". So does all that
// it writes there, and the data folder that the two games share never changes. All paths are Windows paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/platform/find.h"
#include "core/platform/upcall.h"

namespace vantral {

struct ModListener {
    virtual ~ModListener() = default;
    // A mod's ".rsb" file is about to be read in place of the game's.
    virtual void PictureReplaced(std::string_view /*modPath*/, std::string_view /*originalPath*/) {}
};
inline Upcall<ModListener> modListener;

// Lays "mpack\" over "data\". Until then only mods apply, and the Overlay functions are the platform's.
void InitMissionPack(std::string_view gameFolder);

// A file that the game has deleted resolves to a path that does not exist.
std::string ResolveReadPath(std::string_view path);

// The path to write to, with the folders above it made. With `copyFirst` it starts with the contents that
// the game would have read; when they cannot be copied there is no path, and the last error says why.
std::optional<std::string> OverlayWritePath(std::string_view path, bool copyFirst);

bool OverlayCreateDirectory(std::string_view path);

// A file of the data folder is only hidden, and only for this run.
bool OverlayDeleteFile(std::string_view path);

// Everything that matches, in the order in which the game is to see it. Empty on failure.
FindList OverlayFindFiles(std::string_view pattern);

}  // namespace vantral
