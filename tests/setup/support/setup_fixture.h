// What the setup's tests share: folders as values, a record of what an install said, and a player's
// machine with a game, a CD and a payload on it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "setup/install/install.h"
#include "tests/support/scratch_folder.h"

namespace vantral {

using testing::HasSubstr;
using testing::Not;

// From the path of each file below a folder to its contents.
using Tree = std::map<std::string, std::string>;

Tree ReadTree(const fs::path& folder);
void WriteTree(const fs::path& folder, const Tree& tree);
// Each file holds its own name.
Tree FilesNamed(const std::vector<std::string>& names);
Tree NumberedFiles(const std::string& prefix, int count);
Tree operator+(Tree left, const Tree& right);

// While it lives, file modes bind this thread even when the tests run as root.
class ObeyFileModes {
public:
    ObeyFileModes();
    ~ObeyFileModes();

private:
    uint32_t previous_;
};

struct RecordingHooks : SetupHooks {
    void AppendLog(LogLine line) override;
    void ReportProgress(size_t done, size_t total) override { progress.emplace_back(done, total); }

    std::string log;
    std::string errors;  // only those lines
    std::vector<std::pair<size_t, size_t>> progress;
};

class SetupTest : public testing::Test {
protected:
    // The executables are real guests, and TinyCC is real. The core program and FFmpeg are only names.
    void MakeGame() const;
    void MakeEagleWatchCd() const;
    void MakePayload() const;

    [[nodiscard]] InstallRequest Request() const;
    bool Install(const InstallRequest& request);

    ScratchFolder scratch;
    std::string game = scratch / "R6/";
    std::string cd = scratch / "CD/";
    std::string payload = scratch / "payload/";
    std::string dest = scratch / "R6 installed/";
    RecordingHooks hooks;
};

}  // namespace vantral
