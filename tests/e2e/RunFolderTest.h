#pragma once

// A fixture for runs of the real program in the test's own process: a fresh folder per test with
// an empty data folder inside, the screenshots named into it, and the folder kept when the test
// fails, so that its screenshots and log can be looked at.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/GameComponents.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/resources/ImageFile.h"

namespace shots {

class RunFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        dir =
            std::filesystem::temp_directory_path() / ("quorbel-" + suite + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
    }
    // A headless 1920 x 1080 run of `seconds` playing the script "input.txt", with the data folder
    // and the log in this test's folder.
    engine::RunOptions Options(double seconds) const {
        engine::RunOptions options;
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.seconds = seconds;
        options.script = (dir / "input.txt").string();
        options.dataDir = (dir / "data").string();
        options.logFile = (dir / "run.log").string();
        return options;
    }
    // Runs the game through its own start-up (the loader's template), with addDriver putting the
    // test's objects into the first scene; the program's exit code, -1 when it cannot start.
    static int RunGame(const engine::RunOptions& options, const std::function<void()>& addDriver) {
        engine::App app(options);
        if (!app.Init()) return -1;
        RegisterGameComponents();
        return app.Run([&addDriver] {
            PrefabFactory::Create("Prefabs/Loader");
            addDriver();
        });
    }
    std::string Shot(const std::string& name) const { return (dir / (name + ".png")).string(); }
    engine::Image Load(const std::string& name) const {
        std::optional<engine::Image> image = engine::ImageFile::Load(Shot(name));
        EXPECT_TRUE(image) << name;
        return image ? *image : engine::Image{};
    }

    std::filesystem::path dir;
};

}  // namespace shots
