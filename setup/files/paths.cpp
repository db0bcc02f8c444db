#include "setup/files/paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/text.h"

namespace vantral {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& hostPath) {
    std::error_code error;
    return fs::exists(hostPath, error);
}

std::string NormaliseSeparators(std::string_view path) {
    std::string result = ReplaceAll(path, "\\", "/");
    const auto bothSlashes = [](char left, char right) { return left == '/' && right == '/'; };
    result.erase(std::unique(result.begin(), result.end(), bothSlashes), result.end());
    return result;
}

std::string CanonicalFolder(const std::string& hostPath) {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(hostPath, error);
    return FolderWithSlash(error ? hostPath : real.native());
}

fs::path SpellingOnDisk(const fs::path& folder, const fs::path& name) {
    if (name.empty() || Exists(folder / name)) {
        return name;
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (EqualsNoCase(entry->path().filename().native(), name.native())) {
            return entry->path().filename();
        }
    }
    return name;
}

}  // namespace

std::string ResolveGamePath(std::string_view path) {
    const fs::path wanted = NormaliseSeparators(path);
    if (Exists(wanted)) {
        return wanted;
    }
    fs::path resolved = wanted.root_path();
    for (const fs::path& component : wanted.relative_path()) {
        resolved /= SpellingOnDisk(resolved, component);
    }
    return resolved;
}

bool PathIsFolder(std::string_view path) { return HostPathIsFolder(ResolveGamePath(path)); }

bool HostPathIsFolder(const std::string& hostPath) {
    std::error_code error;
    return fs::is_directory(hostPath, error);
}

bool PathIsFile(std::string_view path) {
    std::error_code error;
    return fs::is_regular_file(ResolveGamePath(path), error);
}

std::string ActualFileName(std::string_view path) {
    const fs::path resolved = ResolveGamePath(path);
    if (!Exists(resolved)) {
        return {};
    }
    return resolved.has_filename() ? resolved.filename() : resolved.parent_path().filename();
}

std::string FolderWithSlash(std::string_view path) {
    return std::string(path.substr(0, path.find_last_not_of("/\\") + 1)) + '/';
}

std::string AbsolutePath(std::string_view path) {
    std::string text = NormaliseSeparators(path);
    const char* home = std::getenv("HOME");
    if (home != nullptr && text.starts_with("~/")) {
        text.replace(0, 1, home);
    }
    std::error_code error;
    const fs::path absolute = fs::path("/") / fs::current_path(error) / text;
    std::string result = FolderWithSlash(absolute.lexically_normal().native());
    if (result.size() > 1 && !text.ends_with('/')) {
        result.pop_back();
    }
    return result;
}

std::string AbsoluteFolder(std::string_view path) { return FolderWithSlash(AbsolutePath(path)); }

std::string RealFolder(std::string_view path) { return CanonicalFolder(ResolveGamePath(AbsolutePath(path))); }

std::string RealHostFolder(std::string_view path) { return CanonicalFolder(AbsolutePath(path)); }

std::string ExeFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? "./" : FolderWithSlash(program.parent_path().native());
}

}  // namespace vantral
