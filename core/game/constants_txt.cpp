/*
 * Looks for Constants.txt on the first call of ConstantsTxtPath and keeps the answer for the rest
 * of the run. A failure is kept too, as an empty path, so the player is told once and a file
 * copied in later is found only after a restart.
 */
#include "core/game/constants_txt.h"

#include "core/game/listeners.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

std::string FindConstantsTxt() {
    std::string path = GameFolder() + "Data\\Constants.txt";
    if (PlatformIsFile(path)) {
        LogPrintf("Constants.txt: using %s", path.c_str());
        return path;
    }
    LogPrintf("Constants.txt: not found beside Vantral.exe or in Data");
    playerListener->ShowMessage(
        "Constants.txt was not found.\n\nCopy it from your Rainbow Six folder into the folder with "
        "Vantral.exe (or into its Data folder).",
        Severity::kError);
    return "";
}

}  // namespace

const std::string& ConstantsTxtPath() {
    static const std::string path = FindConstantsTxt();
    return path;
}

}  // namespace vantral
