#include "recomp/gen/translate.h"

namespace vantral {
namespace {

// The instructions whose C is always the same. Those that write flags write them whether live or not.
const MnemonicTable<const char*> fixedStatements = {
    {"leave", "esp = ebp; ebp = R32(esp); esp += 4;"},
    {"pushal",
     "t0 = esp; W32(esp - 4, eax); W32(esp - 8, ecx); W32(esp - 12, edx); W32(esp - 16, ebx); "
     "W32(esp - 20, t0); W32(esp - 24, ebp); W32(esp - 28, esi); W32(esp - 32, edi); esp -= 32;"},
    {"popal",
     "edi = R32(esp); esi = R32(esp + 4); ebp = R32(esp + 8); ebx = R32(esp + 16); edx = R32(esp + 20); "
     "ecx = R32(esp + 24); eax = R32(esp + 28); esp += 32;"},
    {"cdq", "edx = (uint32_t)((int32_t)eax >> 31);"},
    {"cwde", "eax = (uint32_t)(int32_t)(int16_t)eax;"},
    {"cbw", "eax = (eax & 0xffff0000u) | (((uint32_t)(uint16_t)(int16_t)(int8_t)eax) & 0xffffu);"},
    {"xlatb", "eax = (eax & 0xffffff00u) | ((R8(ebx + (eax & 0xffu))) & 0xffu);"},
    {"cld", "c->df = 0;"},
    {"std", "c->df = 1;"},
    {"clc", "cf = 0;"},
    {"stc", "cf = 1;"},
    {"cmc", "cf ^= 1;"},
    {"lahf",
     "eax = (eax & 0xffff00ffu) | "
     "((((sf << 7) | (zf << 6) | (af << 4) | (pf << 2) | 2u | cf) & 0xffu) << 8);"},
    {"sahf",
     "t0 = (eax >> 8) & 0xffu; sf = (t0 >> 7) & 1; zf = (t0 >> 6) & 1; af = (t0 >> 4) & 1; "
     "pf = (t0 >> 2) & 1; cf = t0 & 1;"},
    {"rdtsc", "SAVE; rc_rdtsc(c); LOAD;"},
    {"cpuid", "SAVE; rc_cpuid(c); LOAD;"},
};

}  // namespace

void TranslateInstruction(FunctionEmitContext& context, BodyInstruction& insn) {
    for (const auto* family : {&moveTranslators, &arithmeticTranslators, &controlTranslators,
                               &shiftTranslators, &stringTranslators}) {
        if (const Translator* translator = family->Find(insn.mnemonic)) {
            (*translator)(context, insn);
            return;
        }
    }
    if (const auto* statement = fixedStatements.Find(insn.mnemonic)) {
        insn.Emit(*statement);
    } else if (insn.mnemonic.starts_with('f')) {
        TranslateX87(context, insn);
    } else if (insn.mnemonic != "nop" && insn.mnemonic != "wait") {
        throw Unsupported("instruction");
    }
}

}  // namespace vantral
