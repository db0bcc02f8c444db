/*
 * Keeps the handlers in a plain list, which the Register functions extend and FindApi searches
 * from the front, so that of two equal entries the first registered wins. A further registration
 * may move the list, which ends the use of a span from RegisteredApis.
 */
#include "core/game/api_table.h"

#include <vector>

#include "common/text.h"

namespace vantral {
namespace {

std::vector<ApiEntry> apiTable;

}  // namespace

void RegisterApi(std::string_view dll, std::string_view name, ApiHandler handler) {
    apiTable.push_back({std::string(dll), std::string(name), 0, handler.address});
}

void RegisterApiOrdinal(std::string_view dll, uint16_t ordinal, ApiHandler handler) {
    apiTable.push_back({std::string(dll), {}, ordinal, handler.address});
}

void RegisterApis(std::string_view dll, std::initializer_list<NamedApi> functions) {
    for (const NamedApi& function : functions) {
        RegisterApi(dll, function.name, function.handler);
    }
}

void* FindApi(std::string_view dll, std::string_view name, uint16_t ordinal) {
    for (const ApiEntry& entry : apiTable) {
        // Entries by ordinal have an empty name, so a lookup by name passes them over, and only an
        // empty name compares ordinals.
        const bool matches = entry.name == name && (!name.empty() || entry.ordinal == ordinal);
        if (matches && EqualsNoCase(entry.dll, dll)) {
            return entry.handler;
        }
    }
    return nullptr;
}

std::span<const ApiEntry> RegisteredApis() { return apiTable; }

std::string ImportName(std::string_view name, uint16_t ordinal) {
    return name.empty() ? '#' + std::to_string(ordinal) : std::string(name);
}

}  // namespace vantral
