/*
 * Opens host libraries under the DLL names that the game asks for, and tells which module a handle
 * or an address belongs to. PlatformLoadLibrary turns the name into a host one, opens it and
 * records the handle in openLibraries; symbol lookup, release and file names consult that record
 * before the handle reaches the dynamic linker. The game's own image stands apart: its handle is
 * its base address, and it is not in the record.
 */
#include "core/platform/module.h"

#include <dlfcn.h>
#include <link.h>

#include <mutex>
#include <optional>
#include <unordered_set>

#include "common/game_profile.h"
#include "common/text.h"
#include "core/platform/code_page.h"
#include "core/platform/errors.h"
#include "core/platform/path.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

// Once for each time that a library was opened. The dynamic linker trusts whatever handle it is given.
std::mutex openLibrariesMutex;
std::unordered_multiset<HMODULE> openLibraries;

// Only the addresses matter: three objects give three handles that differ and are not null.
char stockIcon;
char stockCursor;
char stockImage;

std::optional<std::string> HostLibraryName(std::string_view fileName) {
    constexpr std::string_view kExtension = ".dll";
    const size_t hyphen = fileName.rfind('-');
    // The extension is tested first, so some character always follows the hyphen and the index is
    // in range. The last hyphen counts: "my-lib-2.dll" becomes "libmy-lib.so.2".
    if (!EndsWithNoCase(fileName, kExtension) || hyphen == fileName.npos || !IsDigit(fileName[hyphen + 1])) {
        return std::nullopt;
    }
    fileName.remove_suffix(kExtension.size());
    return "lib" + std::string(fileName.substr(0, hyphen)) + ".so." +
           std::string(fileName.substr(hyphen + 1));
}

HMODULE OpenHostLibrary(std::string_view folder, const std::string& hostName) {
    const HostPath inFolder = PathToHost(std::string(folder) + hostName);
    if (!folder.empty() && inFolder.status == PathStatus::kExists) {
        // A file that is there but cannot be loaded falls through to the host's own search.
        // RTLD_NOW makes unresolved functions fail here and not at a later call.
        if (HMODULE library = dlopen(inFolder.path.c_str(), RTLD_NOW)) {
            return library;
        }
    }
    return dlopen(Cp1252ToUtf8(hostName).c_str(), RTLD_NOW);
}

}  // namespace

HMODULE PlatformGameInstance() { return PointerAt(kGameBase); }

HMODULE PlatformGetModuleHandle(const char* name) {
    return name == nullptr ? PlatformGameInstance() : FailWith(kErrorModNotFound, nullptr);
}

HMODULE PlatformLoadLibrary(std::string_view name) {
    const std::optional<std::string> hostName = HostLibraryName(FileNameOf(name));
    HMODULE library = hostName ? OpenHostLibrary(FolderOf(name), *hostName) : nullptr;
    if (library == nullptr) {
        return FailWith(kErrorModNotFound, nullptr);
    }
    const std::lock_guard lock(openLibrariesMutex);
    openLibraries.insert(library);
    return library;
}

void* PlatformGetProcAddress(HMODULE library, const char* name) {
    const std::lock_guard lock(openLibrariesMutex);
    // The lock is held through dlsym, so that PlatformFreeLibrary cannot close the library between
    // the check and the lookup.
    void* const symbol = openLibraries.contains(library) && !IsOrdinal(name) ? dlsym(library, name) : nullptr;
    return symbol != nullptr ? symbol : FailWith(kErrorProcNotFound, nullptr);
}

bool PlatformFreeLibrary(HMODULE library) {
    const std::lock_guard lock(openLibrariesMutex);
    // Each call takes out one entry. For an unknown handle the extracted node is empty, and
    // dlclose is not reached.
    return openLibraries.extract(library) && dlclose(library) == 0;
}

std::string PlatformGetModuleFileName(HMODULE module) {
    if (module == nullptr || module == PlatformGameInstance()) {
        return PlatformGetExePath();
    }
    const std::lock_guard lock(openLibrariesMutex);
    link_map* linked = nullptr;
    if (!openLibraries.contains(module) || dlinfo(module, RTLD_DI_LINKMAP, &linked) != 0) {
        return "";
    }
    return PathFromHost(linked->l_name);
}

ModuleLocation PlatformModuleOfAddress(uint32_t address) {
    if (address >= kGameBase && address < kGameRangeEnd) {
        return {PlatformGetExePath(), kGameBase};
    }
    Dl_info object{};
    if (dladdr(PointerAt(address), &object) == 0 || object.dli_fname == nullptr) {
        return {"?", 0};
    }
    return {PathFromHost(object.dli_fname), AddressOf(object.dli_fbase)};
}

HANDLE PlatformStockIcon() { return &stockIcon; }

HANDLE PlatformStockCursor() { return &stockCursor; }

HANDLE PlatformStockImage() { return &stockImage; }

}  // namespace vantral
