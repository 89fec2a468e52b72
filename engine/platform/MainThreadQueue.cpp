/*
 * Posters append to one shared vector under the mutex; the main thread swaps that vector out and
 * runs the batch unlocked, so no lock is held while a task executes.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/platform/Log.h"

#include <exception>
#include <string>

namespace engine {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // The swap leaves tasks empty, so later posts cannot disturb the batch being iterated.
        batch.swap(tasks);
    }
    // Run outside the lock: tasks may post, and posters must never wait for a task.
    for (std::function<void()>& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread task failed : ") + e.what());
        } catch (...) {
            Log::Error("Main-thread task failed : unknown exception");
        }
    }
    // Tasks that threw count too: three tasks, one failing, give 3.
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex);
    return tasks.size();
}

} // namespace engine
