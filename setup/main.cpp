// vantral_setup: installs from the command line when it is given both a source and a destination, and
// otherwise opens its window.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "setup/files/paths.h"
#include "setup/install/install.h"
#include "setup/install/payload.h"
#include "setup/window/setup_window.h"

namespace vantral {
namespace {

class ConsoleHooks final : public SetupHooks {
    void AppendLog(LogLine line) override { std::cout << line.text << std::endl; }
    void ReportProgress(size_t /*done*/, size_t /*total*/) override {}
};

bool RunSetup(const std::vector<std::string>& arguments) {
    const std::string payloadFolder = FindPayloadFolder(ExeFolder());
    InstallRequest request = ParseCommandLine(arguments);
    if (request.source.empty() || request.destination.empty()) {
        return RunSetupWindow(request, payloadFolder);
    }
    request.mayCreateDestination = true;
    ConsoleHooks hooks;
    return RunInstall(request, payloadFolder, hooks);
}

}  // namespace
}  // namespace vantral

int main(int argc, char** argv) {
    return vantral::RunSetup({argv + 1, argv + argc}) ? EXIT_SUCCESS : EXIT_FAILURE;
}
