/*
 * Hands commands from other threads to the one that runs Serve, in the order they were queued. A
 * ticket is the number of commands queued so far, and WaitFor returns once that many have been
 * executed.
 */
#include "core/graphics/gl/command_queue.h"

namespace vantral::gpu_gl {

CommandQueue::Ticket CommandQueue::Enqueue(Command command) {
    const std::lock_guard lock(mutex_);
    commands_.push_back(std::move(command));
    workCondition_.notify_one();
    return ++enqueuedCount_;
}

void CommandQueue::WaitFor(Ticket ticket) {
    std::unique_lock lock(mutex_);
    doneCondition_.wait(lock, [&] { return executedCount_ >= ticket; });
}

void CommandQueue::Serve() {
    std::vector<Command> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            workCondition_.wait(lock, [&] { return !commands_.empty(); });
            batch.swap(commands_);
        }
        // Run without the lock, so that a command may enqueue others for the next batch.
        for (Command& command : batch) {
            command();
            // Frees what the command captured before it is counted as done.
            command = nullptr;
            const std::lock_guard lock(mutex_);
            ++executedCount_;
            doneCondition_.notify_all();
        }
        batch.clear();
    }
}

CommandQueue& RenderQueue() {
    static auto* const queue = new CommandQueue;
    return *queue;
}

}  // namespace vantral::gpu_gl
