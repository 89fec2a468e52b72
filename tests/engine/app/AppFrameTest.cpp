// The frame loop with a fixed frame time plays out the same on a busy machine: a cloud call made in
// a frame has its answer on the main thread in that same frame, however long the worker takes
// within the wait's bound; a call that never returns holds neither the frames nor the run's end.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/CloudService.h"

namespace fs = std::filesystem;

namespace {

// Makes one cloud call in the third frame; its answer, slow to come as on a loaded machine, notes
// the frame in which the main thread received it.
struct Frames {
    int64_t calledIn = -1, answeredIn = -1;
};
class SlowCloudCaller : public engine::Behaviour {
public:
    Frames* frames = nullptr;
    void Update(float) override {
        engine::App* app = engine::App::Current();
        if (!app || frames->calledIn >= 0 || app->FrameIndex() < 2) return;
        frames->calledIn = app->FrameIndex();
        Frames* out = frames;
        engine::CloudService::Get().AuthenticateLocalUser([out](bool, std::string) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            engine::MainThreadQueue::Instance().Post([out] {
                if (engine::App* a = engine::App::Current()) out->answeredIn = a->FrameIndex();
            });
        });
    }
};

// Makes one cloud call in the third frame whose completion does not return until the test lets it.
class StuckCloudCaller : public engine::Behaviour {
public:
    std::atomic<bool>* release = nullptr;
    bool called = false;
    void Update(float) override {
        engine::App* app = engine::App::Current();
        if (!app || called || app->FrameIndex() < 2) return;
        called = true;
        std::atomic<bool>* go = release;
        engine::CloudService::Get().AuthenticateLocalUser([go](bool, std::string) {
            while (!go->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    }
};

// A headless 320 x 180 run of a few frames in a fresh folder, with one test object in the scene.
class AppFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorbel-appframe-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        release = true;
        // An answer that missed the run is not left queued for the next test's app.
        engine::CloudService::Get().ResetSession();
        engine::MainThreadQueue::Instance().RunPending();
        fs::remove_all(dir);
    }
    // Runs `frames` frames; the frames run, or -1 when the app did not start.
    template <class Caller, class Setup>
    int64_t Run(int frames, const Setup& setup) {
        engine::RunOptions options;
        options.headless = true;
        options.width = 320;
        options.height = 180;
        options.frames = frames;
        options.dataDir = dir.string();
        options.logFile = (dir / "run.log").string();
        engine::App app(options);
        if (!app.Init()) return -1;
        EXPECT_EQ(app.Run([&setup] {
            setup(*engine::Scene::Get().CreateObject("Caller")->AddComponent<Caller>());
        }),
                  0);
        return app.FrameIndex();
    }
    std::string Log() const {
        std::ifstream in(dir / "run.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
    // Lets a cloud call that a test holds up return; it outlives the test's body, so that the
    // worker reads it until the call has ended.
    std::atomic<bool> release{false};
};

TEST_F(AppFrameTest, WithAFixedFrameTimeACloudCallThatNeverReturnsHoldsNeitherTheFramesNorTheEnd) {
    const auto start = std::chrono::steady_clock::now();
    const int64_t framesRun =
        Run<StuckCloudCaller>(30, [this](StuckCloudCaller& c) { c.release = &release; });
    const auto took = std::chrono::steady_clock::now() - start;
    // One bounded wait in the frame of the call; the later frames and the end do not wait again.
    EXPECT_EQ(framesRun, 30);
    EXPECT_GE(took, engine::App::CLOUD_WAIT_LIMIT);
    EXPECT_LT(took, 2 * engine::App::CLOUD_WAIT_LIMIT);
    const std::string log = Log();
    const std::string line = "Cloud : no answer in 3 s; the frames go on without waiting for it";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "logged once";
}

TEST_F(AppFrameTest, WithAFixedFrameTimeACloudAnswerArrivesInTheFrameOfItsCall) {
    Frames frames;
    EXPECT_EQ(Run<SlowCloudCaller>(20, [&frames](SlowCloudCaller& c) { c.frames = &frames; }), 20);
    EXPECT_EQ(frames.calledIn, 2);
    EXPECT_EQ(frames.answeredIn, frames.calledIn);
}

}  // namespace
