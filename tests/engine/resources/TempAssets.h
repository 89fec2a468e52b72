#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"
#include "engine/resources/SpriteLoader.h"

namespace engine::test {

// A private assets root for one test, filled with the resource fixtures; the previous root is
// restored and the folder removed afterwards.
class TempAssets {
public:
    TempAssets() : previous_(Assets::Root()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() / ("quorbel-res-" + std::to_string(getpid()) + "-" +
                                                          info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(std::filesystem::path(QUORBEL_TEST_DATA_DIR) / "resources", root_,
                              std::filesystem::copy_options::recursive);
        Assets::SetRoot(root_.string());
        SpriteLoader::Get().Reset();
        // The fixtures hold a broken manifest and a duplicate on purpose; read them here so that
        // a test's own log capture sees only what it does.
        Log::Capture fixtureErrors;
        SpriteLoader::Get().Manifest();
    }
    ~TempAssets() {
        Assets::SetRoot(previous_);
        SpriteLoader::Get().Reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Full file name of a resource path with an extension, its folders made.
    std::string File(const std::string& resourcePath, const std::string& extension) const {
        std::filesystem::path file = root_ / (resourcePath + extension);
        std::filesystem::create_directories(file.parent_path());
        return file.string();
    }

private:
    std::string previous_;
    std::filesystem::path root_;
};

} // namespace engine::test
