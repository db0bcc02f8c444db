#include "recomp/gen/c_text.h"

namespace vantral {
namespace {

const char* FullRegisterName(Register reg) {
    const Register full = FullRegister(reg);
    if (full == Register::kNone) {
        throw Unsupported(CText("register %s", RegisterName(reg)));
    }
    return RegisterName(full);
}

std::string AddressSumText(const X86Operand& operand) {
    std::string sum = RegisterName(operand.base);
    const auto add = [&sum](const std::string& term) { sum += sum.empty() ? term : " + " + term; };
    if (operand.index != Register::kNone) {
        const char* index = RegisterName(operand.index);
        add(operand.scale == 1 ? index : CText("%s*%du", index, operand.scale));
    }
    if (operand.displacement != 0 || sum.empty()) {
        add(CText("0x%xu", operand.Address()));
    }
    return sum;
}

}  // namespace

std::string RegReadText(Register reg) {
    const char* full = FullRegisterName(reg);
    if (reg >= Register::kAh) {
        return CText("((%s >> 8) & 0xffu)", full);
    }
    if (reg >= Register::kAl) {
        return CText("(%s & 0xffu)", full);
    }
    return reg >= Register::kAx ? CText("(%s & 0xffffu)", full) : full;
}

std::string RegWriteText(Register reg, const std::string& value) {
    const char* full = FullRegisterName(reg);
    if (reg >= Register::kAh) {
        return CText("%s = (%s & 0xffff00ffu) | (((%s) & 0xffu) << 8);", full, full, value);
    }
    if (reg >= Register::kAl) {
        return CText("%s = (%s & 0xffffff00u) | ((%s) & 0xffu);", full, full, value);
    }
    if (reg >= Register::kAx) {
        return CText("%s = (%s & 0xffff0000u) | ((%s) & 0xffffu);", full, full, value);
    }
    return CText("%s = %s;", full, value);
}

std::string AddressText(const X86Operand& operand) {
    if (operand.segment == Register::kCs || operand.segment == Register::kGs) {
        throw Unsupported(CText("segment %s", RegisterName(operand.segment)));
    }
    const char* segmentBase = operand.segment == Register::kFs ? "rc_fsbase(c) + " : "";
    return CText("%s(uint32_t)(%s)", segmentBase, AddressSumText(operand));
}

std::string ReadOperandText(const X86Operand& operand) {
    switch (operand.kind) {
    case OperandKind::kRegister: return RegReadText(operand.reg);
    case OperandKind::kImmediate: return CText("0x%xu", operand.Value());
    case OperandKind::kMemory: return CText("R%d(%s)", 8 * operand.size, AddressText(operand));
    default: throw Unsupported("operand");
    }
}

std::string WriteOperandText(const X86Operand& operand, const std::string& value) {
    switch (operand.kind) {
    case OperandKind::kRegister: return RegWriteText(operand.reg, value);
    case OperandKind::kMemory: return CText("W%d(%s, %s);", 8 * operand.size, AddressText(operand), value);
    default: throw Unsupported("write operand");
    }
}

}  // namespace vantral
