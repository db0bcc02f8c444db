#include "recomp/gen/flags.h"

#include <algorithm>
#include <utility>

namespace vantral {
namespace {

// In the fused forms A and R stand for the operands, X for their bitwise and, S for a cast that extends the
// sign, and B for the number of the top bit.
// clang-format off
constexpr Condition conditionTable[] = {
    {"o",  kOf,             "of"},
    {"no", kOf,             "!of"},
    {"b",  kCf,             "cf",            "(A < R)",                   "0"},
    {"ae", kCf,             "!cf",           "(A >= R)",                  "1"},
    {"e",  kZf,             "zf",            "(A == R)",                  "(X == 0)"},
    {"ne", kZf,             "!zf",           "(A != R)",                  "(X != 0)"},
    {"be", kCf | kZf,       "(cf|zf)",       "(A <= R)",                  "(X == 0)"},
    {"a",  kCf | kZf,       "!(cf|zf)",      "(A > R)",                   "(X != 0)"},
    {"s",  kSf,             "sf",            "((((A) - (R)) >> B) & 1)",  "((X >> B) & 1)"},
    {"ns", kSf,             "!sf",           "!((((A) - (R)) >> B) & 1)", "!((X >> B) & 1)"},
    {"p",  kPf,             "pf"},
    {"np", kPf,             "!pf"},
    {"l",  kSf | kOf,       "(sf!=of)",      "(S(A) < S(R))",             "((X >> B) & 1)"},
    {"ge", kSf | kOf,       "(sf==of)",      "(S(A) >= S(R))",            "!((X >> B) & 1)"},
    {"le", kZf | kSf | kOf, "(zf||sf!=of)",  "(S(A) <= S(R))",            "(X == 0 || ((X >> B) & 1))"},
    {"g",  kZf | kSf | kOf, "(!zf&&sf==of)", "(S(A) > S(R))",             "(X != 0 && !((X >> B) & 1))"},
};
// clang-format on

std::string SignCastText(Width width) {
    return width.bytes == 4 ? "(int32_t)" : CText("(int32_t)(%s)", width.SignedType());
}

}  // namespace

std::string FlagAssignText(FlagSet live, const FlagValues& values) {
    const std::array inOrder = {&values.cf, &values.pf, &values.af, &values.zf, &values.sf, &values.of};
    std::string text;
    for (size_t flag = 0; flag < inOrder.size(); ++flag) {
        if ((live & (1U << flag)) != 0 && !inOrder[flag]->empty()) {
            text += CText("%s%s = %s;", text.empty() ? "" : " ", kFlagNames[flag], *inOrder[flag]);
        }
    }
    return text;
}

std::string ZeroFlagsText(FlagSet live) { return FlagAssignText(live, {"0", "0", "0", "0", "0", "0"}); }

FlagValues ResultFlags(Width width, std::string cf, std::string af, std::string of) {
    return {.cf = std::move(cf),
            .pf = "rc_parity(t2)",
            .af = std::move(af),
            .zf = "(t2 == 0)",
            .sf = CText("((t2 >> %d) & 1)", width.TopBit()),
            .of = std::move(of)};
}

FlagValues ArithmeticFlags(Width width, bool isAdd, bool carryIn) {
    const char* carry = isAdd ? "(t2 < t0)" : "(t0 < t1)";
    const char* unchanged = isAdd ? "t2 == t0" : "t0 == t1";
    const char* signsDiffer = isAdd ? "(t0 ^ t2) & (t1 ^ t2)" : "(t0 ^ t1) & (t0 ^ t2)";
    return ResultFlags(width, carryIn ? CText("(%s || (t3c && %s))", carry, unchanged) : carry,
                       "(((t0 ^ t1 ^ t2) >> 4) & 1)",
                       CText("(((%s) >> %d) & 1)", signsDiffer, width.TopBit()));
}

const Condition* FindCondition(std::string_view mnemonic) {
    if (!mnemonic.starts_with('j') && !mnemonic.starts_with("set")) {
        return nullptr;
    }
    const std::string_view suffix = mnemonic.substr(mnemonic.starts_with('j') ? 1 : 3);
    const auto* row =
        std::find_if(std::begin(conditionTable), std::end(conditionTable),
                     [suffix](const Condition& condition) { return condition.suffix == suffix; });
    return row != std::end(conditionTable) ? row : nullptr;
}

std::string ConditionText(const Condition& condition, const PendingCompare& compare) {
    const char* form = compare.isTest ? condition.afterTest : condition.afterCmp;
    if (form == nullptr) {
        throw Unsupported("fused condition");
    }
    std::string text;
    for (const char letter : std::string_view(form)) {
        switch (letter) {
        case 'A': text += compare.left; break;
        case 'R': text += compare.right; break;
        case 'X': text += CText("(%s & %s)", compare.left, compare.right); break;
        case 'S': text += SignCastText(compare.width); break;
        case 'B': text += std::to_string(compare.width.TopBit()); break;
        default: text += letter;
        }
    }
    return text;
}

}  // namespace vantral
