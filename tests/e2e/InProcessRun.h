#pragma once

// A fixture that runs the real program in this process: engine::App with real run options
// (headless, scripted input, screenshots), the game's components, and the first scene the program
// builds (the loader's template) plus the test's own objects. Each run gets a fresh folder in the
// temporary directory for its data folder, script, log and screenshots, kept when the test fails.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameComponents.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/resources/ImageFile.h"
#include "engine/resources/Sprite.h"

namespace e2e {

class InProcessRunTest : public ::testing::Test {
protected:
    explicit InProcessRunTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override {
        // Kept when a test failed, or when QUORBEL_KEEP_SHOTS asks to look at the screenshots.
        if (!::testing::Test::HasFailure() && !std::getenv("QUORBEL_KEEP_SHOTS"))
            std::filesystem::remove_all(dir);
    }

    // A headless 1920 x 1080 run of `seconds` of game time playing `script`, with a screenshot
    // "<name>.png" at each time given, from a fixed seed.
    engine::RunOptions Options(const std::string& script, double seconds,
                               const std::vector<std::pair<std::string, double>>& screenshots) const {
        std::ofstream(dir / "input.txt") << script;
        engine::RunOptions options;
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.seconds = seconds;
        options.script = (dir / "input.txt").string();
        options.dataDir = (dir / "data").string();
        options.logFile = (dir / "run.log").string();
        // A first start meets the story intro; tests of the intro switch this off.
        options.skipIntro = true;
        // Every run draws the same random numbers (clouds, customers, aliens) unless a test
        // chooses its own seed.
        options.seed = 1;
        for (const auto& [name, at] : screenshots) options.screenshots.push_back({Shot(name), at});
        return options;
    }
    // Runs the program to its end; addToFirstScene puts the test's objects beside the loader. The
    // exit code, or -1 when the app could not start.
    static int Run(const engine::RunOptions& options, const std::function<void()>& addToFirstScene) {
        engine::App app(options);
        if (!app.Init()) return -1;
        RegisterGameComponents();
        return app.Run([&] {
            PrefabFactory::Create("Prefabs/Loader");
            if (addToFirstScene) addToFirstScene();
        });
    }

    std::string Shot(const std::string& name) const { return (dir / (name + ".png")).string(); }
    engine::Image Load(const std::string& name) const {
        std::optional<engine::Image> image = engine::ImageFile::Load(Shot(name));
        EXPECT_TRUE(image) << name;
        return image ? *image : engine::Image{};
    }

    std::filesystem::path dir;

private:
    std::string prefix_;
};

}  // namespace e2e
