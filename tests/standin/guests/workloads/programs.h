// The includer says where the functions go (CODE) and what their table is called (WORKLOADS). They call
// nothing outside this file.
#include "tests/standin/guests/workloads/workload.h"

// Multiplies before the xor, so the order in which values are mixed changes the hash. Each
// argument is evaluated once, so Tree can pass its recursive calls here.
#define MIX(hash, value) ((hash)*0x01000193 ^ (uint32_t)(value))
// Advances the seed and gives the new value, wrapping at 32 bits. The lowest bits of such a
// sequence repeat soon, so code that chooses or scales by it shifts them away.
#define NEXT(seed) ((seed) = (seed)*1664525 + 1013904223)

enum { kValues = 512, kBodies = 8, kBlockWords = 4096 };

// Sorts, then takes a CRC and some quotients of the result.
static CODE uint32_t Integers(uint32_t rounds) {
    // Refilled each round, while seed and crc carry on from one round to the next.
    static int32_t values[kValues];
    uint32_t seed = 1;
    uint32_t crc = 0;
    while (rounds-- > 0) {
        for (int index = 0; index < kValues; ++index) {
            // The cast comes before the shift, so the sign is kept: values run from -16777216 to
            // 16777215.
            values[index] = (int32_t)NEXT(seed) >> 7;
        }
        // The gaps are 170, 77, 35, 15, 6, 2, 1. Going from 2 to 1 is a case of its own because 2
        // * 5 / 11 is 0, which would end the sort before its last pass.
        for (int gap = kValues / 3; gap > 0; gap = gap == 2 ? 1 : gap * 5 / 11) {
            for (int index = gap; index < kValues; ++index) {
                const int32_t value = values[index];
                int place = index;
                // The test of place comes first, so that values is not read before its start.
                for (; place >= gap && values[place - gap] > value; place -= gap) {
                    values[place] = values[place - gap];
                }
                values[place] = value;
            }
        }
        for (int index = 0; index < kValues; ++index) {
            // Every sixteenth value also adds a signed quotient. The divisors are 1, 17, 33 and so
            // on, never zero.
            crc ^= values[index] + (index % 16 == 0 ? values[index] / (index + 1) : 0);
            for (int bit = 0; bit < 8; ++bit) {
                crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
            }
        }
    }
    return crc;
}

// Bodies that attract each other and bounce off a floor.
static CODE uint32_t Physics(uint32_t rounds) {
    // Positions are float and velocities double, so each step both widens and narrows.
    static struct {
        float position[3];
        double velocity[3];
    } bodies[kBodies];
    uint32_t seed = 2;
    uint32_t hash = 0;
    for (int index = 0; index < 3 * kBodies; ++index) {
        // Ten random bits over 64 give 0 to 15.984375, which a float holds exactly. Index 7 is
        // axis 1 of body 2.
        bodies[index / 3].position[index % 3] = (float)(NEXT(seed) >> 22) / 64;
        bodies[index / 3].velocity[index % 3] = 0;
    }
    // Each step moves one body, 128 steps to a round. Later bodies already see the new positions
    // of earlier ones.
    for (uint32_t step = 0; step < 16 * rounds * kBodies; ++step) {
        float* position = bodies[step % kBodies].position;
        double* velocity = bodies[step % kBodies].velocity;
        for (int other = 0; other < kBodies; ++other) {
            const float x = bodies[other].position[0] - position[0];
            const float y = bodies[other].position[1] - position[1];
            const float z = bodies[other].position[2] - position[2];
            // The 0.25 keeps the divisor above zero when other is the body itself. Its differences
            // are then 0, so it adds nothing to its own velocity.
            const float square = x * x + y * y + z * z + 0.25F;
            float distance = square;
            // Works in place on the top of the x87 stack and rounds by the control word, which
            // main.c varies.
            __asm__("fsqrt" : "+t"(distance));
            const float pull = 0.01F / (square * distance);
            velocity[0] += x * pull;
            velocity[1] += y * pull;
            velocity[2] += z * pull;
        }
        for (int axis = 0; axis < 3; ++axis) {
            position[axis] += (float)velocity[axis];
            // Only a falling body is turned round. Without the velocity test, one still below the
            // floor would flip again at its next step.
            if (position[axis] < 2 && velocity[axis] < 0) {
                velocity[axis] = -velocity[axis];
            }
            hash = MIX(hash, (int32_t)(position[axis] * 65536));
        }
    }
    return hash;
}

// Branches in two until depth 0 or 1, so a depth of 16 takes 3193 calls. Tree(2, h) is MIX(h + 2,
// h ^ 2).
static CODE uint32_t Tree(uint32_t depth, uint32_t hash) {
    return depth < 2 ? hash + depth : MIX(Tree(depth - 1, hash + 1), Tree(depth - 2, hash ^ depth));
}

static CODE uint32_t Calls(uint32_t rounds) {
    uint32_t hash = 0;
    while (rounds-- > 0) {
        hash = Tree(16, hash);
    }
    return hash;
}

// A switch, narrow and 64-bit arithmetic, and bit fields.
static CODE uint32_t Interpreter(uint32_t rounds) {
    // Being volatile, each field is really read and written in memory at every use instead of
    // staying in a register.
    struct {
        int low : 5;
        unsigned middle : 11;
        int8_t byte;
        uint16_t word;
        uint64_t wide;
    } volatile state = {0};
    uint32_t seed = 3;
    uint32_t hash = 0;
    for (uint32_t step = 0; step < 1000 * rounds; ++step) {
        // The top three bits choose the case, and 7 falls to the default. The cases then use the
        // seed already advanced here.
        switch (NEXT(seed) >> 29) {
        // The field holds -16 to 15 and keeps the low five bits of what is stored: 20 becomes -12.
        case 0: state.low -= (int)(seed >> 9); break;
        case 1: state.middle ^= seed >> (hash & 15); break;
        case 2: state.byte = (int8_t)(state.byte >> 1) + (int8_t)hash; break;
        case 3: state.word += state.byte < state.low ? seed : ~hash; break;
        case 4: state.wide = state.wide * seed + hash; break;
        // The product is signed and 64 bits wide. It turns unsigned before the shift, as shifting
        // a negative number left is undefined in C.
        case 5: state.wide -= (uint64_t)((int64_t)(int32_t)seed * (int32_t)hash) << 3; break;
        case 6: hash += (int64_t)state.wide < (int32_t)seed; break;
        // The divisor lies between 1000003 and 1065538, so it cannot be zero.
        default: hash %= state.word + 1000003U;
        }
        hash = MIX(hash, state.low + state.middle + state.byte + state.word + (uint32_t)state.wide);
    }
    return hash;
}

// CODE carries noipa, which keeps this from being inlined, so the loops below make real calls.
static CODE uint32_t Step(uint32_t hash) { return hash + 0x9E3779B9; }

static CODE uint32_t PlainCalls(uint32_t rounds) {
    uint32_t hash = 0;
    for (uint32_t call = 0; call < 1000 * rounds; ++call) {
        hash = Step(hash);
    }
    return hash;
}

static CODE uint32_t IndirectCalls(uint32_t rounds) {
    // The volatile pointer is read again for each call, so the compiler cannot turn it into a
    // direct one. The checksum equals that of PlainCalls for the same rounds.
    uint32_t (*volatile step)(uint32_t) = Step;
    uint32_t hash = 0;
    for (uint32_t call = 0; call < 1000 * rounds; ++call) {
        hash = step(hash);
    }
    return hash;
}

// Copies reads the first block and writes the second, which Fills overwrites as well.
static uint32_t blocks[2][kBlockWords];

static CODE uint32_t Copies(uint32_t rounds) {
    while (rounds-- > 0) {
        const uint32_t* source = blocks[0];
        uint32_t* target = blocks[1];
        uint32_t count = kBlockWords;
        // Only the last word changes, so the result shows that the copy reached its end. In the
        // last round rounds is 0, which gives 5.
        blocks[0][kBlockWords - 1] = MIX(rounds, 5);
        __asm__ volatile("rep movsl" : "+S"(source), "+D"(target), "+c"(count) : : "memory");
    }
    return blocks[1][kBlockWords - 1];
}

static CODE uint32_t Fills(uint32_t rounds) {
    while (rounds-- > 0) {
        uint32_t* target = blocks[1];
        uint32_t count = kBlockWords;
        // The instruction moves target and count, hence their "+". The last round fills with
        // 0x1234, which is then the result.
        __asm__ volatile("rep stosl" : "+D"(target), "+c"(count) : "a"(MIX(rounds, 0x1234)) : "memory");
    }
    return blocks[1][kBlockWords - 1];
}

// main.c pairs the rows of the two builds by index and stops at the null name, so the empty row
// must stay last.
const Workload WORKLOADS[] = {
    {"integers", Integers},
    {"physics", Physics},
    {"calls", Calls},
    {"interpreter", Interpreter},
    {"plain-calls", PlainCalls},
    {"indirect-calls", IndirectCalls},
    {"copies", Copies},
    {"fills", Fills},
    {0},
};
