#include "setup/inno/file_list.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "common/text.h"

namespace vantral {
namespace {

constexpr std::string_view kAppFolder = "{app}\\";
constexpr std::string_view keptFiles[] = {"rainbowsix.exe", "constants.txt", "vct32150.dll", "mvoice.vxp"};
constexpr size_t kCallArguments = 3;

std::string_view WithoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// Takes the text up to the mark off the front, and the mark with it.
std::string_view TakeUntil(std::string_view& text, char mark) {
    const std::string_view taken = text.substr(0, text.find(mark));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

// The arguments, without their quotes; none unless the text is a call of this function.
std::vector<std::string> ParseInnoCall(std::string_view text, const std::string& function) {
    if (!text.starts_with(function + '(') || !text.ends_with(')')) {
        return {};
    }
    text.remove_prefix(function.size() + 1);
    text.remove_suffix(1);
    std::vector<std::string> arguments;
    while (!text.empty()) {
        text = WithoutLeadingBlanks(text);
        if (text.starts_with('\'')) {
            text.remove_prefix(1);
            arguments.emplace_back(TakeUntil(text, '\''));
            TakeUntil(text, ',');
        } else {
            arguments.emplace_back(TakeUntil(text, ','));
        }
    }
    return arguments;
}

uint64_t Decimal(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

// The path to write; empty for a file that is not needed, or whose name could lead out of the folder.
std::string InnoKeepPath(std::string_view name) {
    std::string path = ReplaceAll(name, "/", "\\");
    const std::string lower = ToLower(path);
    const std::string enclosed = '\\' + lower + '\\';
    // The system would take a zero byte for the name's end, whatever the checks saw after it.
    const bool isSafe = !Contains(enclosed, "\\..\\") && !Contains(enclosed, "\\.\\") &&
                        lower.find_first_of({':', kNotAscii, '\0'}) == std::string::npos;
    const bool isNeeded = std::ranges::count(keptFiles, lower) > 0 || lower.starts_with("data\\") ||
                          lower.starts_with("music\\");
    return isSafe && isNeeded ? path : std::string();
}

InnoError UnreadableCall(const std::string& call) {
    return InnoError{"the installer's list of files could not be read (" + call + ")"};
}

InnoOutputFile PlainFile(const InnoFileEntry& entry) {
    const std::string destination = ReplaceAll(entry.destName, "/", "\\");
    const bool isDependency = !ParseInnoCall(entry.beforeInstall, "before_install_dependency").empty();
    if (isDependency || !entry.data || !StartsWithNoCase(destination, kAppFolder)) {
        return {};
    }
    return {InnoKeepPath(destination.substr(kAppFolder.size())),
            {{*entry.data, false, entry.data->fileSize}}};
}

InnoPiece ZlibPart(const InnoFileEntry& entry) {
    const std::vector<std::string> arguments = ParseInnoCall(entry.afterInstall, "after_install");
    if (arguments.size() < kCallArguments || !entry.data) {
        throw UnreadableCall(entry.afterInstall);
    }
    if (Decimal(arguments[1]) != entry.data->fileSize) {
        throw InnoError("the installer's list of files does not match its contents");
    }
    return {*entry.data, true, Decimal(arguments[2])};
}

InnoOutputFile SplitFile(const std::vector<std::string>& arguments, std::span<const InnoFileEntry> entries) {
    if (arguments.size() < kCallArguments) {
        throw UnreadableCall(entries.front().beforeInstall);
    }
    InnoOutputFile file = {InnoKeepPath(arguments[1])};
    const uint64_t count = std::max<uint64_t>(Decimal(arguments[2]), 1);
    for (uint64_t part = 0; part < count; ++part) {
        if (part == entries.size()) {
            throw InnoError("the installer's list of files is incomplete");
        }
        file.pieces.push_back(ZlibPart(entries[part]));
    }
    return file;
}

}  // namespace

std::vector<InnoOutputFile> ListOutputFiles(std::span<const InnoFileEntry> entries) {
    std::vector<InnoOutputFile> files;
    while (!entries.empty()) {
        const std::vector<std::string> split = ParseInnoCall(entries.front().beforeInstall, "before_install");
        InnoOutputFile file = split.empty() ? PlainFile(entries.front()) : SplitFile(split, entries);
        entries = entries.subspan(split.empty() ? 1 : file.pieces.size());
        if (!file.name.empty()) {
            files.push_back(std::move(file));
        }
    }
    const auto isGame = [](const InnoOutputFile& file) { return EqualsNoCase(file.name, "RainbowSix.exe"); };
    if (std::ranges::none_of(files, isGame)) {
        throw InnoError("there is no RainbowSix.exe in this installer: is it the Rainbow Six installer?");
    }
    return files;
}

}  // namespace vantral
