#include "core/build_stamp.h"

namespace vantral {

// The compiler takes both from SOURCE_DATE_EPOCH when that is set.
const char* BuildStamp() { return __DATE__ " " __TIME__; }

}  // namespace vantral
