#include <algorithm>

#include "common/byte_reader.h"
#include "recomp/x86/encodings.h"
#include "recomp/x86/instruction.h"
#include "recomp/x86/opcodes.h"

namespace vantral {
namespace {

constexpr size_t kMaxLength = 16;

// The segment overrides, in the order of the registers from es on.
constexpr std::array<uint8_t, 6> kSegmentPrefixes = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65};
constexpr uint8_t kOperandSizePrefix = 0x66;
constexpr uint8_t kTwoByteEscape = 0x0F;
constexpr uint8_t kFirstX87Opcode = 0xD8;
constexpr uint8_t kLastX87Opcode = 0xDF;

// The three fields of a ModRM byte. A SIB byte and many opcodes are cut up in the same way.
constexpr int TopBits(unsigned byte) { return static_cast<int>((byte >> 6) & 3); }
constexpr int MiddleBits(unsigned byte) { return static_cast<int>((byte >> 3) & 7); }
constexpr int LowBits(unsigned byte) { return static_cast<int>(byte & 7); }

constexpr int kModNoDisplacement = 0;
constexpr int kModByteDisplacement = 1;
constexpr int kModRegister = 3;
constexpr int kRmSib = 4;
constexpr int kSibNoIndex = 4;
constexpr int kBaseAbsolute = 5;

bool NeedsModRm(OperandForm form) { return form >= OperandForm::kEb && form <= OperandForm::kM864; }

X86Operand RegisterOperand(Register reg, uint8_t size) {
    return {.kind = OperandKind::kRegister, .size = size, .reg = reg};
}

X86Operand GeneralRegister(int number, uint8_t size) {
    const Register first = size == 4 ? Register::kEax : (size == 2 ? Register::kAx : Register::kAl);
    return RegisterOperand(NthRegister(first, number), size);
}

X86Operand Immediate(int64_t value, uint8_t size) {
    return {.kind = OperandKind::kImmediate, .size = size, .immediate = value};
}

// The lock and address-size prefixes are in no row of the opcode map, and are refused for that.
class Decoder {
public:
    Decoder(ByteSpan bytes, uint32_t address) : reader_(bytes.first(std::min(bytes.size(), kMaxLength))) {
        insn_.address = address;
    }

    std::optional<X86Instruction> Decode() {
        ReadPrefixes();
        ReadOpcode();
        const Encoding* encoding = FindEncoding();
        if (encoding == nullptr || !AcceptPrefixes(*encoding)) {
            return std::nullopt;
        }
        if (std::any_of(encoding->operands.begin(), encoding->operands.end(), NeedsModRm)) {
            ReadModRm();
        }
        for (const OperandForm form : encoding->operands) {
            const X86Operand operand = ReadOperand(form);
            if (operand.kind != OperandKind::kNone) {
                insn_.operands[insn_.count++] = operand;
            }
        }
        insn_.length = static_cast<uint8_t>(reader_.Position());
        return reader_.Ok() && valid_ ? std::optional(insn_) : std::nullopt;
    }

private:
    uint8_t Peek() const { return ByteReader(reader_).U8(); }

    void ReadPrefixes() {
        for (;; reader_.Skip(1)) {
            const uint8_t byte = Peek();
            const auto* segment = std::find(kSegmentPrefixes.begin(), kSegmentPrefixes.end(), byte);
            if (segment != kSegmentPrefixes.end()) {
                memory_.segment =
                    NthRegister(Register::kEs, static_cast<int>(segment - kSegmentPrefixes.begin()));
            } else if (byte == kOperandSizePrefix) {
                size_ = 2;
            } else if (RepPrefix{byte} == RepPrefix::kRepe || RepPrefix{byte} == RepPrefix::kRepne) {
                insn_.rep = RepPrefix{byte};
            } else {
                return;
            }
        }
    }

    void ReadOpcode() {
        opcode_ = reader_.U8();
        const bool x87 = opcode_ >= kFirstX87Opcode && opcode_ <= kLastX87Opcode;
        valid_ = !x87 || size_ == 4;
        if (opcode_ == kTwoByteEscape || (x87 && TopBits(Peek()) == kModRegister)) {
            opcode_ = (opcode_ << 8) | reader_.U8();
        }
    }

    size_t MnemonicIndex(const Encoding& encoding) const {
        switch (encoding.choice) {
        case MnemonicChoice::kByReg: return MiddleBits(Peek());
        case MnemonicChoice::kByLowBits: return opcode_ & encoding.freeBits;
        case MnemonicChoice::kByMiddleBits: return MiddleBits(opcode_);
        case MnemonicChoice::kBySize: return size_ == 2 ? 1 : 0;
        default: return 0;
        }
    }

    const Encoding* FindEncoding() {
        for (const Encoding* encoding : EncodingsEndingIn(static_cast<uint8_t>(opcode_))) {
            insn_.mnemonic = encoding->mnemonics[MnemonicIndex(*encoding)];
            if ((opcode_ & ~unsigned{encoding->freeBits}) == encoding->opcode && !insn_.mnemonic.empty()) {
                return encoding;
            }
        }
        return nullptr;
    }

    bool AcceptPrefixes(const Encoding& encoding) {
        if (opcode_ == opcode::kRet && insn_.rep == RepPrefix::kRepe) {
            insn_.rep = RepPrefix::kNone;
        }
        return (insn_.rep == RepPrefix::kNone || encoding.prefixes == PrefixRule::kRepeatable) &&
               (size_ == 4 || encoding.prefixes != PrefixRule::kNo16Bit);
    }

    void ReadModRm() {
        modRm_ = reader_.U8();
        const int mod = TopBits(modRm_);
        if (mod == kModRegister) {
            return;
        }
        int base = LowBits(modRm_);
        if (base == kRmSib) {
            const uint8_t sib = reader_.U8();
            base = LowBits(sib);
            if (MiddleBits(sib) != kSibNoIndex) {
                memory_.index = NthRegister(Register::kEax, MiddleBits(sib));
                memory_.scale = static_cast<uint8_t>(1 << TopBits(sib));
            }
        }
        if (mod == kModNoDisplacement && base == kBaseAbsolute) {
            memory_.displacement = reader_.I32();
            return;
        }
        memory_.base = NthRegister(Register::kEax, base);
        if (mod != kModNoDisplacement) {
            memory_.displacement = ReadSigned(mod == kModByteDisplacement ? 1 : 4);
        }
    }

    int32_t ReadSigned(int size) {
        return size == 4 ? reader_.I32() : (size == 2 ? reader_.Read<int16_t>() : reader_.Read<int8_t>());
    }

    bool NamesRegister() const { return TopBits(modRm_) == kModRegister; }

    X86Operand Memory(uint8_t size) {
        valid_ = valid_ && !NamesRegister();
        memory_.size = size;
        return memory_;
    }

    X86Operand RegisterOrMemory(uint8_t size) {
        return NamesRegister() ? GeneralRegister(LowBits(modRm_), size) : Memory(size);
    }

    X86Operand AbsoluteMemory(uint8_t size) {
        memory_.displacement = reader_.I32();
        return Memory(size);
    }

    X86Operand BranchTarget(int size) {
        const auto distance = static_cast<uint32_t>(ReadSigned(size));
        return Immediate(insn_.address + static_cast<uint32_t>(reader_.Position()) + distance, 4);
    }

    X86Operand Skip(int count) {
        reader_.Skip(count);
        return {};
    }

    X86Operand ReadOperand(OperandForm form) {
        using enum OperandForm;
        switch (form) {
        case kNoOperand: break;
        case kEb: return RegisterOrMemory(1);
        case kEw: return RegisterOrMemory(2);
        case kEd: return RegisterOrMemory(4);
        case kEv: return RegisterOrMemory(size_);
        case kEvw: return RegisterOrMemory(NamesRegister() ? size_ : 2);
        case kGb: return GeneralRegister(MiddleBits(modRm_), 1);
        case kGv: return GeneralRegister(MiddleBits(modRm_), size_);
        case kSw: return RegisterOperand(NthRegister(Register::kEs, MiddleBits(modRm_)), 2);
        case kMv: return Memory(size_);
        case kM16: return Memory(2);
        case kM32: return Memory(4);
        case kM48: return Memory(6);
        case kM64: return Memory(8);
        case kM80: return Memory(10);
        case kM224: return Memory(28);
        case kM864: return Memory(108);
        case kZb: return GeneralRegister(LowBits(opcode_), 1);
        case kZv: return GeneralRegister(LowBits(opcode_), size_);
        case kSti: return RegisterOperand(NthRegister(Register::kSt0, LowBits(opcode_)), 10);
        case kZs: return RegisterOperand(NthRegister(Register::kEs, MiddleBits(opcode_)), 2);
        case kAl: return GeneralRegister(0, 1);
        case kAx: return GeneralRegister(0, 2);
        case kEax: return GeneralRegister(0, size_);
        case kCl: return RegisterOperand(Register::kCl, 1);
        case kSt0: return RegisterOperand(Register::kSt0, 10);
        case kOne: return Immediate(1, 1);
        case kOb: return AbsoluteMemory(1);
        case kOv: return AbsoluteMemory(size_);
        case kIb: return Immediate(reader_.U8(), 1);
        case kIw: return Immediate(reader_.U16(), 2);
        case kIv: return Immediate(size_ == 2 ? reader_.U16() : reader_.U32(), size_);
        case kSb: return Immediate(ReadSigned(1), 1);
        case kSv: return Immediate(ReadSigned(size_), size_);
        case kSbv: return Immediate(ReadSigned(1), size_);
        case kJb: return BranchTarget(1);
        case kJd: return BranchTarget(4);
        case kSkip1: return Skip(1);
        case kSkip3: return Skip(3);
        case kSkip6: return Skip(6);
        }
        return {};
    }

    ByteReader reader_;
    X86Instruction insn_;
    X86Operand memory_{.kind = OperandKind::kMemory};
    unsigned opcode_ = 0;
    uint8_t modRm_ = 0;
    uint8_t size_ = 4;
    bool valid_ = true;
};

}  // namespace

std::optional<X86Instruction> DecodeInstruction(std::span<const uint8_t> bytes, uint32_t address) {
    return Decoder(bytes, address).Decode();
}

}  // namespace vantral
