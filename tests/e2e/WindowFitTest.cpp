// The desktop window on a laptop's screen of 1366 x 768, under Xvfb. A start without --size opens
// a window of the largest 16:9 that fits, 1360 x 765, wholly inside the screen, and the game lays
// itself out for that size; scripted clicks, in the game's pixels, answer the legal consent with
// "yes" and open the world map's settings. Then the test resizes the window as a player would
// (xdotool): to 1280 x 720, to 1024 x 768 (bars above and below) and to 1340 x 600 (bars at the
// sides). Each time the screen, read from Xvfb's framebuffer, shows the whole game scaled into the
// window, and a real mouse click at a button's visible place presses it. A last resize comes while
// the game is held without the focus. The game's own screenshot at the end is still its frame of
// 1360 x 765.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/ImageFile.h"
#include "engine/resources/Sprite.h"
#include "tests/e2e/ShotPixels.h"
#include "tests/e2e/XServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The screen of the test's X server, and the game's screen in the window that fits it.
constexpr int kScreenW = 1366, kScreenH = 768;
constexpr int kGameW = 1360, kGameH = 765;

// Places of the game's screen, in its pixels with y up, as the script gives them.
struct Point {
    int x = 0, y = 0;
};
constexpr Point kConsentYes{871, 228};
// On the yes button, off its text.
constexpr Point kConsentYesFill{1000, 205};
constexpr Point kSettingsButton{1236, 730};
constexpr Point kSettingsClose{984, 688};
// On the close button, off its cross.
constexpr Point kSettingsCloseFill{955, 719};

// Points on parts of each screen that do not move: the top bar's corners and counters, and on the
// settings their panel's controls. The map below them is left out, since the weather's clouds and
// their shadows drift over the buildings while the window is resized.
const std::vector<Point> kTopBar = {{20, 724}, {77, 736}, {387, 736}, {727, 736}, {1225, 714}, {1340, 724}};
std::vector<Point> With(std::vector<Point> points, const std::vector<Point>& more) {
    points.insert(points.end(), more.begin(), more.end());
    return points;
}
const std::vector<Point> kMapProbes = kTopBar;
const std::vector<Point> kSettingsPanel = {kSettingsCloseFill, {400, 364}, {360, 244}, {400, 74}, {822, 613}};
const std::vector<Point> kSettingsProbes = With(kTopBar, kSettingsPanel);

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The screen as Xvfb keeps it in its framebuffer file (-fbdir): an X window dump of 32-bit
// pixels. Nothing when the file is not such a dump.
std::optional<engine::Image> ReadFramebuffer(const fs::path& file) {
    const std::string data = ReadAll(file);
    const auto field = [&](size_t i) {
        const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + i * 4;
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    };
    if (data.size() < 100) return std::nullopt;
    const uint32_t headerSize = field(0), version = field(1), format = field(2), width = field(4),
                   height = field(5), byteOrder = field(7), bitsPerPixel = field(11),
                   bytesPerLine = field(12), red = field(14), green = field(15), blue = field(16),
                   colours = field(19);
    // Version 7, a Z pixmap of 32-bit pixels with 8-bit channels.
    if (version != 7 || format != 2 || bitsPerPixel != 32 || red != 0xff0000 || green != 0xff00 ||
        blue != 0xff || width == 0 || height == 0 || width > 8192 || height > 8192 ||
        bytesPerLine < width * 4)
        return std::nullopt;
    const size_t start = size_t{headerSize} + size_t{colours} * 12;
    if (data.size() < start + size_t{bytesPerLine} * height) return std::nullopt;
    engine::Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(size_t{width} * height * 4);
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(data.data()) + start + y * bytesPerLine + x * 4;
            const uint32_t v = byteOrder == 0
                                   ? uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]
                                   : uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
            uint8_t* out = &image.rgba[(y * width + x) * 4];
            out[0] = static_cast<uint8_t>(v >> 16);
            out[1] = static_cast<uint8_t>(v >> 8);
            out[2] = static_cast<uint8_t>(v);
            out[3] = 255;
        }
    return image;
}

// A rectangle of the screen, y down as X counts.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where the game's screen shows in a window: scaled to fit, centred, bars where shapes differ.
struct Picture {
    double x = 0, y = 0, scale = 1;
    double Right() const { return x + kGameW * scale; }
    double Bottom() const { return y + kGameH * scale; }
    // The screen pixel that shows the game's point.
    Point Of(Point p) const {
        return {static_cast<int>(x + (p.x + 0.5) * scale),
                static_cast<int>(y + (kGameH - 1 - p.y + 0.5) * scale)};
    }
};
Picture PictureIn(Rect window) {
    const double scale =
        std::min(static_cast<double>(window.w) / kGameW, static_cast<double>(window.h) / kGameH);
    return {window.x + (window.w - kGameW * scale) / 2, window.y + (window.h - kGameH * scale) / 2, scale};
}

shots::Rgb ScreenAt(const engine::Image& screen, int x, int y) {
    return shots::PixelAt(screen, x, screen.height - 1 - y);
}

// Whether the screen shows the frame's point at its scaled place. Scaling blends neighbouring
// pixels of the frame: the point matches any of those around it.
bool Shows(const engine::Image& screen, const Picture& pic, const engine::Image& frame, Point p) {
    const int reach = static_cast<int>(1 / pic.scale) + 1;
    const Point at = pic.Of(p);
    const shots::Rgb seen = ScreenAt(screen, at.x, at.y);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (shots::Near(seen, shots::PixelAt(frame, p.x + dx, p.y + dy), 24)) return true;
    return false;
}

// What is wrong with the screen as a picture of the game's frame scaled into the window; empty
// when nothing is: black bars outside the picture, the picture reaching its four corners, each
// probe of the frame at its scaled place, and none of the probes of a screen that must be gone.
std::string Misfits(const engine::Image& screen, Rect window, const engine::Image& frame,
                    const std::vector<Point>& probes, const engine::Image* gone = nullptr,
                    const std::vector<Point>& goneProbes = {}) {
    std::ostringstream wrong;
    const Picture pic = PictureIn(window);
    const auto black = [&](int x, int y) { return ScreenAt(screen, x, y).Brightness() <= 4; };
    const int left = static_cast<int>(pic.x), right = static_cast<int>(pic.Right());
    const int top = static_cast<int>(pic.y), bottom = static_cast<int>(pic.Bottom());
    for (const int f : {1, 2, 3}) {
        const int alongX = window.x + window.w * f / 4, alongY = window.y + window.h * f / 4;
        if (left - window.x > 6 && (!black(left - 3, alongY) || !black(window.x + 2, alongY)))
            wrong << "no bar at the left; ";
        if (window.x + window.w - right > 6 &&
            (!black(right + 2, alongY) || !black(window.x + window.w - 3, alongY)))
            wrong << "no bar at the right; ";
        if (top - window.y > 6 && (!black(alongX, top - 3) || !black(alongX, window.y + 2)))
            wrong << "no bar above; ";
        if (window.y + window.h - bottom > 6 &&
            (!black(alongX, bottom + 2) || !black(alongX, window.y + window.h - 3)))
            wrong << "no bar below; ";
    }
    for (const Point corner : {Point{left + 3, top + 3}, Point{right - 4, top + 3},
                               Point{left + 3, bottom - 4}, Point{right - 4, bottom - 4}})
        if (black(corner.x, corner.y))
            wrong << "the picture misses its corner " << corner.x << "," << corner.y << "; ";
    for (const Point p : probes)
        if (!Shows(screen, pic, frame, p)) {
            const Point at = pic.Of(p);
            const shots::Rgb seen = ScreenAt(screen, at.x, at.y);
            const shots::Rgb want = shots::PixelAt(frame, p.x, p.y);
            wrong << "game " << p.x << "," << p.y << " at " << at.x << "," << at.y << " shows " << seen.r
                  << "," << seen.g << "," << seen.b << " for " << want.r << "," << want.g << "," << want.b
                  << "; ";
        }
    if (gone)
        for (const Point p : goneProbes)
            if (Shows(screen, pic, *gone, p))
                wrong << "game " << p.x << "," << p.y << " still shows the old screen; ";
    return wrong.str();
}

// Starts a program; its pid, 0 on failure.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env,
            posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), env.empty() ? environ : envp.data()) != 0)
        return 0;
    return pid;
}

// Asks every tenth of a second until `done` holds or `seconds` have passed; whether it held.
bool Await(double seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

class WindowFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorbel_windowfit_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "fb");
    }
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        xserver.Stop();
        if (!::testing::Test::HasFailure() && !std::getenv("QUORBEL_KEEP_SHOTS")) fs::remove_all(dir);
    }

    // An X server with the laptop's screen, its frame buffer in the test's folder.
    bool StartXvfb() {
        if (!xserver.Start(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
                           {"-fbdir", (dir / "fb").string()}))
            return false;
        display = xserver.Display();
        return true;
    }

    // An X tool on the test's display; what it printed.
    std::string X(const std::string& command) const {
        std::string out;
        if (FILE* p = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, p)) out += buffer;
            pclose(p);
        }
        return out;
    }

    // The window's place and size on the screen as the X server has them.
    Rect WindowRect() const {
        Rect r;
        std::istringstream lines(X("xdotool getwindowgeometry --shell " + window));
        std::string line;
        while (std::getline(lines, line)) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") r.x = value;
            if (key == "Y") r.y = value;
            if (key == "WIDTH") r.w = value;
            if (key == "HEIGHT") r.h = value;
        }
        return r;
    }

    std::string Log() const { return ReadAll(dir / "run.log"); }
    bool Logged(const std::string& line) const { return Log().find(line) != std::string::npos; }

    std::string ShotFile(const std::string& name) const { return (dir / (name + ".png")).string(); }
    engine::Image Shot(const std::string& name) const {
        auto image = engine::ImageFile::Load(ShotFile(name));
        return image ? *image : engine::Image{};
    }

    // Resizes the window at the screen's top left; once the game has it, waits until the screen
    // shows the frame's probes in it. What was wrong, if it never did; the screen is kept as
    // "<name>.png".
    std::string ResizeAndLook(int w, int h, const engine::Image& frame, const std::vector<Point>& probes,
                              const std::string& name, const engine::Image* gone = nullptr,
                              const std::vector<Point>& goneProbes = {}) {
        X("xdotool windowmove " + window + " 0 0 windowsize " + window + " " + std::to_string(w) + " " +
          std::to_string(h));
        const std::string size = "Window size : " + std::to_string(w) + "x" + std::to_string(h);
        if (!Await(20, [&] { return Logged(size); })) return "the game never saw " + size;
        return Look(frame, probes, name, gone, goneProbes);
    }

    std::string Look(const engine::Image& frame, const std::vector<Point>& probes, const std::string& name,
                     const engine::Image* gone = nullptr, const std::vector<Point>& goneProbes = {}) {
        std::string wrong = "no screen";
        Rect rect;
        std::optional<engine::Image> screen;
        Await(20, [&] {
            rect = WindowRect();
            screen = ReadFramebuffer(dir / "fb" / "Xvfb_screen0");
            wrong = screen ? Misfits(*screen, rect, frame, probes, gone, goneProbes) : "no screen";
            return wrong.empty();
        });
        if (screen) engine::ImageFile::SavePng(*screen, ShotFile(name));
        return wrong;
    }

    // A real click of the mouse where the window shows the game's point.
    void ClickAt(Point p) const {
        const Rect rect = WindowRect();
        const Point at = PictureIn({0, 0, rect.w, rect.h}).Of(p);
        X("xdotool mousemove --window " + window + " " + std::to_string(at.x) + " " + std::to_string(at.y) +
          " click 1");
    }

    fs::path dir;
    e2e::XServer xserver;
    std::string display;
    std::string window;
    pid_t game = 0;
};

TEST_F(WindowFitTest, TheWindowFitsALaptopScreenAndScalesWhenResized) {
    const std::string program = std::string(QUORBEL_BINARY_DIR) + "/quorbel";
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(StartXvfb());

    std::ofstream(dir / "input.txt") << "@3s click " << kConsentYes.x << " " << kConsentYes.y << "\n"
                                     << "@5s click " << kSettingsButton.x << " " << kSettingsButton.y << "\n";
    const auto shot = [&](const char* name, const char* at) { return ShotFile(name) + "@" + at; };
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    // The display's own libraries (X11, GL, D-Bus) keep allocations to the end of the process, which
    // a leak-checking build would report; the headless runs check the game's own leaks.
    game = Spawn({program,
                  "--skip-intro",
                  "--skip-tutorials",
                  "--fixed-dt",
                  "0.0166667",
                  "--now",
                  "2025-03-01T12:00:00",
                  "--seconds",
                  "900",
                  "--data-dir",
                  (dir / "data").string(),
                  "--log",
                  (dir / "run.log").string(),
                  "--script",
                  (dir / "input.txt").string(),
                  "--screenshot",
                  shot("consent", "2.8"),
                  "--screenshot",
                  shot("map", "4.8"),
                  "--screenshot",
                  shot("settings", "6.3"),
                  "--screenshot",
                  shot("end", "900")},
                 {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                  "HOME=" + dir.string(), "ASAN_OPTIONS=detect_leaks=0"},
                 &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(Await(90, [&] { return Logged("Screenshot : " + ShotFile("settings")); })) << Log();
    window = X("xdotool search --name '^Quorbel$'");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty());

    // The window opened at the largest 16:9 that fits, wholly inside the screen, and the game
    // took its size.
    const Rect opened = WindowRect();
    EXPECT_EQ(opened.w, kGameW);
    EXPECT_EQ(opened.h, kGameH);
    EXPECT_TRUE(opened.x >= 0 && opened.y >= 0 && opened.x + opened.w <= kScreenW &&
                opened.y + opened.h <= kScreenH)
        << opened.x << "," << opened.y;
    EXPECT_TRUE(Logged("Screen : 1360/765")) << Log();

    // The scripted clicks, in the game's pixels: "yes" answered the consent, and the settings
    // opened over the map.
    EXPECT_TRUE(Logged("Legal consent accepted : personal ads 1")) << Log();
    const engine::Image consent = Shot("consent"), map = Shot("map"), settings = Shot("settings");
    for (const engine::Image* image : {&consent, &map, &settings}) {
        ASSERT_EQ(image->width, kGameW);
        ASSERT_EQ(image->height, kGameH);
    }
    const shots::Rgb yes = shots::PixelAt(consent, kConsentYesFill.x, kConsentYesFill.y);
    EXPECT_GT(yes.b, yes.r + 80) << "the consent's yes button under the click";
    EXPECT_FALSE(shots::Near(shots::PixelAt(map, kConsentYesFill.x, kConsentYesFill.y), yes, 40))
        << "and gone after it";
    const shots::Rgb close = shots::PixelAt(settings, kSettingsCloseFill.x, kSettingsCloseFill.y);
    EXPECT_TRUE(close.r > 200 && close.b < 90) << "the settings' close button";
    EXPECT_FALSE(shots::Near(shots::PixelAt(map, kSettingsCloseFill.x, kSettingsCloseFill.y), close, 40));

    // Smaller, the same shape: the settings scaled down; a click on their close button closes them.
    EXPECT_EQ(ResizeAndLook(1280, 720, settings, kSettingsProbes, "screen-1280x720"), "");
    ClickAt(kSettingsClose);
    EXPECT_EQ(Look(map, kMapProbes, "screen-1280x720-closed", &settings, kSettingsPanel), "");

    // Taller: bars above and below; the settings button opens the settings again.
    EXPECT_EQ(ResizeAndLook(1024, 768, map, kMapProbes, "screen-1024x768", &settings, kSettingsPanel), "");
    ClickAt(kSettingsButton);
    EXPECT_EQ(Look(settings, kSettingsProbes, "screen-1024x768-settings"), "");

    // Wider: bars at the sides.
    EXPECT_EQ(ResizeAndLook(1340, 600, settings, kSettingsProbes, "screen-1340x600"), "");

    // Without the focus the game is held and draws nothing new, yet a resized window still
    // shows its picture at the new size.
    std::string root = X("xdotool search --maxdepth 0 ''");
    X("xdotool windowfocus " + root.substr(0, root.find('\n')));
    EXPECT_TRUE(Await(20, [&] { return Logged("Life cycle : blur"); })) << Log();
    EXPECT_EQ(ResizeAndLook(1280, 720, settings, kSettingsProbes, "screen-held-1280x720"), "");

    // Closing the program takes the last screenshot: the game's own frame, not the window's.
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    game = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const engine::Image end = Shot("end");
    ASSERT_EQ(end.width, kGameW) << Log();
    ASSERT_EQ(end.height, kGameH);
    EXPECT_EQ(Misfits(end, {0, 0, kGameW, kGameH}, settings, kSettingsProbes), "");
}

}  // namespace
