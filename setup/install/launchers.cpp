/*
 * Writes the icon and the desktop entries into the installation folder. MakeLaunchers turns the
 * destination into a host path, and WriteDesktopEntry builds each entry line by line:
 * QuoteArgument protects the program's path for Exec, then KeyLine escapes the result for the
 * file. The two layers must stay in that order, as a reader of the entry undoes them in reverse.
 */
#include "setup/install/launchers.h"

#include <string_view>

#include "embedded/IconPng.h"
#include "setup/files/files.h"
#include "setup/files/paths.h"

namespace vantral {
namespace {

struct Launcher {
    const char* fileName;
    const char* title;
    // Appended to the quoted program path as it stands, so a value that is not empty starts with a
    // space.
    const char* arguments;
};

constexpr Launcher kRainbowSix = {"Rainbow Six.desktop", "Orvald's Rainbow Six", ""};
constexpr Launcher kEagleWatch = {"Eagle Watch.desktop", "Orvald's Rainbow Six: Eagle Watch",
                                  " -missionpack"};

constexpr const char* kIconName = "vantral.png";

// The quoting of one argument of Exec, in which '%' starts a field code.
std::string QuoteArgument(const std::string& argument) {
    constexpr std::string_view kReserved = " \t\n\r\"'\\><~|&;$*?#()`=%";
    constexpr std::string_view kSpecialInQuotes = "\"`$\\";
    if (argument.find_first_of(kReserved) == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    // For the folder /games/50% $r6/ this gives "/games/50%% \$r6/Vantral" with its quotes.
    // KeyLine then doubles the backslash, so the file holds \\$r6.
    for (const char character : argument) {
        if (character == '%') {
            quoted += '%';
        } else if (kSpecialInQuotes.find(character) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + '"';
}

// Every value is escaped, a quoted argument a second time. A bare line break would start another key.
std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + '=';
    for (const char character : value) {
        switch (character) {
        case '\\': line += "\\\\"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        case '\t': line += "\\t"; break;
        default: line += character;
        }
    }
    return line + '\n';
}

bool WriteDesktopEntry(const std::string& folder, const Launcher& launcher) {
    std::string text = "[Desktop Entry]\n";
    text += KeyLine("Type", "Application");
    text += KeyLine("Name", launcher.title);
    text += KeyLine("Comment", "Played with Vantral");
    text += KeyLine("Exec", QuoteArgument(folder + "Vantral") + launcher.arguments);
    // Drops the closing slash, so /games/vantral/ becomes /games/vantral. The root folder is kept
    // whole, as nothing would be left of it.
    text += KeyLine("Path", folder == "/" ? folder : folder.substr(0, folder.size() - 1));
    text += KeyLine("Icon", folder + kIconName);
    text += KeyLine("Terminal", "false");
    text += KeyLine("Categories", "Game;");
    if (!WriteWholeFile(folder + launcher.fileName, AsBytes(text))) {
        return false;
    }
    // Desktops trust only a launcher that is executable.
    MakeExecutable(folder + launcher.fileName);
    return true;
}

}  // namespace

std::string MakeLaunchers(const std::string& destination, bool withEagleWatch) {
    const std::string folder = ResolveGamePath(destination);
    // The result is not looked at: the launchers are made even if the icon could not be written.
    WriteWholeFile(folder + kIconName, AsBytes(embedded::IconPng()));
    const bool madeRainbowSix = WriteDesktopEntry(folder, kRainbowSix);
    const bool madeEagleWatch = withEagleWatch && WriteDesktopEntry(folder, kEagleWatch);
    if (!madeRainbowSix) {
        return {};
    }
    return madeEagleWatch
               ? R"(  Made the launchers "Rainbow Six.desktop" and "Eagle Watch.desktop" (Vantral -missionpack).)"
               : R"(  Made the launcher "Rainbow Six.desktop".)";
}

}  // namespace vantral
