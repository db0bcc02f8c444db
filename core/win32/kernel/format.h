// wsprintfA, with Windows' conversions and its limit of 1024 bytes.
#pragma once

namespace vantral {

void RegisterFormatApis();

}  // namespace vantral
