// The recompiler as the setup uses it: LoadPeImage, AnalyzeGame, GenerateModule and, once the library is
// built, LeaveOriginalCodeOut. Bytes in, C text out; it touches no file and starts no process.
#pragma once

#include <array>
#include <string_view>

#include "recomp/analysis/analysis.h"
#include "recomp/gen/leave_out.h"
#include "recomp/gen/module_writer.h"
#include "recomp/pe/pe_image.h"

namespace vantral {

struct GameProfile;

struct InterfaceHeader {
    std::string_view name;
    std::string_view text;
};

// rc_abi.h and rc_gen.h, which must lie beside the generated C when it is compiled.
std::array<InterfaceHeader, 2> InterfaceHeaders();

GeneratorConfig GeneratorConfigFor(const GameProfile& profile);

}  // namespace vantral
