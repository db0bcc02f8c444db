#include "core/win32/registry/registry.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "common/text.h"
#include "core/game/api_table.h"
#include "core/platform/errors.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/win32/registry/stored_value.h"

namespace vantral {
namespace {

constexpr uint32_t kFirstKey = 0x5E000000;
constexpr uint32_t kKeySpacing = 4;
constexpr uint32_t kOpenedExistingKey = 2;
constexpr std::string_view kGameSection = "Game";

// Held while the file is written too, so that the file ends with the same value as the cache.
std::mutex registryMutex;

// A key's handle stands for its place here, and is never closed.
std::vector<std::string> registrySections;

// By lower-case section and name. It keeps the game's values even when the file cannot be written.
std::map<std::pair<std::string, std::string>, std::optional<std::string>> registryCache;

// Of two lines with one name this reads the first, which is also the one that a write replaces.
std::optional<std::string>& CachedValue(std::string_view section, std::string_view name) {
    const auto [place, isNew] = registryCache.try_emplace({ToLower(section), ToLower(name)});
    if (isNew) {
        place->second = IniFind(SettingsFile(), section, name);
    }
    return place->second;
}

// Without a text it removes the value.
void RegistryStoreValue(std::string_view section, std::string_view name,
                        std::optional<std::string_view> text) {
    std::optional<std::string>& cached = CachedValue(section, name);
    if (cached == text) {
        return;
    }
    cached = text;
    if (!IniWriteString(SettingsFile(), section, name, text)) {
        LogPrintf("settings: [%s] %s could not be saved in Vantral.ini (error %u)",
                  std::string(section).c_str(), std::string(name).c_str(), PlatformGetLastError());
    }
}

std::optional<std::string> SectionOfKey(uint32_t key) {
    const uint32_t index = (key - kFirstKey) / kKeySpacing;
    return index < registrySections.size() ? std::optional(registrySections[index]) : std::nullopt;
}

// Keys have no hierarchy: the parent plays no part, and all of the game's own share one section.
std::string SectionOfPath(std::string_view path) {
    if (Contains(path, "Rainbow Six")) {
        return std::string(kGameSection);
    }
    return path.empty() ? "Root" : ReplaceAll(path, "\\", "/");
}

std::string RegistryBaseFolder() {
    std::string folder = GameFolder();
    if (folder.ends_with('\\')) {
        folder.pop_back();
    }
    return folder;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

uint32_t GAME_API RegOpenKeyExA(uint32_t /*parent*/, const char* path, uint32_t /*options*/,
                                uint32_t /*access*/, uint32_t* key) {
    const std::string section = SectionOfPath(OrEmpty(path));
    if (key == nullptr || HasLineBreak(section)) {
        return kErrorInvalidParameter;
    }
    const std::lock_guard lock(registryMutex);
    auto place = std::ranges::find(registrySections, section);
    if (place == registrySections.end()) {
        place = registrySections.insert(place, section);
        LogPrintf("registry key '%s' -> Vantral.ini [%s]", OrEmpty(path), section.c_str());
    }
    *key = kFirstKey + kKeySpacing * (place - registrySections.begin());
    return kErrorSuccess;
}

uint32_t GAME_API RegCreateKeyExA(uint32_t parent, const char* path, uint32_t /*reserved*/,
                                  char* /*keyClass*/, uint32_t options, uint32_t access, void* /*security*/,
                                  uint32_t* key, uint32_t* disposition) {
    const uint32_t error = RegOpenKeyExA(parent, path, options, access, key);
    if (error == kErrorSuccess) {
        StoreIfAsked(disposition, kOpenedExistingKey);
    }
    return error;
}

uint32_t GAME_API RegCloseKey(uint32_t /*key*/) { return kErrorSuccess; }

uint32_t GAME_API RegSetValueExA(uint32_t key, const char* valueName, uint32_t /*reserved*/,
                                 RegistryType type, const uint8_t* data, uint32_t size) {
    ++registryWriteCount;
    const std::lock_guard lock(registryMutex);
    const std::optional<std::string> section = SectionOfKey(key);
    if (!section) {
        return kErrorInvalidHandle;
    }
    // Such a name would begin another line or another section of the file.
    const std::string_view name = OrEmpty(valueName);
    if (HasLineBreak(name) || TrimBlanks(name).starts_with('[')) {
        return kErrorInvalidParameter;
    }
    const auto bytes = data != nullptr ? std::optional(ByteSpan(data, size)) : std::nullopt;
    RegistryStoreValue(*section, name, EncodeRegistryValue(name, type, bytes, RegistryBaseFolder()));
    return kErrorSuccess;
}

uint32_t CopyValue(ByteSpan value, uint8_t* buffer, uint32_t* size) {
    if (size == nullptr) {
        return buffer != nullptr ? kErrorInvalidParameter : kErrorSuccess;
    }
    const uint32_t room = std::exchange(*size, value.size());
    if (buffer == nullptr) {
        return kErrorSuccess;
    }
    if (room < value.size()) {
        return kErrorMoreData;
    }
    std::ranges::copy(value, buffer);
    return kErrorSuccess;
}

uint32_t GAME_API RegQueryValueExA(uint32_t key, const char* valueName, uint32_t* /*reserved*/,
                                   RegistryType* type, uint8_t* buffer, uint32_t* size) {
    ++registryReadCount;
    const std::lock_guard lock(registryMutex);
    const std::optional<std::string> section = SectionOfKey(key);
    if (!section) {
        return kErrorInvalidHandle;
    }
    const std::string_view name = OrEmpty(valueName);
    const std::optional<std::string>& stored = CachedValue(*section, name);
    if (!stored) {
        RegistryStoreValue(*section, name, RegistryDefault(name));
    }
    if (!stored) {
        return kErrorFileNotFound;
    }
    const RegistryValue value = DecodeRegistryValue(name, *stored, RegistryBaseFolder());
    StoreIfAsked(type, value.type);
    return CopyValue(value.data, buffer, size);
}

// The game trusts these two to be texts of numbers up to 1, and writes its default for one that is missing.
void RemoveDamagedValue(const char* name, bool mayBeZero) {
    const std::lock_guard lock(registryMutex);
    const std::optional<std::string> stored = CachedValue(kGameSection, name);
    if (!stored) {
        return;
    }
    const double number = std::strtod(stored->c_str(), nullptr);
    if (!IsStoredAsText(*stored) || !(number <= 1 && (number > 0 || (mayBeZero && number == 0)))) {
        RegistryStoreValue(kGameSection, name, std::nullopt);
        LogPrintf("settings: removed damaged value %s=%s (the game writes its default again)", name,
                  stored->c_str());
    }
}

}  // namespace

void RegisterAdvapi32Apis() {
    RemoveDamagedValue("MouseRadiansPerPixel", false);
    RemoveDamagedValue("Volume", true);
    RegisterApis("ADVAPI32.dll", {
                                     {"RegCreateKeyExA", RegCreateKeyExA},
                                     {"RegOpenKeyExA", RegOpenKeyExA},
                                     {"RegQueryValueExA", RegQueryValueExA},
                                     {"RegSetValueExA", RegSetValueExA},
                                     {"RegCloseKey", RegCloseKey},
                                 });
    LogPrintf("registry redirected to %s", SettingsFile().c_str());
}

}  // namespace vantral
