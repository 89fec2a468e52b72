/*
 * Tests a queue that carries work from other threads to the main thread. Any thread may call Post,
 * and the tasks run inside RunPending on the thread that calls it, in the order they were posted.
 * RunPending takes only the tasks waiting when it starts and returns how many it ran.
 */
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Log.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using engine::Log;
using engine::MainThreadQueue;

namespace {

TEST(MainThreadQueue, WorkFromAWorkerRunsOnTheMainThreadInOrder) {
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> seen; // touched by tasks only, so only on the main thread
    // A plain bool is enough, because tasks write it only while the main thread drains the queue.
    bool allOnMain = true;
    const int total = 2000;
    std::thread worker([&] {
        for (int i = 0; i < total; ++i) {
            // `i` is captured by value, since the loop has moved on by the time the task runs.
            queue.Post([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                seen.push_back(i);
            });
        }
    });
    // The frame loop: drain while the worker is still posting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a lost task into a failed assertion instead of an endless loop.
    while (seen.size() < static_cast<std::size_t>(total) && std::chrono::steady_clock::now() < deadline) {
        queue.RunPending();
        std::this_thread::yield();
    }
    worker.join();
    // Once the worker has joined nothing more can arrive, so this last pass leaves the queue
    // empty.
    queue.RunPending();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheNextFrame) {
    MainThreadQueue queue;
    int runs = 0;
    // The task posts itself again. If RunPending also ran work added during its pass, it would not
    // return.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    // An empty function is dropped, so only one task is pending.
    queue.Post(nullptr);
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(runs, 3);
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedAndTheRestRun) {
    MainThreadQueue queue;
    Log::Capture capture;
    int after = 0;
    queue.Post([] { throw std::runtime_error("cloud reply broken"); });
    queue.Post([&] { ++after; });
    // The task that threw counts as run, hence 2.
    EXPECT_EQ(queue.RunPending(), 2u);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("cloud reply broken"));
}

TEST(MainThreadQueue, ProcessWideQueueIsShared) {
    std::atomic<int> ran{0};
    std::thread([&] { MainThreadQueue::Instance().Post([&] { ++ran; }); }).join();
    // The thread has been joined, so the task is surely posted, yet posting alone must not run it.
    EXPECT_EQ(ran.load(), 0);
    MainThreadQueue::Instance().RunPending();
    EXPECT_EQ(ran.load(), 1);
}

} // namespace
