// The smallest guest: computes something, says so and exits.
#include "tests/standin/lib/guest.h"
#include "tests/standin/lib/maths.h"

int GuestMain(void) {
    volatile float side = 3;
    CHECK_NEAR(Sqrt(side * side + 16), 5, 1e-6);
    Report("hello from %p", GuestMain);
    return HasArgument("exit7") ? 7 : 0;
}
