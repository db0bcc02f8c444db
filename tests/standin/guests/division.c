// Makes the division that its argument names, which the processor would refuse.
#include "tests/standin/lib/guest.h"

// The dividend is high:low, 64 bits wide. A quotient that does not fit in 32 bits faults just as a
// zero divisor does: 7 * 2^32 / 7 is 2^32, one too many. The signed cases give 2^31, -2^31 - 1 and
// 2^63, all outside -2^31 to 2^31 - 1.
static const struct {
    const char* name;
    bool isSigned;
    uint32_t high, low, divisor;
} kDivisions[] = {
    {"by-zero", false, 0, 1, 0},
    {"too-large", false, 7, 0, 7},
    {"signed-by-zero", true, 0, 1, 0},
    {"signed-too-large", true, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFF},
    {"signed-too-small", true, 0xFFFFFFFF, 0x7FFFFFFF, 1},
    {"smallest-by-minus-one", true, 0x80000000, 0, 0xFFFFFFFF},
};

int GuestMain(void) {
    for (size_t index = 0; index < COUNT_OF(kDivisions); ++index) {
        uint32_t high = kDivisions[index].high;
        uint32_t low = kDivisions[index].low;
        if (!HasArgument(kDivisions[index].name)) {
            continue;
        }
        if (kDivisions[index].isSigned) {
            __asm__ volatile("idivl %2" : "+a"(low), "+d"(high) : "m"(kDivisions[index].divisor));
        } else {
            __asm__ volatile("divl %2" : "+a"(low), "+d"(high) : "m"(kDivisions[index].divisor));
        }
    }
    return 0;
}
