#pragma once

// A fixture for runs of the real program in the test's own process: a fresh folder per test with
// an empty data folder inside, the screenshots named into it, and the folder kept when the test
// fails, so that its screenshots and log can be looked at.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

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
    std::string Shot(const std::string& name) const { return (dir / (name + ".png")).string(); }
    engine::Image Load(const std::string& name) const {
        std::optional<engine::Image> image = engine::ImageFile::Load(Shot(name));
        EXPECT_TRUE(image) << name;
        return image ? *image : engine::Image{};
    }

    std::filesystem::path dir;
};

}  // namespace shots
