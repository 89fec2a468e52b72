#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (cloud, analytics). Any thread may Post;
// the engine calls RunPending once per frame on the main thread. Work posted while
// RunPending runs waits for the next frame, so a task that posts itself runs once a frame.
class MainThreadQueue {
public:
    // The process-wide queue the engine drains each frame.
    static MainThreadQueue& Instance();

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Queues a task; empty functions are ignored.
    void Post(std::function<void()> task);
    // Runs, in posting order, the tasks queued before this call. A task that throws is
    // logged with one error line and the rest still run. Returns how many ran.
    std::size_t RunPending();
    // Number of tasks waiting.
    std::size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

} // namespace engine
