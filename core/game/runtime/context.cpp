#include "core/game/runtime/context.h"

#include <sys/mman.h>

#include <utility>

#include "core/game/runtime/recompiled_game.h"
#include "core/game/runtime/stops.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

constexpr uint32_t kHostStackSize = 0x800000;

}  // namespace

RecompContext::RecompContext()
    : hostStack_(mmap(nullptr, kHostStackSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0)) {
    if (hostStack_ == MAP_FAILED) {
        RecompFatal("No memory for the recompiled code's stack.");
    }
    // An overflow must fault, not run on into the next mapping.
    mprotect(hostStack_, kPageSize, PROT_NONE);
    profileTimer.Start();
}

RecompContext::~RecompContext() { munmap(hostStack_, kHostStackSize); }

uint32_t RecompContext::HostTop() const {
    return callDepth > 0 ? calls[callDepth - 1].hostEsp : AddressOf(hostStack_) + kHostStackSize;
}

void RecompContext::DropTriesFrom(uint32_t depth) {
    while (tryHead != nullptr && tryHead->ncalls >= depth) {
        tryHead = tryHead->prev;
    }
}

RecompContext& CurrentRecompContext() {
    void*& context = CurrentThreadBlock()->recompContext;
    if (context == nullptr) {
        context = new RecompContext;
    }
    return *static_cast<RecompContext*>(context);
}

void RecompThreadListener::ThreadStarted(ThreadBlock& block) {
    if (recompInUse) {
        block.recompContext = new RecompContext;
    }
}

void RecompThreadListener::ThreadEnding(ThreadBlock& block) {
    delete static_cast<RecompContext*>(std::exchange(block.recompContext, nullptr));
}

}  // namespace vantral
