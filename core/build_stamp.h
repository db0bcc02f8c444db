// When this program was built, for the log's first line.
#pragma once

namespace vantral {

const char* BuildStamp();

}  // namespace vantral
