// Turns one instruction into C statements. They use the locals that the function emitter declares, and mark
// with SAVE and LOAD where the registers must be in the RcCpu record or come back from it.
#pragma once

#include <string_view>

#include "recomp/gen/emit_context.h"
#include "recomp/gen/mnemonic_table.h"

namespace vantral {

// Appends to the instruction's output, or throws Unsupported.
void TranslateInstruction(FunctionEmitContext& context, BodyInstruction& insn);

// Whether the instruction can be part of a run of x87 instructions on C locals.
bool IsPlainX87(std::string_view mnemonic);

// The families of instructions, one file each.
using Translator = void (*)(FunctionEmitContext& context, BodyInstruction& insn);
extern const MnemonicTable<Translator> moveTranslators;
extern const MnemonicTable<Translator> arithmeticTranslators;
extern const MnemonicTable<Translator> shiftTranslators;
extern const MnemonicTable<Translator> stringTranslators;
extern const MnemonicTable<Translator> controlTranslators;
void TranslateX87(FunctionEmitContext& context, BodyInstruction& insn);

}  // namespace vantral
