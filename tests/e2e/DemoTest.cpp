#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/ImageFile.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test's files.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("quorbel-demo-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int RunGame(const std::string& prefix, const std::string& args) {
        const std::string cmd = prefix + " \"" QUORBEL_BINARY_DIR "/quorbel\" --demo --data-dir \"" +
                                dir.string() + "\" --log \"" + (dir / "run.log").string() + "\" " + args +
                                " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    }
    std::string Script(const std::string& text) {
        const fs::path file = dir / "input.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    std::string LogText() {
        std::ifstream in(dir / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

// The colour at a world point (lower-left origin) of a screenshot.
struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const engine::Image& image, int x, int y) {
    const int row = image.height - 1 - y;
    const size_t i = (static_cast<size_t>(row) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

bool SameColour(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12; }

// The demo's clickable panel sits at (1240, 620); this point lies on its fill, off its label.
constexpr int kButtonX = 1100, kButtonY = 670;

}  // namespace

TEST_F(DemoTest, HeadlessScreenshotShowsTheSceneAndAClickRecoloursThePanel) {
    const fs::path before = dir / "before.png", after = dir / "after.png";
    const std::string script = Script("@0.5s click 1240 620\n");
    ASSERT_EQ(RunGame("", "--headless --frames 60 --script \"" + script + "\" --screenshot \"" +
                              before.string() + "@0.4\" --screenshot \"" + after.string() + "@0.9\""),
              0);
    auto a = engine::ImageFile::Load(before.string());
    auto b = engine::ImageFile::Load(after.string());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, 1920);
    EXPECT_EQ(a->height, 1080);
    // The panel is drawn (not the clear colour) and changes colour with the click.
    EXPECT_FALSE(SameColour(PixelAt(*a, kButtonX, kButtonY), Rgb{30, 34, 44}));
    EXPECT_FALSE(SameColour(PixelAt(*a, kButtonX, kButtonY), PixelAt(*b, kButtonX, kButtonY)));
    // Elsewhere the two frames agree.
    EXPECT_TRUE(SameColour(PixelAt(*a, 300, 900), PixelAt(*b, 300, 900)));
    EXPECT_NE(LogText().find("Demo click 1"), std::string::npos);
}

TEST_F(DemoTest, WindowUnderXvfbTakesTheSameClick) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path before = dir / "before.png", after = dir / "after.png";
    const std::string script = Script("@10f click 1240 620\n");
    // The desktop's own libraries (D-Bus, the X client) keep allocations to the end of the process;
    // the headless runs are the ones that hold the game to no leaks. Each window test searches
    // for a free display from its own number, so that two running at once never pick the same.
    ASSERT_EQ(
        RunGame("env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                "xvfb-run -a -n 170 -s '-screen 0 1920x1080x24'",
                "--fixed-dt 0.0166667 --frames 40 --script \"" + script + "\" --screenshot \"" +
                    before.string() + "@0.1\" --screenshot \"" + after.string() + "@0.5\""),
        0);
    auto a = engine::ImageFile::Load(before.string());
    auto b = engine::ImageFile::Load(after.string());
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(SameColour(PixelAt(*a, kButtonX, kButtonY), PixelAt(*b, kButtonX, kButtonY)));
    EXPECT_NE(LogText().find("Demo click 1"), std::string::npos);
}
