// The six arithmetic flags. Each is a C local that is computed only where something later reads it.
// In all flag texts t0 and t1 are the sources and t2 the result, each masked to the operation's width.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "recomp/gen/c_text.h"

namespace vantral {

using FlagSet = unsigned;
constexpr FlagSet kCf = 0x01;
constexpr FlagSet kPf = 0x02;
constexpr FlagSet kAf = 0x04;
constexpr FlagSet kZf = 0x08;
constexpr FlagSet kSf = 0x10;
constexpr FlagSet kOf = 0x20;
constexpr FlagSet kAllFlags = 0x3F;

constexpr std::array<const char*, 6> kFlagNames = {"cf", "pf", "af", "zf", "sf", "of"};

// An expression for each flag that an instruction writes.
struct FlagValues {
    std::string cf{};
    std::string pf{};
    std::string af{};
    std::string zf{};
    std::string sf{};
    std::string of{};
};

// Assigns the flags that are both live and given.
std::string FlagAssignText(FlagSet live, const FlagValues& values);
std::string ZeroFlagsText(FlagSet live);

// pf, zf and sf of t2, together with the other three as given.
FlagValues ResultFlags(Width width, std::string cf, std::string af, std::string of);

// With a carry in, t3c holds cf from before the operation.
FlagValues ArithmeticFlags(Width width, bool isAdd, bool carryIn);

struct Condition {
    std::string_view suffix;
    FlagSet flags;
    const char* expression;
    // The same from the operands of a cmp or test that is fused with its branch; null if there is no such
    // form.
    const char* afterCmp = nullptr;
    const char* afterTest = nullptr;
};

// The condition of a jcc or setcc; null for any other mnemonic.
const Condition* FindCondition(std::string_view mnemonic);

// A cmp or test that computes no flags, because the branch after it tests its operands directly.
struct PendingCompare {
    bool isTest;
    Width width;
    std::string left;
    std::string right;
};

std::string ConditionText(const Condition& condition, const PendingCompare& compare);

}  // namespace vantral
