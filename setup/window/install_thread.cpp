/*
 * Runs an install on its own SDL thread and gathers its log lines, progress and outcome in one
 * report under a mutex, which TakeReport hands to the event loop. Finish stores the outcome, then
 * pushes the event that wakes that loop.
 */
#include "setup/window/install_thread.h"

#include <algorithm>
#include <utility>

#include "setup/install/install.h"

namespace vantral {

// The thread may call back at once, so thread_ is declared last: the mutex and the report already
// exist when it starts.
InstallThread::InstallThread(InstallRequest request, std::string payloadFolder)
    : request_(std::move(request)),
      payloadFolder_(std::move(payloadFolder)),
      thread_(SDL_CreateThread(InstallThreadMain, "install", this)) {
    if (thread_ == nullptr) {
        Error(std::string("The install could not be started: ") + SDL_GetError());
        Finish(false);
    }
}

// Blocks until the install has ended. SDL ignores the wait if no thread was started.
InstallThread::~InstallThread() { SDL_WaitThread(thread_, nullptr); }

InstallThread::Report InstallThread::TakeReport() {
    const std::lock_guard lock(mutex_);
    return {std::exchange(report_.lines, {}), report_.progress, report_.succeeded};
}

int InstallThread::InstallThreadMain(void* self) {
    auto& install = *static_cast<InstallThread*>(self);
    install.Finish(RunInstall(install.request_, install.payloadFolder_, install));
    return 0;
}

void InstallThread::AppendLog(LogLine line) {
    const std::lock_guard lock(mutex_);
    report_.lines.push_back(std::move(line));
}

void InstallThread::ReportProgress(size_t done, size_t total) {
    const std::lock_guard lock(mutex_);
    // Stays between 0 and 1: 30 of 120 gives 0.25, and a total of 0 gives 0.
    report_.progress = total == 0 ? 0 : static_cast<float>(std::min(done, total)) / static_cast<float>(total);
}

void InstallThread::Finish(bool succeeded) {
    {
        const std::lock_guard lock(mutex_);
        report_.succeeded = succeeded;
    }
    SDL_Event event{};
    event.type = kInstallEndedEvent;
    SDL_PushEvent(&event);
}

}  // namespace vantral
