// The first stage of the first area in the real program, headless: the mission's loading runs to
// its end, the generated map shows its ground, water, props and the squad's stand-ins at the
// centre, a drag on the screen steers the squad and the view follows, and the mouse wheel zooms
// the view out. Checked on screenshots.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/ImageFile.h"
#include "tests/e2e/MissionLanding.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb PixelAt(const engine::Image& image, int x, int y) {
    const size_t i = (static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

bool Near(Rgb c, Rgb want, int tolerance = 6) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// Colours of the generated art and the stand-ins.
constexpr Rgb kGrass{100, 154, 66};
constexpr Rgb kWater{64, 134, 214};
constexpr Rgb kDeepWater{28, 66, 150};
constexpr Rgb kPath{164, 132, 88};
constexpr Rgb kDaughter{236, 110, 150};

int Count(const engine::Image& image, Rgb colour) {
    int n = 0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) n += Near(PixelAt(image, x, y), colour) ? 1 : 0;
    return n;
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Found() const { return x1 >= 0; }
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

Box Bounds(const engine::Image& image, Rgb colour) {
    Box b;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Near(PixelAt(image, x, y), colour)) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// The dirt path of the first map runs up the whole map through the landing point: where it
// crosses a row near the top of the screen, away from every figure.
Box PathAcross(const engine::Image& image, int y) {
    Box b;
    for (int x = 0; x < image.width; ++x)
        if (Near(PixelAt(image, x, y), kPath, 10)) {
            b.x0 = std::min(b.x0, x);
            b.x1 = std::max(b.x1, x);
            b.y0 = b.y1 = y;
        }
    return b;
}

class CombatGroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorbel-combat-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The steering starts 2 s after the drone has set the family down, once the controls are in.
        const double landedAt = e2e::LandingTime();
        ASSERT_GT(landedAt, 0) << "the drone set the family down";
        dragAt = landedAt + 2;
        std::ofstream script(dir / "input.txt");
        script << "# accept the legal consent of the first start: its \"yes\" button\n@2.8s tap 1230 322\n"
               << "# steer the squad right with the stick, from the lower left of the screen\n"
               << "@" << dragAt << "s drag 400 300 1000 300 1.5s\n"
               << "# zoom out with the wheel, a notch a frame for two and a half seconds\n";
        const int wheelFrom = static_cast<int>(std::lround((dragAt + 3) * 60));
        for (int f = wheelFrom; f < wheelFrom + 150; ++f) script << "@" << f << "f wheel -0.4 960 540\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::vector<double>& times) {
        std::string cmd = "\"" QUORBEL_BINARY_DIR
                          "/quorbel\" --headless --skip-intro --size 1920x1080 --seed 2 --now "
                          "2025-03-01T11:30:00 --level 1-1 --skip-tutorials --seconds " +
                          std::to_string(dragAt + 7.5) + " --data-dir \"" + (dir / "data").string() +
                          "\" --log \"" + (dir / "run.log").string() + "\" --script \"" +
                          (dir / "input.txt").string() + "\"";
        for (size_t i = 0; i < times.size(); ++i)
            cmd += " --screenshot \"" + Shot(i) + "@" + std::to_string(times[i]) + "\"";
        return std::system((cmd + " >/dev/null 2>&1").c_str());
    }
    std::string Shot(size_t i) const { return (dir / ("shot" + std::to_string(i) + ".png")).string(); }
    std::string Log() const {
        std::ifstream in(dir / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    double dragAt = 0;
};

}  // namespace

TEST_F(CombatGroundTest, TheFirstStageShowsItsMapThenPansWithTheSquadAndZoomsOut) {
    // At the mission's start, once the view has followed the steering, and zoomed out.
    const std::vector<double> times{dragAt - 0.2, dragAt + 2.9, dragAt + 7.2};
    ASSERT_EQ(Run(times), 0);
    const std::string log = Log();
    ASSERT_NE(log.find("Start level 0/0"), std::string::npos) << log;
    EXPECT_NE(log.find("Loading state LEVEL"), std::string::npos);
    EXPECT_NE(log.find("Loading LEVEL step 30"), std::string::npos);
    EXPECT_NE(log.find("Mission shown"), std::string::npos);
    EXPECT_EQ(log.find("Map Maps/"), std::string::npos) << "every map document is read";
    EXPECT_EQ(log.find("has not arrived"), std::string::npos) << "both tile sets are drawn";

    std::vector<engine::Image> shots;
    for (size_t i = 0; i < times.size(); ++i) {
        std::optional<engine::Image> image = engine::ImageFile::Load(Shot(i));
        ASSERT_TRUE(image) << "no screenshot at " << times[i] << " s";
        ASSERT_EQ(image->width, 1920);
        ASSERT_EQ(image->height, 1080);
        shots.push_back(std::move(*image));
    }
    const engine::Image& start = shots[0];
    const engine::Image& panned = shots[1];
    const engine::Image& zoomed = shots[2];

    // The map's ground, its water and the daughter's stand-in at the screen's lower middle, at
    // the view's zoom of 1.25.
    EXPECT_GT(Count(start, kGrass), 20000);
    EXPECT_GT(Count(start, kWater), 2000);
    const Box daughter = Bounds(start, kDaughter);
    ASSERT_TRUE(daughter.Found());
    EXPECT_NEAR((daughter.x0 + daughter.x1) / 2, 960, 120);
    EXPECT_NEAR(daughter.y0, 0.4 * 1080, 80) << "her feet stand on the map's centre";
    EXPECT_NEAR(daughter.Height(), 130 * 1.25, 6);

    // Steering right: the squad walks and the view follows, so the map moves left on screen.
    const Box pathBefore = PathAcross(start, 1000), pathAfter = PathAcross(panned, 1000);
    ASSERT_TRUE(pathBefore.Found());
    ASSERT_TRUE(pathAfter.Found());
    EXPECT_NEAR(pathBefore.Width(), 252 * 1.25, 8) << "one tile, its thin frame aside";
    EXPECT_LT(pathAfter.x0, pathBefore.x0 - 200);
    const Box daughterAfter = Bounds(panned, kDaughter);
    ASSERT_TRUE(daughterAfter.Found());
    EXPECT_NEAR((daughterAfter.x0 + daughterAfter.x1) / 2, 960, 200) << "the view keeps the squad in sight";

    // Zoomed out to the whole width of the map: tiles, figures and water come out smaller, and
    // more of the map shows.
    const Box pathZoomed = PathAcross(zoomed, 1000);
    ASSERT_TRUE(pathZoomed.Found());
    EXPECT_NEAR(pathZoomed.Width(), 1920.0 / 24, 6) << "24 tiles across the screen";
    const Box daughterZoomed = Bounds(zoomed, kDaughter);
    ASSERT_TRUE(daughterZoomed.Found());
    EXPECT_LT(daughterZoomed.Height(), daughter.Height() / 3);
    EXPECT_GT(Count(zoomed, kDeepWater), 0);
    EXPECT_GT(Count(zoomed, kWater), Count(start, kWater));
}
