// The stand-in game.
#include "tests/standin/lib/guest.h"

int GuestMain(void) {
    Report("stand-in: started");
    return 0;
}
