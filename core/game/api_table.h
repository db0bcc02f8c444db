// Every Windows function that Vantral implements, under the name or ordinal by which the game imports it.
// The table is filled at start-up and only read afterwards.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vantral {

// The address of a function declared GAME_API, or GAME_CDECL where Windows has it so.
struct ApiHandler {
    template <typename Function>
    ApiHandler(Function* function) : address(reinterpret_cast<void*>(function)) {}
    void* address;
};

struct ApiEntry {
    std::string dll;
    std::string name;  // Empty for an entry by ordinal.
    uint16_t ordinal;  // 0 for an entry by name.
    void* handler;
};

void RegisterApi(std::string_view dll, std::string_view name, ApiHandler handler);
void RegisterApiOrdinal(std::string_view dll, uint16_t ordinal, ApiHandler handler);

struct NamedApi {
    std::string_view name;
    ApiHandler handler;
};
void RegisterApis(std::string_view dll, std::initializer_list<NamedApi> functions);

// Looks for the name, or when that is empty for the ordinal. Only the DLL's name ignores case.
void* FindApi(std::string_view dll, std::string_view name, uint16_t ordinal = 0);

std::span<const ApiEntry> RegisteredApis();

// How the log names an imported function: by its name, or as "#23".
std::string ImportName(std::string_view name, uint16_t ordinal);

}  // namespace vantral
