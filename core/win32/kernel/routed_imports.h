// Imports of the game that a host library serves. They are counted, so that the log can say which are used.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantral {

// The address for the game's import slot: a stub that counts and goes on to the target, or the target itself
// when no stub can be made. An empty name means an import by ordinal.
void* RouteNativeImport(std::string_view dll, std::string_view name, uint16_t ordinal, void* target);

// Logs the imports first used since the last report, or at exit every used one with its count.
void ReportRoutedImports(bool atExit);

}  // namespace vantral
