#include <gmock/gmock.h>

#include <cstdlib>

#include "core/platform/process.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    setenv("SDL_AUDIO_DRIVER", "dummy", 1);
    // The sound thread never stops, so the tests end as the core does.
    vantral::ProcessExit(RUN_ALL_TESTS());
}
