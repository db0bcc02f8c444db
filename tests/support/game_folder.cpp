/*
 * Makes a scratch folder the game's folder and working directory, and runs test bodies on platform
 * threads.
 */
#include "tests/support/game_folder.h"

#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/thread.h"

namespace vantral {

ScratchGameFolder::ScratchGameFolder() {
    ProcessDescribe(*this / "Vantral", {});
    fs::current_path(Path());
    LogOpen("of the tests");
}

ScratchGameFolder::~ScratchGameFolder() { fs::current_path(previousDirectory_); }

void OnGameThread(const std::function<void()>& body) {
    // The body is captured by reference, which holds because this function waits for the thread to
    // end.
    const auto thread = PlatformCreateThread([&] {
        body();
        return 0;
    });
    ASSERT_NE(thread, nullptr);
    PlatformWaitThread(thread, kInfinite);
}

}  // namespace vantral
