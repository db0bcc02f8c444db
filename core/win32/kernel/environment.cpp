/*
 * Serves the game its command line, startup information, environment and standard handles. The
 * environment is read from the platform once and then kept as a block of "name=value" entries,
 * each ended by a zero. Readers get copies of that block, and a change rebuilds it and is passed
 * on to the platform as well. One mutex guards the block in both cases.
 */
#include "core/win32/kernel/environment.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "common/text.h"
#include "core/game/api_table.h"
#include "core/platform/errors.h"
#include "core/platform/process.h"
#include "core/win32/kernel/characters.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

// The length is given because the view would otherwise end at the zero and be empty.
constexpr std::string_view kTerminator("\0", 1);

// The option is Vantral's own, and the game would not know it.
std::string WithoutMissionPackOption(std::string commandLine) {
    constexpr std::string_view kOption = "-missionpack";
    while (true) {
        // Searches a lower-case copy but cuts the original, so the rest keeps its case. The search
        // starts afresh after each cut until no occurrence is left.
        const size_t position = ToLower(commandLine).find(kOption);
        if (position == std::string::npos) {
            return commandLine;
        }
        // One blank before the option goes with it: "a -MissionPack -b" becomes "a -b".
        const size_t blanks = position > 0 && commandLine[position - 1] == ' ' ? 1 : 0;
        commandLine.erase(position - blanks, kOption.size() + blanks);
    }
}

char* GAME_API GetCommandLineA() {
    // Static, because the game gets a pointer into it, which stays the same from call to call.
    static std::string gameCommandLine = WithoutMissionPackOption(PlatformGetCommandLine());
    return gameCommandLine.data();
}

struct StartupInfo {
    uint32_t size;
    uint32_t unused[16];
};
static_assert(sizeof(StartupInfo) == 68);

// Apart from the size all fields are zero, so no flag claims that any of them is set.
void GAME_API GetStartupInfoA(StartupInfo* info) { *info = {sizeof(StartupInfo), {}}; }

std::mutex environmentMutex;

// The game keeps its own view of the environment, in which names ignore case. The caller holds the lock.
std::string& EnvironmentSnapshot() {
    static std::string block = PlatformGetEnvironmentStrings();
    return block;
}

// With one terminator more than the block has, so that even an empty one ends in two.
template <typename Char>
Char* CopyForGame(const std::basic_string<Char>& block) {
    // The memory comes zeroed, which supplies the extra terminator. It belongs to the game until
    // FreeEnvironmentStrings, so the allocation must remain one that std::free can release.
    auto* copy = static_cast<Char*>(std::calloc(block.size() + 1, sizeof(Char)));
    if (copy != nullptr) {
        block.copy(copy, block.size());
    }
    return copy;
}

char* GAME_API GetEnvironmentStrings() {
    const std::lock_guard lock(environmentMutex);
    return CopyForGame(EnvironmentSnapshot());
}

char16_t* GAME_API GetEnvironmentStringsW() {
    const std::lock_guard lock(environmentMutex);
    return CopyForGame(Widen1252(EnvironmentSnapshot()));
}

BOOL GAME_API FreeEnvironmentStrings(void* block) {
    std::free(block);
    return true;
}

BOOL GAME_API SetEnvironmentVariableA(const char* name, const char* value) {
    // An equals sign ends the name in an entry, so a name that holds one could not be told from
    // its value.
    if (name == nullptr || *name == '\0' || Contains(name, "=")) {
        return FailWith(kErrorInvalidParameter);
    }
    // With the equals sign included, setting PATH leaves PATHEXT alone.
    const std::string prefix = std::string(name) + '=';
    const std::lock_guard lock(environmentMutex);
    std::string block;
    // Copies all entries but the old one of this name, whatever its case. The new one goes to the
    // end, and a null value adds none, which removes the variable.
    for (const std::string_view entry : Split(EnvironmentSnapshot(), kTerminator)) {
        if (!StartsWithNoCase(entry, prefix)) {
            block.append(entry).append(kTerminator);
        }
    }
    if (value != nullptr) {
        block.append(prefix).append(value).append(kTerminator);
    }
    // Replaced only now, since the loop above still reads the old block.
    EnvironmentSnapshot() = block.append(kTerminator);
    PlatformSetEnvironmentVariable(name, value);
    return true;
}

// The game gets no console: each standard handle is reported as invalid, and SetStdHandle accepts
// a handle without keeping it.
HANDLE GAME_API GetStdHandle(uint32_t /*which*/) { return InvalidHandle(); }

BOOL GAME_API SetStdHandle(uint32_t /*which*/, HANDLE /*handle*/) { return true; }

// Reports that as many handles are available as were asked for.
uint32_t GAME_API SetHandleCount(uint32_t count) { return count; }

}  // namespace

void RegisterEnvironmentApis() {
    RegisterApis(kKernel32, {
                                {"GetCommandLineA", GetCommandLineA},
                                {"GetStartupInfoA", GetStartupInfoA},
                                {"GetEnvironmentStrings", GetEnvironmentStrings},
                                {"GetEnvironmentStringsW", GetEnvironmentStringsW},
                                {"FreeEnvironmentStringsA", FreeEnvironmentStrings},
                                {"FreeEnvironmentStringsW", FreeEnvironmentStrings},
                                {"SetEnvironmentVariableA", SetEnvironmentVariableA},
                                {"GetStdHandle", GetStdHandle},
                                {"SetStdHandle", SetStdHandle},
                                {"SetHandleCount", SetHandleCount},
                            });
}

}  // namespace vantral
