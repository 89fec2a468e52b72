// The frame loop with a fixed frame time plays out the same on a busy machine: a cloud call made in
// a frame has its answer on the main thread in that same frame, however long the worker takes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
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

TEST(AppFrameTest, WithAFixedFrameTimeACloudAnswerArrivesInTheFrameOfItsCall) {
    const fs::path dir = fs::temp_directory_path() / ("quorbel-appframe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::RunOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 180;
    options.frames = 20;
    options.dataDir = dir.string();
    options.logFile = (dir / "run.log").string();
    Frames frames;
    {
        engine::App app(options);
        ASSERT_TRUE(app.Init());
        EXPECT_EQ(app.Run([&frames] {
            engine::Scene::Get().CreateObject("SlowCloudCaller")->AddComponent<SlowCloudCaller>()->frames =
                &frames;
        }),
                  0);
    }
    EXPECT_EQ(frames.calledIn, 2);
    EXPECT_EQ(frames.answeredIn, frames.calledIn);
    // An answer that missed the run is not left queued for the next test's app.
    engine::CloudService::Get().ResetSession();
    engine::MainThreadQueue::Instance().RunPending();
    fs::remove_all(dir);
}

}  // namespace
