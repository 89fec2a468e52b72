#include "engine/render/Display.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

using Size = Display::Size;

TEST(DisplayFit, TakesTheLargestWhole16By9WithinTheAreaAndTheLimit) {
    struct Case {
        const char* what;
        Size area, limit, want;
    };
    const Case cases[] = {
        {"a laptop screen without a frame", {1366, 768}, {1920, 1080}, {1360, 765}},
        {"the same less a panel and a title bar", {1366, 740 - 30}, {1920, 1080}, {1248, 702}},
        {"a full HD screen", {1920, 1080}, {1920, 1080}, {1920, 1080}},
        {"a larger screen keeps the limit", {3840, 2160}, {1920, 1080}, {1920, 1080}},
        {"a wide screen is held by its height", {2560, 720}, {1920, 1080}, {1280, 720}},
        {"a portrait screen is held by its width", {768, 1366}, {1920, 1080}, {768, 432}},
        {"a smaller limit", {1366, 768}, {1280, 720}, {1280, 720}},
        {"a tiny area still gets a playable screen", {200, 100}, {1920, 1080}, {320, 180}},
    };
    for (const Case& c : cases) EXPECT_EQ(Display::FitLandscape(c.area, c.limit), c.want) << c.what;
}

// A 64 x 36 game in a window the player made 128 x 108: scaled by 2 to 128 x 72, with black
// bars of 18 pixels above and below.
class ResizedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Clear();
        // Red on the left half of the game's screen, blue on the right, over the clear colour.
        test::AddSprite(test::MakeObject("left", {16, 18, 0}),
                        test::MakeSprite(test::SolidImage(2, 2, {255, 0, 0, 255}), {32, 36}));
        test::AddSprite(test::MakeObject("right", {48, 18, 0}),
                        test::MakeSprite(test::SolidImage(2, 2, {0, 0, 255, 255}), {32, 36}));
        ASSERT_TRUE(display.Create(Display::Mode::WINDOW, 64, 36));
        SDL_SetWindowSize(display.SdlWindow(), 128, 108);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        display.Destroy();
        Scene::Get().Clear();
    }

    // An event pushed through SDL, as the window would deliver it, then fed to the game's input
    // with the game's screen size. The window may drop it (the push then answers 0).
    void Deliver(SDL_Event event) {
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
        SDL_Event out;
        while (SDL_PollEvent(&out)) input.HandleSdlEvent(out, display.Width(), display.Height());
    }

    Display display;
    Input input;
};

TEST_F(ResizedWindowTest, ShowsTheWholeGameScaledAndScreenshotsStayTheGamesFrame) {
    int w = 0, h = 0;
    SDL_GetWindowSize(display.SdlWindow(), &w, &h);
    ASSERT_EQ(w, 128);
    EXPECT_EQ(display.Width(), 64) << "the game's screen size stays";
    EXPECT_EQ(display.Height(), 36);

    // The window's picture (the software framebuffer of the test's video driver), left white
    // by whatever was there before, so that the bars show whether a frame paints them.
    SDL_Surface* framebuffer = SDL_GetWindowSurface(display.SdlWindow());
    ASSERT_TRUE(framebuffer);
    SDL_FillRect(framebuffer, nullptr, SDL_MapRGB(framebuffer->format, 255, 255, 255));
    display.DrawFrame();
    SDL_RenderFlush(display.SdlRenderer());
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(framebuffer, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->w, 128);
    ASSERT_EQ(shown->h, 108);
    const auto shownAt = [&](int x, int row) {
        const auto* p = static_cast<const uint8_t*>(shown->pixels) + row * shown->pitch + x * 4;
        return test::Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(shownAt(64, 5), (test::Rgba{0, 0, 0, 255})) << "the bar above";
    EXPECT_EQ(shownAt(64, 102), (test::Rgba{0, 0, 0, 255})) << "the bar below";
    EXPECT_EQ(shownAt(2, 20), (test::Rgba{255, 0, 0, 255})) << "the game's left edge at the window's";
    EXPECT_EQ(shownAt(125, 87), (test::Rgba{0, 0, 255, 255})) << "its right edge";
    SDL_FreeSurface(shown);
    display.Present();

    const auto dir =
        std::filesystem::temp_directory_path() / ("quorbel_display_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(display.SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(shot->w, 64);
    EXPECT_EQ(shot->h, 36);
    EXPECT_EQ(test::PixelAt(shot, 1, 1), (test::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(test::PixelAt(shot, 62, 34), (test::Rgba{0, 0, 255, 255}));
    SDL_FreeSurface(shot);
    SDL_FreeSurface(loaded);
    std::filesystem::remove_all(dir);
}

TEST_F(ResizedWindowTest, MouseAndTouchLandWhereThePlayerSeesThem) {
    const Uint32 id = SDL_GetWindowID(display.SdlWindow());
    // Window (40, 38) is game (20, 10) from the top: (20, 25) with y up.
    SDL_Event click{};
    click.button = {SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 40, 38};
    Deliver(click);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_NEAR(input.MousePosition().x, 20, 1);
    EXPECT_NEAR(input.MousePosition().y, 25, 1);

    SDL_Event finger{};
    finger.tfinger = {SDL_FINGERDOWN, 0, 7, 1, 100.0f / 128, 72.0f / 108, 0, 0, 1, id};
    Deliver(finger);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_NEAR(input.Touches()[0].position.x, 50, 1);
    EXPECT_NEAR(input.Touches()[0].position.y, 9, 1);
}

TEST_F(ResizedWindowTest, ATouchThatBeginsInABlackBarPressesNothingAndOneJustInsideLands) {
    const Uint32 id = SDL_GetWindowID(display.SdlWindow());
    struct Case {
        const char* what;
        // The window's size and where the finger goes down in it, window pixels from the top left.
        int w, h;
        float x, y;
        bool lands;
        // Where it lands in the game, y up.
        float gameX = 0, gameY = 0;
    };
    // 128 x 108 has bars of 18 above and below the picture; 160 x 72 bars of 16 left and right.
    const Case cases[] = {
        {"in the bar above", 128, 108, 64, 6, false},
        {"in the bar above, a pixel from the picture", 128, 108, 64, 17, false},
        {"in the bar below", 128, 108, 64, 100, false},
        {"in the left bar", 160, 72, 6, 36, false},
        {"in the right bar", 160, 72, 154, 20, false},
        {"just inside the picture's top edge", 128, 108, 64, 19, true, 32, 35.5f},
        {"just inside its left edge", 160, 72, 17, 36, true, 0.5f, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_SetWindowSize(display.SdlWindow(), c.w, c.h);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.Reset();
        const auto finger = [&](Uint32 type, float x, float y) {
            SDL_Event e{};
            e.tfinger = {type, 0, 7, 1, x / static_cast<float>(c.w), y / static_cast<float>(c.h),
                         0,    0, 1, id};
            return e;
        };
        input.BeginFrame();
        Deliver(finger(SDL_FINGERDOWN, c.x, c.y));
        ASSERT_EQ(input.TouchCount(), c.lands ? 1 : 0);
        if (c.lands) {
            EXPECT_NEAR(input.Touches()[0].position.x, c.gameX, 1);
            EXPECT_NEAR(input.Touches()[0].position.y, c.gameY, 1);
        }
        // A finger that slides from the bar onto the picture and lifts there presses nothing either.
        input.BeginFrame();
        Deliver(finger(SDL_FINGERMOTION, c.w / 2.0f, c.h / 2.0f));
        EXPECT_EQ(input.TouchCount(), c.lands ? 1 : 0);
        input.BeginFrame();
        Deliver(finger(SDL_FINGERUP, c.w / 2.0f, c.h / 2.0f));
        EXPECT_EQ(input.TouchCount(), c.lands ? 1 : 0);
        if (c.lands) {
            EXPECT_EQ(input.Touches()[0].phase, TouchPhase::ENDED);
        }
    }
}

}  // namespace
}  // namespace engine
