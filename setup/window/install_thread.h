// Runs an install beside the window, which asks at every frame what has happened since the last.
#pragma once

#include <SDL3/SDL.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "setup/install/hooks.h"
#include "setup/install/request.h"

namespace vantral {

// Only wakes the event loop.
constexpr uint32_t kInstallEndedEvent = SDL_EVENT_USER;

class InstallThread final : SetupHooks {
public:
    struct Report {
        std::vector<LogLine> lines;
        float progress = 0;
        std::optional<bool> succeeded;  // comes together with the last lines
    };

    // A thread that cannot be started is an install that has failed.
    InstallThread(InstallRequest request, std::string payloadFolder);
    ~InstallThread() override;
    InstallThread(const InstallThread&) = delete;
    InstallThread& operator=(const InstallThread&) = delete;

    Report TakeReport();

private:
    static int InstallThreadMain(void* self);
    void AppendLog(LogLine line) override;
    void ReportProgress(size_t done, size_t total) override;
    void Finish(bool succeeded);

    InstallRequest request_;
    std::string payloadFolder_;
    std::mutex mutex_;
    Report report_;
    SDL_Thread* thread_ = nullptr;
};

}  // namespace vantral
