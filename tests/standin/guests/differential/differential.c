// Runs each case both recompiled and directly, from the same states, and compares the states they leave.
#include "tests/standin/guests/differential/machine.h"
#include "tests/standin/lib/guest.h"

enum {
    kEdgeCount = 14,
    kEdgeTrials = kEdgeCount * kEdgeCount,
    kTrials = kEdgeTrials + 150,
    kWords = sizeof(Machine) / 4,
    kArithmeticFlagsAndId = 0x2008D5,
    kExceptionsMasked = 0x7F,
};

static const uint32_t kIntegerEdges[kEdgeCount] = {
    0, 1, 0x0F, 0x10, 0x21, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
};

static const Extended kExtendedEdges[kEdgeCount] = {
    {0, 0, 0},                         // 0
    {0, 0, 0x8000},                    // -0
    {0, 0x80000000, 0x3FFF},           // 1
    {0, 0xA0000000, 0xC000},           // -2.5
    {0xAAAAAAAB, 0xAAAAAAAA, 0x3FFD},  // a third, in all 64 bits
    {0, 0xFFFF0000, 0x400D},           // 32767.5
    {0, 0x80000000, 0xC01E},           // -2^31
    {0, 0x80000000, 0x403E},           // 2^63
    {0xFFFFFFFF, 0xFFFFFFFF, 0x7FFE},  // the largest
    {1, 0, 0},                         // a denormal
    {0, 0x80000000, 0x7FFF},           // infinity
    {0, 0x80000000, 0xFFFF},           // -infinity
    {0, 0xC0001234, 0x7FFF},           // a quiet NaN
    {1, 0x80000000, 0xFFFF},           // a signalling NaN
};

// The same kinds of number as singles, and as the upper halves of doubles.
static const uint32_t kSingleEdges[kEdgeCount] = {
    0,          0x80000000, 0x3F800000, 0xC0200000, 0x3EAAAAAB, 0x46FFFF00, 0xCF000000,
    0x5F000000, 0x7F7FFFFF, 1,          0x7F800000, 0xFF800000, 0x7FC01234, 0xFFC00000,
};
static const uint32_t kDoubleEdges[kEdgeCount] = {
    0,          0x80000000, 0x3FF00000, 0xC0040000, 0x3FD55555, 0x40DFFFE0, 0xC1E00000,
    0x43E00000, 0x7FEFFFFF, 1,          0x7FF00000, 0xFFF00000, 0x7FF81234, 0xFFF80000,
};

static const uint32_t kPrecisions[] = {0x000, 0x200, 0x300};

typedef union {
    Machine state;
    uint32_t words[kWords];
} Snapshot;

Snapshot machine;
static Snapshot inputs[kTrials];

static uint32_t Random(void) {
    static uint32_t seed = 1998;
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
}

static Extended RandomExtended(uint32_t lowestExponent, uint32_t exponents) {
    return (Extended){Random(), Random() | 0x80000000,
                      (Random() & 0x8000) | (lowestExponent + Random() % exponents)};
}

static void MakeRandomInput(Snapshot* input) {
    for (int word = 0; word < kWords; ++word) {
        input->words[word] = Random();
    }
    Machine* state = &input->state;
    state->flags &= kArithmeticFlagsAndId;
    state->control = kExceptionsMasked | kPrecisions[Random() % 3] | (Random() % 4 << 10);
    for (int index = 0; index < X87_INPUTS; ++index) {
        state->x87[index] = RandomExtended(0x3FF0, 40);
    }
    state->small = RandomExtended(0x3FF8, 7);
    state->single = (state->single & 0x87FFFFFF) | 0x40000000;
    state->doubleHigh = (state->doubleHigh & 0x80FFFFFF) | 0x40000000;
}

// The cases take their first operands from one group of places and their second from the other.
static void SetEdges(Machine* state, int first, int second) {
    state->eax = state->edx = state->esi = state->memory[0] = kIntegerEdges[first];
    state->ecx = state->ebx = state->edi = kIntegerEdges[second];
    for (int word = 1; word < MEMORY_WORDS - 2; ++word) {
        state->memory[word] = kIntegerEdges[second];
    }
    state->x87[0] = kExtendedEdges[first];
    state->x87[1] = kExtendedEdges[second];
    state->single = kSingleEdges[second];
    state->doubleHigh = kDoubleEdges[second];
    state->doubleLow = 0;
}

// Run directly, so that it sees the processor's own x87 stack, on which recompiled code must leave nothing.
// The emulator lets that stack overflow unnoticed, and a real processor does not.
__attribute__((section(".rdata$direct"), noipa)) static uint32_t ProcessorTagWord(void) {
    uint16_t environment[14];
    __asm__ volatile("fnstenv %0" : "=m"(environment));
    return environment[4];
}

static void Run(const Case* test, void (*code)(void), const Snapshot* input) {
    machine = *input;
    code();
    machine.state.flags &= test->flagMask;
    machine.state.status &= test->statusMask;
    machine.state.status |= ProcessorTagWord() << 16;
}

static bool Agrees(const Case* test, int trial) {
    Run(test, test->direct, &inputs[trial]);
    const Snapshot direct = machine;
    Run(test, test->recompiled, &inputs[trial]);
    for (int word = 0; word < kWords; ++word) {
        if (machine.words[word] != direct.words[word]) {
            Report("differs: %s | trial %d, offset %d: %08x recompiled, %08x direct", test->text, trial,
                   4 * word, machine.words[word], direct.words[word]);
            return false;
        }
    }
    return true;
}

int GuestMain(void) {
    for (int trial = 0; trial < kTrials; ++trial) {
        MakeRandomInput(&inputs[trial]);
        if (trial < kEdgeTrials) {
            SetEdges(&inputs[trial].state, trial / kEdgeCount, trial % kEdgeCount);
        }
    }
    int agreeing = 0;
    for (const Case* test = cases; test != casesEnd; ++test) {
        int trial = 0;
        while (trial < kTrials && Agrees(test, trial)) {
            ++trial;
        }
        agreeing += trial == kTrials;
    }
    Report("%d cases agree", agreeing);
    return CHECK_EQ(agreeing, casesEnd - cases) ? 0 : 1;
}
