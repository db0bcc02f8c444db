// Structured exceptions: the handler chain at fs:[0], walked as Windows walks it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/platform/windows_abi.h"

namespace vantral {

constexpr uint32_t kExceptionNoncontinuable = 0x1;
constexpr uint32_t kExceptionUnwinding = 0x2;
constexpr uint32_t kExceptionExitUnwind = 0x4;
constexpr uint32_t kExceptionNestedCall = 0x10;

struct ExceptionRecord {
    uint32_t code;
    uint32_t flags;
    ExceptionRecord* chained;
    uint32_t address;
    uint32_t parameterCount;
    uint32_t parameters[15];
};
static_assert(sizeof(ExceptionRecord) == 80);

struct FloatingSaveArea {
    uint32_t controlWord, statusWord, tagWord;
    uint32_t errorOffset, errorSelector, dataOffset, dataSelector;
    uint8_t registerArea[80];
    uint32_t cr0NpxState;
};

// Windows' CONTEXT.
struct CpuContext {
    uint32_t contextFlags;
    uint32_t debugRegisters[6];
    FloatingSaveArea floatSave;
    uint32_t segGs, segFs, segEs, segDs;
    uint32_t edi, esi, ebx, edx, ecx, eax;
    uint32_t ebp, eip, segCs, eflags, esp, segSs;
    uint8_t extendedRegisters[512];
};
static_assert(offsetof(CpuContext, edi) == 0x9C && offsetof(CpuContext, esp) == 0xC4);
static_assert(sizeof(CpuContext) == 716);

struct ExceptionPointers {
    ExceptionRecord* record;
    CpuContext* context;
};

// A link of the chain, on the game's stack.
struct ExceptionFrame {
    ExceptionFrame* next;
    void* handler;
};

constexpr uint32_t kEndOfExceptionChain = 0xFFFFFFFF;

// What a handler answers.
enum class ExceptionDisposition : int32_t { kContinueExecution, kContinueSearch, kNestedException };

// What a filter answers.
constexpr int32_t kFilterContinueExecution = -1;
constexpr int32_t kFilterExecuteHandler = 1;

// RaiseException and RtlUnwind, for a call that returns to `caller`. They run on the caller's stack.
void SehRaise(uint32_t code, uint32_t flags, uint32_t count, const uint32_t* arguments, uint32_t caller);
uint32_t SehUnwind(ExceptionFrame* targetFrame, void* targetAddress, ExceptionRecord* record,
                   uint32_t returnValue, uint32_t caller);

// Gives the previous filter.
void* SehSetUnhandledFilter(void* filter);

// Where a faulting thread goes on: offers the exception to the chain, then to the filter, and resumes
// from the context or ends the process.
[[noreturn]] void GAME_CDECL SehDispatchEntry(ExceptionRecord* record, CpuContext* context);

}  // namespace vantral
