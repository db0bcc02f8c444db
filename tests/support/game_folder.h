// For tests of the core's layers: a game folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/scratch_folder.h"

namespace vantral {

// While it lives it is GameFolder() and the working directory, and the log is open in it.
class ScratchGameFolder : public ScratchFolder {
public:
    ScratchGameFolder();
    ~ScratchGameFolder();

    [[nodiscard]] std::string Log() const { return Slurp(*this / "VantralCore.log"); }

private:
    fs::path previousDirectory_ = fs::current_path();
};

class GameFolderTest : public testing::Test {
protected:
    ScratchGameFolder folder;
};

// Runs the body to its end on a thread that has a Windows thread block.
void OnGameThread(const std::function<void()>& body);

}  // namespace vantral
