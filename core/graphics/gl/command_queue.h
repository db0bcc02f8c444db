// The queue through which every OpenGL call reaches the render thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace vantral::gpu_gl {

class CommandQueue {
public:
    // A command owns copies of all the data that it needs, unless its caller waits for it.
    using Command = std::function<void()>;

    // Counts the commands queued so far; ticket 0 is always done.
    using Ticket = uint64_t;

    Ticket Enqueue(Command command);
    void WaitFor(Ticket ticket);

    void RunAndWait(Command command) { WaitFor(Enqueue(std::move(command))); }

    // The render thread's loop: runs the commands in order, and sleeps while there are none.
    [[noreturn]] void Serve();

    // For the render thread only: the ticket of the command that it is running.
    [[nodiscard]] Ticket Running() const { return executedCount_ + 1; }

private:
    std::mutex mutex_;
    std::condition_variable workCondition_;
    std::condition_variable doneCondition_;
    std::vector<Command> commands_;
    Ticket enqueuedCount_ = 0;
    Ticket executedCount_ = 0;
};

// Never destroyed: the render thread waits on it until the process is gone.
CommandQueue& RenderQueue();

}  // namespace vantral::gpu_gl
