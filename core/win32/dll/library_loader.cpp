/*
 * Loads, shares and frees Windows DLLs for the game, in the manner of LoadLibrary and FreeLibrary.
 * A load first looks among the libraries already present, then searches the disk, maps the file,
 * fills its import slots from the API table and runs its entry point. The list of loaded libraries
 * is shared by all the functions and guarded by one mutex. Lookups hand out shared pointers, so an
 * image stays in memory while a caller still works with it. Call counting, if switched on before a
 * load, puts a counting stub in front of each import.
 */
#include "core/win32/dll/library_loader.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "common/text.h"
#include "core/game/api_table.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/platform/process.h"
#include "core/win32/dll/library_image.h"
#include "core/win32/kernel/call_counter.h"

namespace vantral {
namespace {

constexpr uint64_t kLargestFile = 0x3FFFFFF;

// The entry point receives these numbers, and Windows defines detach as 0 and attach as 1, so the
// order matters.
enum class EntryReason : uint32_t { kProcessDetach, kProcessAttach };

struct LoadedLibrary {
    std::string path;
    LibraryImage image;
    int refCount = 1;

    [[nodiscard]] std::string Name() const { return std::string(FileNameOf(path)); }
    [[nodiscard]] HMODULE Handle() const { return image.base.get(); }
};

// Recursive, because it is held while an entry point runs, and that may load and free libraries itself.
std::recursive_mutex libraryMutex;

// Never destroyed: a library that is still loaded at exit may have threads running in it.
auto& loadedLibraries = *new std::vector<std::shared_ptr<LoadedLibrary>>;

bool libraryCallCounting = false;
// A deque, because adding at its end does not move the counters already there, and the stubs are
// made for counters at fixed addresses. The entries stay after their library is freed.
std::deque<CallCounter> libraryCallCounts;

template <typename Predicate>
std::shared_ptr<LoadedLibrary> FindLoadedLibrary(Predicate matches) {
    const std::lock_guard lock(libraryMutex);
    const auto found = std::ranges::find_if(loadedLibraries, matches);
    return found != loadedLibraries.end() ? *found : nullptr;
}

std::shared_ptr<LoadedLibrary> FindLoadedLibraryByBase(HMODULE base) {
    return FindLoadedLibrary([base](const auto& library) { return library->Handle() == base; });
}

std::shared_ptr<LoadedLibrary> FindLoadedLibraryByName(std::string_view path) {
    // Only the file name counts, not the folder. "foo" finds a loaded "foo.dll", but "foo.vxp"
    // does not, since a name with a dot must match in full.
    const std::string name(FileNameOf(path));
    return FindLoadedLibrary([&name](const auto& library) {
        return EqualsNoCase(library->Name(), name) ||
               (!Contains(name, ".") && EqualsNoCase(library->Name(), name + ".dll"));
    });
}

bool IsPlugIn(std::string_view path) {
    constexpr std::string_view kExtension = ".vxp";
    return FileNameOf(path).size() > kExtension.size() && EndsWithNoCase(path, kExtension);
}

std::vector<std::string> PlacesToSearch(const std::string& name) {
    if (name.find_first_of("\\/:") == std::string::npos) {
        // The first place that exists wins, so a copy in the game's folder goes before one in the
        // system folders.
        return {GameFolder() + name, PathCanonical(name), PlatformGetSystemDirectory() + '\\' + name,
                PlatformGetWindowsDirectory() + "\\System\\" + name};
    }
    // The codec names its plug-ins in the Windows folder, where its own installer would have put them.
    if (IsPlugIn(name)) {
        return {name, GameFolder().append(FileNameOf(name))};
    }
    return {name};
}

std::optional<LibraryImage> ReadLibrary(const std::string& path, std::string& reason) {
    const std::optional<FileSizeAndTime> facts = PlatformGetFileSizeAndTime(path);
    // The size is judged before reading, so an empty or oversized file is never brought into
    // memory.
    const bool fits = facts && facts->size != 0 && facts->size <= kLargestFile;
    const std::optional<Bytes> file = fits ? FileReadAll(path) : std::nullopt;
    if (!file) {
        reason = "it could not be read";
        return std::nullopt;
    }
    return MapLibrary(*file, reason);
}

void* Counted(void* handler, std::string label) {
    CallCounter& counter = libraryCallCounts.emplace_back();
    counter.label = std::move(label);
    counter.target = handler;
    void* stub = MakeCountingStub(counter);
    // Without a stub the import still works; it is just not counted.
    return stub != nullptr ? stub : handler;
}

// Gives the list of the functions that Vantral lacks. An entry under "lib:" is a library's own version.
std::string BindImports(const LoadedLibrary& library) {
    std::string missing;
    for (const GameImport& import : library.image.imports) {
        const std::string function = ImportName(import.name, import.ordinal);
        // A library's own version comes first, and the common entry is only the fallback.
        void* handler = FindApi("lib:" + import.dll, import.name, import.ordinal);
        if (handler == nullptr) {
            handler = FindApi(import.dll, import.name, import.ordinal);
        }
        if (handler == nullptr) {
            missing += ' ' + import.dll + ':' + function;
        } else if (libraryCallCounting) {
            handler = Counted(handler, library.Name() + ' ' + function);
        }
        // A missing function leaves null in its slot. That does no harm, as Load then drops the
        // whole library before any of its code runs; going on through the list lets the log name
        // every missing function at once.
        std::memcpy(library.image.base.get() + import.iatRva, &handler, sizeof handler);
    }
    return missing;
}

bool CallEntryPoint(const LoadedLibrary& library, EntryReason reason) {
    using EntryPoint = BOOL(GAME_API*)(HMODULE instance, EntryReason reason, void* reserved);
    const auto entryPoint = reinterpret_cast<EntryPoint>(library.image.base.get() + library.image.entryRva);
    // A library without an entry point counts as started.
    return library.image.entryRva == 0 || entryPoint(library.Handle(), reason, nullptr) != 0;
}

HMODULE Load(const std::string& path, std::string& reason) {
    std::optional<LibraryImage> image = ReadLibrary(path, reason);
    if (!image) {
        return nullptr;
    }
    const auto library = std::make_shared<LoadedLibrary>(LoadedLibrary{path, std::move(*image)});
    if (const std::string missing = BindImports(*library); !missing.empty()) {
        reason = "it uses system functions Vantral does not have:" + missing;
        return nullptr;
    }
    LogPrintf("libraries: %s at %p, %u bytes, %zu imports (all handled by Vantral)", library->Name().c_str(),
              library->Handle(), library->image.size, library->image.imports.size());
    // Listed before its entry point runs, so that code which asks for its own handle, path or
    // exports during startup finds the library. A failed startup takes it off the list again, and
    // the image is freed with the last pointer to it.
    loadedLibraries.push_back(library);
    if (!CallEntryPoint(*library, EntryReason::kProcessAttach)) {
        std::erase(loadedLibraries, library);
        reason = "its startup failed";
        return nullptr;
    }
    return library->Handle();
}

template <typename Map, typename Key>
void* ExportIn(const Map& exports, const Key& key) {
    const auto found = exports.find(key);
    return found != exports.end() ? found->second : nullptr;
}

}  // namespace

bool IsVoiceCodecLibrary(std::string_view name) {
    const std::string_view file = FileNameOf(name);
    return EqualsNoCase(file, "vct32150.dll") || EqualsNoCase(file, "vct32150") || IsPlugIn(file);
}

HMODULE LoadWindowsLibrary(std::string_view name) {
    // Held through the whole load, so another thread that wants the same library waits until its
    // startup has finished or failed.
    const std::lock_guard lock(libraryMutex);
    if (const auto loaded = FindLoadedLibraryByName(name)) {
        // The disk is not touched and the entry point does not run again; each such load needs a
        // free of its own.
        ++loaded->refCount;
        return loaded->Handle();
    }
    const std::vector<std::string> places = PlacesToSearch(std::string(name));
    const auto path = std::ranges::find_if(places, PlatformFileExists);
    if (path == places.end()) {
        return nullptr;
    }
    std::string reason;
    HMODULE library = Load(*path, reason);
    if (library == nullptr) {
        LogPrintf("libraries: %s cannot be used: %s", path->c_str(), reason.c_str());
    }
    return library;
}

bool FreeLoadedLibrary(HMODULE library) {
    const std::lock_guard lock(libraryMutex);
    const auto loaded = FindLoadedLibraryByBase(library);
    // Only the last free runs the detach call, with the library still listed. A nested free from
    // inside that call takes the count to -1, not 0, so detach does not run twice. The local
    // pointer keeps the image until this function returns.
    if (loaded && --loaded->refCount == 0) {
        CallEntryPoint(*loaded, EntryReason::kProcessDetach);
        std::erase(loadedLibraries, loaded);
    }
    return loaded != nullptr;
}

void* GetLibraryExport(HMODULE library, const char* nameOrOrdinal) {
    const auto loaded = FindLoadedLibraryByBase(library);
    if (!loaded) {
        return nullptr;
    }
    // As with GetProcAddress, the pointer may itself be a small number: a value of 7 means ordinal
    // 7 and must not be read as text.
    return IsOrdinal(nameOrOrdinal) ? ExportIn(loaded->image.exportsByOrdinal, AddressOf(nameOrOrdinal))
                                    : ExportIn(loaded->image.exportsByName, nameOrOrdinal);
}

bool IsLoadedLibrary(HMODULE library) { return FindLoadedLibraryByBase(library) != nullptr; }

HMODULE GetLoadedLibraryHandle(std::string_view name) {
    // Does not raise the count, so the handle lasts only as long as someone else's load.
    const auto loaded = FindLoadedLibraryByName(name);
    return loaded ? loaded->Handle() : nullptr;
}

std::string LoadedLibraryPath(HMODULE library) {
    const auto loaded = FindLoadedLibraryByBase(library);
    return loaded ? loaded->path : std::string();
}

void SetLibraryCallCounting(bool counting) {
    const std::lock_guard lock(libraryMutex);
    // Looked at only while imports are bound: libraries already loaded keep their slots as they
    // are, with or without stubs.
    libraryCallCounting = counting;
}

void PrintLibraryCallCounts() {
    const std::lock_guard lock(libraryMutex);
    for (const CallCounter& counter : libraryCallCounts) {
        // Read once into a local, so the number tested is the number printed even if a library is
        // calling meanwhile.
        if (const uint32_t calls = counter.calls; calls != 0) {
            LogPrintf("  %-40s %u", counter.label.c_str(), calls);
        }
    }
}

}  // namespace vantral
