// What a thread needs to run recompiled code. The game's stack holds only what the game itself puts there,
// so the C functions run on a second one, the host stack.
#pragma once

#include <array>

#include "core/game/diagnostics/recomp_profile.h"
#include "core/game/runtime/abi.h"
#include "core/platform/thread.h"

namespace vantral {

// A call from recompiled code into native code that has not returned yet.
struct CallRecord {
    uint32_t gameEsp;        // Where the callee finds its arguments.
    uint32_t hostEsp;        // Where the caller resumes. A callback builds its frames below.
    uint32_t returnAddress;  // The game's, in whose place the callee sees the landing.
    RcCpu* cpu;
};

class RecompContext {
public:
    RecompContext();
    RecompContext(const RecompContext&) = delete;
    RecompContext& operator=(const RecompContext&) = delete;
    ~RecompContext();

    // Where the next entry into recompiled code builds its frames.
    [[nodiscard]] uint32_t HostTop() const;

    // Forgets the tries of the frames that ran during `depth` or more native calls.
    void DropTriesFrom(uint32_t depth);

    std::array<CallRecord, 512> calls{};
    uint32_t callDepth = 0;
    RcTry* tryHead = nullptr;
    ProfileTimer profileTimer;

private:
    void* hostStack_;
};

// Made on first use. Only a thread with a thread block may ask.
RecompContext& CurrentRecompContext();

// Gives each thread that starts after binding its context, and takes it back when the thread ends.
struct RecompThreadListener : ThreadListener {
    void ThreadStarted(ThreadBlock& block) override;
    void ThreadEnding(ThreadBlock& block) override;
};

}  // namespace vantral
