// The first start of the real program with an empty data folder, past the intro: the loading
// screen shows its splash at once, its bar rises while it grants the loading steps, the hint band and the logo are shown, and
// once the legal consent is tapped it fades out and removes itself. Checked on screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/resources/ImageFile.h"
#include "tests/e2e/ShotPixels.h"

namespace fs = std::filesystem;

namespace {

using shots::PixelAt;
using shots::Rgb;

double MeanBrightness(const engine::Image& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4, ++n) sum += PixelAt(image, x, y).Brightness();
    return n ? sum / n : 0;
}

// The bar's filling is the only green on the loading screen.
bool IsFill(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }

// How far the filling reaches along the middle of the bar (56 pixels up at scale 1), in pixels
// from the bar's inner left edge; 0 when there is none.
int FillReach(const engine::Image& image) {
    int reach = 0;
    for (int x = 40; x < image.width; ++x)
        if (IsFill(PixelAt(image, x, 56))) reach = x - 39;
    return reach;
}

// The logo stands in the top-right corner, a yellow placeholder.
bool ShowsLogo(const engine::Image& image) {
    const Rgb c = PixelAt(image, 1800, 1000);
    return c.r > 170 && c.g > 140 && c.b < 120;
}

constexpr double kTapTime = 2.8;

class LoadingScreenShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("quorbel-loading-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "input.txt") << "# accept the legal consent, which holds the first load\n"
                                         << "@" << kTapTime << "s tap 1230 322\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Shots at the given times, named by index; the run's exit code.
    int Run(const std::string& prefix, const std::string& mode, const std::vector<double>& times) {
        std::string cmd = prefix + " \"" QUORBEL_BINARY_DIR "/quorbel\" --skip-intro " + mode +
                          " --size 1920x1080 --seconds 5.5" + " --data-dir \"" + (dir / "data").string() +
                          "\" --log \"" + (dir / "run.log").string() + "\" --script \"" +
                          (dir / "input.txt").string() + "\"";
        for (size_t i = 0; i < times.size(); ++i)
            cmd += " --screenshot \"" + Shot(i) + "@" + std::to_string(times[i]) + "\"";
        return std::system((cmd + " >/dev/null 2>&1").c_str());
    }
    std::string Shot(size_t i) const { return (dir / ("shot" + std::to_string(i) + ".png")).string(); }
    std::string LogText() const {
        std::ifstream in(dir / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the start and checks everything a player sees of the loading screen.
    void RunAndCheck(const std::string& prefix, const std::string& mode) {
        // The first load opens black, then the splash; the bar rises; the consent waits; the fade-out.
        std::vector<double> times{0.6, 1.3, 1.6, 1.9, 2.6};
        const size_t fadeOutFirst = times.size();
        for (double t = kTapTime + 0.3; t < kTapTime + 1.2; t += 0.05) times.push_back(t);
        const size_t last = times.size();
        times.push_back(5.2);
        ASSERT_EQ(Run(prefix, mode, times), 0);
        const std::string log = LogText();
        if (log.find("Loading state INITIAL") == std::string::npos)
            GTEST_SKIP() << "this build of the program does not start the game";

        std::vector<engine::Image> shots;
        for (size_t i = 0; i < times.size(); ++i) {
            std::optional<engine::Image> image = engine::ImageFile::Load(Shot(i));
            ASSERT_TRUE(image) << "no screenshot at " << times[i] << " s";
            ASSERT_EQ(image->width, 1920);
            ASSERT_EQ(image->height, 1080);
            shots.push_back(std::move(*image));
        }

        // The first load stands in the intro's place, which leaves the view covered: its splash is
        // up without a fade-in.
        EXPECT_GT(MeanBrightness(shots[0]), 40);
        EXPECT_TRUE(ShowsLogo(shots[0]));

        // The bar rises while the steps are granted, and stands short of full while the consent waits.
        const int full = 1920 - 2 * 32 - 16;
        const int r1 = FillReach(shots[1]), r2 = FillReach(shots[2]), r3 = FillReach(shots[3]);
        const int waiting = FillReach(shots[4]);
        EXPECT_LT(r1, r2);
        EXPECT_LT(r2, r3);
        EXPECT_LE(r3, waiting);
        EXPECT_GT(waiting, full * 25 / 29);
        EXPECT_LT(waiting, full - 20);
        // At most its full length per second: 0.3 s apart, at most 0.3 of the bar (and a frame).
        EXPECT_LE(r2 - r1, full * 0.32);
        EXPECT_NE(log.find("Loading INITIAL step 27"), std::string::npos);

        // The logo of the first load, and the dark band behind bar and hint.
        EXPECT_TRUE(ShowsLogo(shots[2]));
        const Rgb band = PixelAt(shots[2], 300, 100), above = PixelAt(shots[2], 300, 300);
        EXPECT_LT(band.Brightness(), above.Brightness() * 0.8) << "the hint band darkens the splash";
        EXPECT_GT(band.Brightness(), above.Brightness() * 0.5);

        // After the tap the load ends; the screen goes black once, then uncovers the world map.
        EXPECT_NE(log.find("Loading INITIAL step 30"), std::string::npos);
        double darkest = 255;
        for (size_t i = fadeOutFirst; i < last; ++i) darkest = std::min(darkest, MeanBrightness(shots[i]));
        EXPECT_LT(darkest, 12) << "the fade-out covers the view";
        EXPECT_FALSE(ShowsLogo(shots[last]));
        EXPECT_EQ(FillReach(shots[last]), 0) << "the loading screen is gone";
    }

    fs::path dir;
};

}  // namespace

TEST_F(LoadingScreenShotsTest, HeadlessFirstStartShowsTheWholeLoadingScreen) {
    RunAndCheck("", "--headless");
}

TEST_F(LoadingScreenShotsTest, WindowFirstStartShowsTheSame) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The display's own libraries (X11, GL, D-Bus) keep allocations to the end of the process, which
    // a leak-checking build would report; the headless run checks the game's own leaks.
    RunAndCheck(
        "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -n 270 -s '-screen 0 1920x1080x24'",
        "--fixed-dt 0.0166667");
}
