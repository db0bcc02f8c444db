// A folder of a test's own, and whole files read and written.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/paths.h"

namespace vantral {

// Removed with all that it holds, unless the test has failed: then its place is printed.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    [[nodiscard]] const fs::path& Path() const { return path_; }
    fs::path operator/(const fs::path& relative) const { return path_ / relative; }

private:
    fs::path path_;
};

// Empty when the file cannot be read.
std::string Slurp(const fs::path& file);

// Writes the file, and makes the folders above it.
void Spill(const fs::path& file, std::string_view content);

}  // namespace vantral
