/*
 * Resolves paths against source and build folders that are fixed at compile time.
 */
#include "tests/support/paths.h"

namespace vantral {

fs::path SourcePath(const fs::path& relative) { return VANTRAL_SOURCE_DIR / relative; }

fs::path BuildPath(const fs::path& relative) { return VANTRAL_BUILD_DIR / relative; }

}  // namespace vantral
