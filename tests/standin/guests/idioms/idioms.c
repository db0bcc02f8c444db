// Calls the routines of routines.S. A part of them that the recompiler missed would run as original code.
#include "tests/standin/lib/guest.h"

void CopyBytes(char* target, const char* source, size_t count);
int SumOnReservedStack(int first, int second);
int SignOf(double number);
int CountWithCleanUp(int count);
extern int (*thunks[])(int count);

// Tries four target alignments with 0 to 12 bytes. The source is the tail of the text, "jkl" for a
// count of 3, so the zeroed target ends the copy where the expected text ends.
static void CheckCopies(void) {
    static const char kSource[] = "abcdefghijkl";
    for (size_t offset = 0; offset < 4; ++offset) {
        for (size_t count = 0; count < sizeof kSource; ++count) {
            _Alignas(4) char target[2 * sizeof kSource] = {0};
            CopyBytes(target + offset, kSource + sizeof kSource - 1 - count, count);
            CHECK_TEXT(target + offset, kSource + sizeof kSource - 1 - count);
        }
    }
}

int GuestMain(void) {
    CheckCopies();
    CHECK_EQ(SumOnReservedStack(40, 2), 42);
    CHECK_EQ(SignOf(2.5), 1);
    CHECK_EQ(SignOf(-2.5), -1);
    CHECK_EQ(SignOf(0), 0);
    CHECK_EQ(CountWithCleanUp(10), 22);

    // The results must stay in the order of thunks. That array is declared without a size, so this
    // table's length bounds the loop.
    static const int kThunkResults[] = {22, 30, 22, 22, 22, -9};
    for (size_t index = 0; index < COUNT_OF(kThunkResults); ++index) {
        CHECK_EQ(thunks[index](10), kThunkResults[index]);
    }
    return 0;
}
