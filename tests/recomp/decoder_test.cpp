#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/byte_reader.h"
#include "common/text.h"
#include "recomp/x86/instruction.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace vantral {
namespace {

// Displacements and immediates of both signs.
const Bytes kTails[] = {{0x65, 0x12, 0x23, 0x34, 0x45, 0x56, 0x67, 0x78, 0x19},
                        {0x9D, 0xF2, 0xE3, 0xD4, 0xC5, 0xB6, 0xA7, 0x98, 0x89}};

Bytes operator+(Bytes first, const Bytes& second) {
    std::copy(second.begin(), second.end(), std::back_inserter(first));
    return first;
}

std::optional<X86Instruction> Decode(const Bytes& bytes) { return DecodeInstruction(bytes, 0); }

// Every opcode with every byte after it, under each kind of prefix, and every SIB byte.
std::set<Bytes> AcceptedEncodings() {
    std::set<Bytes> accepted;
    const auto offer = [&accepted](const Bytes& start) {
        for (const Bytes& tail : kTails) {
            Bytes bytes = start + tail;
            if (const auto insn = Decode(bytes)) {
                bytes.resize(insn->length);
                accepted.insert(bytes);
            }
        }
    };
    const std::string_view prefixes = "\x26\x2E\x36\x3E\x64\x65\x66\xF2\xF3";
    for (unsigned pair = 0; pair <= 0xFFFF; ++pair) {
        const Bytes bytes = {static_cast<uint8_t>(pair >> 8), static_cast<uint8_t>(pair)};
        for (const Bytes& prefix : {Bytes{}, Bytes{0x66}, Bytes{0x64}, Bytes{0xF3}}) {
            offer(prefix + Bytes{0x0F} + bytes);
            if (!Contains(prefixes, AsText(bytes).substr(0, 1))) {
                offer(prefix + bytes);
            }
        }
        if (bytes[0] == 0x04 || bytes[0] == 0x4C || bytes[0] == 0xBC) {
            offer(Bytes{0x8B} + bytes);
        }
    }
    for (const uint8_t prefix : AsBytes(prefixes)) {
        offer({prefix, 0xA1});
        offer({prefix, 0xAE});
    }
    return accepted;
}

std::string MemoryText(const X86Instruction& insn, const X86Operand& operand) {
    static const std::map<int, std::string> sizes = {{1, "BYTE"},  {2, "WORD"},  {4, "DWORD"},
                                                     {6, "FWORD"}, {8, "QWORD"}, {10, "TBYTE"}};
    std::string text;
    if (sizes.contains(operand.size) && insn.mnemonic != "lea") {
        text = sizes.at(operand.size) + " PTR ";
    }
    if (operand.segment != Register::kNone) {
        text += FormatToString("%s:", RegisterName(operand.segment));
    }
    if (operand.IsFixedAddress()) {
        return text +
               FormatToString("%s0x%x", operand.segment == Register::kNone ? "ds:" : "", operand.Address());
    }
    text += FormatToString("[%s", RegisterName(operand.base));
    if (operand.index != Register::kNone) {
        text += FormatToString("%s%s*%d", text.ends_with('[') ? "" : "+", RegisterName(operand.index),
                               operand.scale);
    }
    if (operand.displacement != 0) {
        text +=
            FormatToString("%c0x%x", operand.displacement < 0 ? '-' : '+', std::abs(operand.displacement));
    }
    return text + "]";
}

// As objdump writes it, without prefixes that have no effect.
std::string IntelText(const X86Instruction& insn) {
    std::string text =
        insn.rep == RepPrefix::kNone ? "" : (insn.rep == RepPrefix::kRepe ? "repz " : "repnz ");
    text += insn.mnemonic;
    const char* separator = " ";
    for (const X86Operand& operand : insn.Operands()) {
        text += std::exchange(separator, ",");
        if (operand.IsMemory()) {
            text += MemoryText(insn, operand);
        } else {
            text +=
                operand.IsRegister() ? RegisterName(operand.reg) : FormatToString("0x%x", operand.Value());
        }
    }
    return text;
}

// The same instructions in the decoder's words.
std::string Respelled(std::string_view disassembly) {
    static const std::set<std::string_view> idlePrefixes = {"data16", "es", "cs", "ss", "ds", "fs", "gs"};
    static const std::map<std::string_view, std::string_view> aliases = {
        {"pusha", "pushal"}, {"popa", "popal"},  {"pushf", "pushfd"}, {"popf", "popfd"},
        {"pushfw", "pushf"}, {"popfw", "popf"},  {"pushw", "push"},   {"popw", "pop"},
        {"retw", "ret"},     {"retfw", "retf"},  {"leavew", "leave"}, {"enterw", "enter"},
        {"iret", "iretd"},   {"iretw", "iretd"}, {"fwait", "wait"},   {"xlat", "xlatb"},
        {"rep", "repz"},
    };
    std::string text;
    for (const std::string_view word : Split(disassembly, " ")) {
        if (!text.empty() || !idlePrefixes.contains(word)) {
            text.append(text.empty() ? "" : " ").append(aliases.contains(word) ? aliases.at(word) : word);
        }
    }
    for (const char* scale : {"1", "2", "4", "8"}) {
        text = ReplaceAll(text, std::string("+eiz*") + scale, "");
    }
    text = ReplaceAll(text + ",", " st,", " st(0),");
    text = ReplaceAll(ReplaceAll(text, ",st,", ",st(0),"), ",1,", ",0x1,");
    return text.substr(0, text.size() - 1);
}

bool Agree(const Bytes& bytes, const X86Instruction& insn, const std::string& theirs) {
    std::string ours = IntelText(insn);
    const std::string_view name = insn.mnemonic;
    if (insn.count == 0) {
        // Implied operands are not recorded; the size of a string instruction is in its mnemonic.
        for (const auto& [letter, size] : {std::pair{'b', "BYTE"}, {'w', " WORD"}, {'d', "DWORD"}}) {
            if (name.ends_with(letter) && theirs.starts_with(ours.substr(0, ours.size() - 1) + " ")) {
                return Contains(ReplaceAll(theirs, ",", " "), size);
            }
        }
        const bool far = name == "lcall" || name == "ljmp";
        return theirs == ours || theirs.starts_with(ours.substr(far ? 1 : 0) + " ") ||
               (name == "nop" && theirs == "xchg ax,ax") || (name == "ret" && theirs == "repz ret");
    }
    if (Contains(theirs, "[eiz")) {
        return insn.operands[0].IsFixedAddress() || insn.operands[1].IsFixedAddress();
    }
    if (bytes[0] == 0x66 && (name == "call" || name == "jmp" || name == "les" || name == "lds")) {
        return theirs.starts_with(name);  // These keep their 32-bit operand.
    }
    if (name == "sal") {
        ours = ReplaceAll(ours, "sal", "shl");
    }
    const size_t blank = ours.find(' ');
    const std::string spellings[] = {
        ours,
        ours + ",st(0)",
        std::string(ours).insert(blank + 1, "st(0),"),
        ReplaceAll(ours, "fxch st(0),", "fxch "),
        name == "mov"
            ? ReplaceAll(ReplaceAll(ReplaceAll(ours, "DWORD PTR ", ""), "WORD PTR ", ""), "BYTE PTR ", "")
            : "",
    };
    return std::find(std::begin(spellings), std::end(spellings), theirs) != std::end(spellings);
}

TEST(Decoder, AgreesWithObjdumpOnAllThatItAccepts) {
    // Each is followed by an int3, since objdump joins a wait with the x87 instruction after it.
    std::map<uint32_t, Bytes> encodings;
    std::string code;
    for (const Bytes& bytes : AcceptedEncodings()) {
        encodings[static_cast<uint32_t>(code.size())] = bytes;
        code.append(AsText(bytes)).append("\xCC");
    }
    const ScratchFolder folder;
    Spill(folder / "code", code);
    const std::string listing = RunProcess({"i686-w64-mingw32-objdump", "-D", "-b", "binary", "-m", "i386",
                                            "-M", "intel", "--no-show-raw-insn", folder / "code"})
                                    .output;
    std::map<uint32_t, std::string_view> lines;
    for (const std::string_view line : Split(listing, "\n")) {
        if (const size_t colon = line.find(":\t"); colon != std::string_view::npos) {
            lines[std::stoul(std::string(line.substr(0, colon)), nullptr, 16)] = line.substr(colon + 2);
        }
    }

    std::set<std::string_view> mnemonics;
    int disagreements = 0;
    for (const auto& [address, bytes] : encodings) {
        const X86Instruction insn = DecodeInstruction(bytes, address).value();
        mnemonics.insert(insn.mnemonic);
        ASSERT_EQ(lines[insn.End()], "int3") << IntelText(insn) << " has another length: " << lines[address];
        if (!Agree(bytes, insn, Respelled(lines[address]))) {
            ADD_FAILURE() << IntelText(insn) << " is " << lines[address];
            ASSERT_LT(++disagreements, 40);
        }
        ASSERT_FALSE(DecodeInstruction(std::span(bytes).first(bytes.size() - 1), address)) << IntelText(insn);
    }
    EXPECT_EQ(mnemonics.size(), 209U);
}

TEST(Decoder, KnowsExactlyTheOpcodesOfItsInstructionSet) {
    const auto known = [](const Bytes& opcode) {
        return Decode(opcode + Bytes{0x00} + kTails[0]).has_value();
    };
    const std::set<int> refused = {0x0F, 0x62, 0x63, 0x67, 0x6C, 0x6D, 0x6E,
                                   0x6F, 0x82, 0xD6, 0xF0, 0xF1, 0xF2, 0xF3};
    const std::set<int> twoByte = {0x0B, 0x31, 0xA2, 0xA4, 0xA5, 0xAC, 0xAD, 0xAF, 0xB6, 0xB7, 0xBE, 0xBF};
    for (int opcode = 0; opcode < 256; ++opcode) {
        const auto byte = static_cast<uint8_t>(opcode);
        EXPECT_EQ(known({byte}), !refused.contains(opcode)) << opcode;
        EXPECT_EQ(known({0x0F, byte}), twoByte.contains(opcode) || (opcode >= 0x80 && opcode <= 0x9F))
            << opcode;
    }

    // A bit for each value of the reg field that is accepted, with a memory operand.
    const std::map<uint8_t, int> groups = {{0x8C, 0x3F}, {0x8E, 0x3D}, {0x8F, 0x01}, {0xC6, 0x01},
                                           {0xC7, 0x01}, {0xF6, 0xFF}, {0xFE, 0x03}, {0xFF, 0x57},
                                           {0xD9, 0xFD}, {0xDB, 0xAF}, {0xDD, 0xDF}, {0xDF, 0xFF}};
    for (const auto& [opcode, accepted] : groups) {
        for (int reg = 0; reg < 8; ++reg) {
            EXPECT_EQ(known({opcode, static_cast<uint8_t>(reg << 3)}), (accepted >> reg & 1) != 0)
                << +opcode << reg;
        }
    }
}

TEST(Decoder, RefusesWhatACompilerOfItsTimeDoesNotEmit) {
    const Bytes refused[] = {
        {0xF0, 0x01, 0x00}, {0x66, 0x67, 0x90}, {0xF3, 0x90},       {0xF2, 0xC3}, {0x8D, 0xC0},
        {0xC4, 0xC0},       {0xC5, 0xC0},       {0x66, 0xE8},       {0x66, 0xE9}, {0x66, 0xE2},
        {0x66, 0x0F, 0x84}, {0x66, 0xD9, 0xE8}, {0x66, 0xD8, 0x00}, {0xDA, 0xC1}, {0xDB, 0xF1},
        {0xDF, 0xE9},       {0xDF, 0xC0},       {0xDC, 0xD1},       {0xDD, 0xC9}, {0xDE, 0xD1},
        {0xD9, 0xD9},       {0xD9, 0xEF},
    };
    for (const Bytes& bytes : refused) {
        EXPECT_FALSE(Decode(bytes + kTails[0])) << testing::PrintToString(bytes);
    }
    EXPECT_EQ(Decode(Bytes(15, 0x66) + Bytes{0x90}).value().length, 16);
    EXPECT_FALSE(Decode(Bytes(15, 0x66) + Bytes{0x8B, 0xC0}));
    EXPECT_FALSE(Decode({}));
}

}  // namespace
}  // namespace vantral
