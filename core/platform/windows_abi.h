// The boundary with the game: its calling conventions and the basic types that cross it.
#pragma once

#include <cstdint>

static_assert(sizeof(void*) == 4, "The core shares its address space with a 32-bit game.");

// For every function that the game calls, and every pointer to one of the game's own. The game keeps its
// stack aligned to only 4 bytes, so the callee realigns it. The game also leaves the x87 in single
// precision, which is why the core does its float and double arithmetic in SSE.
#define GAME_API __attribute__((stdcall, force_align_arg_pointer))
#define GAME_CDECL __attribute__((cdecl, force_align_arg_pointer))
// A member function of the game's C++ classes: the object comes in ecx.
#define GAME_METHOD __attribute__((thiscall, force_align_arg_pointer))

namespace vantral {

using BOOL = int32_t;

// A handle is the address of its object.
using HANDLE = void*;

template <typename T = void>
T* PointerAt(uint32_t address) {
    return reinterpret_cast<T*>(address);
}

template <typename T>
uint32_t AddressOf(T* pointer) {
    return reinterpret_cast<uint32_t>(pointer);
}

// For a result that the caller need not ask for.
template <typename Target, typename Value>
void StoreIfAsked(Target* target, const Value& value) {
    if (target != nullptr) {
        *target = value;
    }
}

}  // namespace vantral
