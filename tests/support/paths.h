// Where tests and benchmarks find the checkout and what the build has made.
#pragma once

#include <filesystem>

namespace vantral {

namespace fs = std::filesystem;

fs::path SourcePath(const fs::path& relative);

// Below build/: "dist/vantral_setup", "standin", ...
fs::path BuildPath(const fs::path& relative);

}  // namespace vantral
