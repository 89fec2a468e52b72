/*
 * Draws small scenes off screen and compares pixels with values worked out by hand or with a
 * stored PNG. A test fills the shared Scene, Shoot rebuilds the draw state and renders it to a
 * surface, and PixelAt reads the result. World y grows upwards while surface rows grow downwards,
 * so on a target of height h a world point (x, y) lies at about row h - y. Further tests use
 * TextureCache directly, feed settings to the components, and take one scene through Display in
 * both of its modes.
 */
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

using test::AddSprite;
using test::MakeObject;
using test::MakeSprite;
using test::PixelAt;
using test::Rgba;
using test::SolidImage;

// ScreenshotMatchesReference reads this picture, and overwrites it first when
// QUORBEL_UPDATE_REFERENCE is set.
const std::string kReference = std::string(QUORBEL_TEST_DATA_DIR) + "/render/two_rects_64x48.png";

class RenderSystemTest : public ::testing::Test {
protected:
    // Scene is one instance for the whole process, so objects left by another test would be drawn
    // into this one's picture.
    void SetUp() override { Scene::Get().Clear(); }
    void TearDown() override { Scene::Get().Clear(); }

    // Builds anew on each call, so a tint, scale or mask changed since the last shot takes effect.
    // The tests treat the surface as belonging to render: none of them frees it, and each reads
    // its pixels before shooting again.
    SDL_Surface* Shoot(int w, int h) {
        render.Build();
        return render.RenderOffscreen(w, h);
    }

    RenderSystem render;
};

void ExpectNear(Rgba actual, Rgba expected, int tolerance, const char* what) {
    // Compares red, green and blue only; alpha is left out.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i << ": " << int(actual[0])
                                                       << "," << int(actual[1]) << "," << int(actual[2]);
}

// Two coloured rectangles (one flipped, one turned and translucent), a brightened square and a
// square clipped by a mask, on a 64 x 48 target.
void BuildReferenceScene() {
    // Left half red, right half green; flipped it shows green on the left.
    auto halves = test::MakeImage(8, 4, [](int x, int) {
        return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    });
    // Covers x 8 to 24 and rows 32 to 40, so the checks at columns 12 and 20 fall on either side
    // of the middle, where the flip swaps the colours.
    auto* flipped = AddSprite(MakeObject("flipped", {16, 12, 0}), MakeSprite(halves, {16, 8}));
    flipped->flipX = true;

    SceneObject* turned = MakeObject("turned", {40, 30, -1});
    turned->transform.localRotation = 30;
    AddSprite(turned, MakeSprite(SolidImage(4, 4, {255, 255, 255, 255}), {20, 10}),
              Color(0.2f, 0.4f, 1, 0.8f));

    AddSprite(MakeObject("bright", {8, 40, 0}), MakeSprite(SolidImage(2, 2, {128, 128, 128, 255}), {10, 10}),
              Color(1.5f, 1, 0.5f));

    // The mask spans x 48 to 64 and rows 30 to 46. The clipped child sits at world (50, 10) and
    // would span x 35 to 65 and rows 23 to 53 by itself, so the checks at (44, 38) and (56, 28)
    // hit places that only the mask keeps empty.
    SceneObject* window = MakeObject("window", {56, 10, 0});
    auto* mask = window->AddComponent<SpriteMask>();
    mask->size = {16, 16};
    auto* clipped = AddSprite(MakeObject("clipped", {-6, 0, 0}, window),
                              MakeSprite(SolidImage(1, 1, {255, 255, 255, 255}), {30, 30}), Color(1, 1, 0));
    clipped->maskInteraction = MaskInteraction::VISIBLE_INSIDE_MASK;
}

TEST_F(RenderSystemTest, ScreenshotMatchesReference) {
    BuildReferenceScene();
    SDL_Surface* shot = Shoot(64, 48);
    ASSERT_NE(shot, nullptr);

    // Spot checks worked out by hand (screen row = 48 - world y).
    ExpectNear(PixelAt(shot, 1, 1), {30, 34, 44}, 0, "background");
    ExpectNear(PixelAt(shot, 12, 36), {0, 255, 0}, 0, "flipped left half");
    ExpectNear(PixelAt(shot, 20, 36), {255, 0, 0}, 0, "flipped right half");
    // White tinted to (51, 102, 255) at alpha 0.8 over the background (30, 34, 44): red is 51 *
    // 0.8 + 30 * 0.2 = 46.8, green 88.4 and blue 212.8.
    ExpectNear(PixelAt(shot, 40, 18), {47, 88, 213}, 2, "turned, translucent");
    ExpectNear(PixelAt(shot, 8, 8), {192, 128, 64}, 1, "brightened");
    ExpectNear(PixelAt(shot, 56, 38), {255, 255, 0}, 0, "inside the mask");
    ExpectNear(PixelAt(shot, 44, 38), {30, 34, 44}, 0, "left of the mask");
    ExpectNear(PixelAt(shot, 56, 28), {30, 34, 44}, 0, "above the mask");
    // The turned rectangle's right end rises, as a counter-clockwise turn puts it.
    ExpectNear(PixelAt(shot, 48, 14), {47, 88, 213}, 2, "inside the turn");
    // This point is 8 right of and 4 below the centre, inside the rectangle if it were unturned or
    // turned clockwise. Turned back by 30 degrees it lies about 7.5 below the centre line, beyond
    // the half height of 5.
    ExpectNear(PixelAt(shot, 48, 22), {30, 34, 44}, 0, "outside the turn");

    // A refreshing run then compares the picture with the file it has just written, so in that run
    // only the spot checks above judge what was drawn.
    if (std::getenv("QUORBEL_UPDATE_REFERENCE")) {
        // Refresh on purpose: QUORBEL_UPDATE_REFERENCE=1 ctest --preset debug -R ScreenshotMatchesReference
        ASSERT_TRUE(RenderSystem::SavePng(shot, kReference));
    }
    SDL_Surface* loaded = IMG_Load(kReference.c_str());
    ASSERT_NE(loaded, nullptr) << kReference;
    // PixelAt needs a known byte order, and a PNG may load in another pixel format. The conversion
    // makes a new surface, so the loaded one can go at once.
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(reference->w, 64);
    ASSERT_EQ(reference->h, 48);
    int off = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgba a = PixelAt(shot, x, y), b = PixelAt(reference, x, y);
            for (int i = 0; i < 3; ++i)
                if (std::abs(a[i] - b[i]) > 8) {
                    // Counts pixels, not channels: the first channel that is more than 8 off
                    // settles it.
                    ++off;
                    break;
                }
        }
    SDL_FreeSurface(reference);
    // A few edge pixels of the turned rectangle may land differently; nothing more.
    EXPECT_LE(off, 12);
}

TEST_F(RenderSystemTest, ASpriteSetToShowOutsideItsMaskLeavesTheMasksRectangleOut) {
    // A 40 x 30 yellow rectangle at the middle of a 64 x 48 target, with a 10 x 10 mask at its
    // centre; half-transparent, so that a pixel drawn twice would come out brighter. (The image
    // has the drawn size: a scaled blit rounds the source part of a narrow band away.)
    SceneObject* gauge = MakeObject("gauge", {32, 24, 0});
    auto* r = AddSprite(gauge, MakeSprite(SolidImage(40, 30, {255, 255, 255, 255}), {40, 30}),
                        Color(1, 1, 0, 0.5f));
    r->maskInteraction = MaskInteraction::VISIBLE_OUTSIDE_MASK;
    // The mask sits on a child of the gauge and covers x 27 to 37 and rows 19 to 29, inside the
    // rectangle's x 12 to 52 and rows 9 to 39.
    auto* mask = MakeObject("mask", {0, 0, 0}, gauge)->AddComponent<SpriteMask>();
    mask->size = {10, 10};
    SDL_Surface* shot = Shoot(64, 48);
    ASSERT_NE(shot, nullptr);
    // Half yellow over the background: 255 * 0.5 + 30 * 0.5 = 142.5 for red. Drawn twice, red
    // would reach about 199, far outside the tolerance of 2.
    const Rgba background{30, 34, 44}, once{143, 144, 22};
    struct Case {
        int x, y;
        Rgba expected;
        const char* what;
    };
    // Screen rows count from the top: world y 24 is row 24.
    const Case cases[] = {
        {32, 24, background, "inside the mask"},  {28, 21, background, "inside, near its corner"},
        {32, 12, once, "above the mask"},         {32, 36, once, "below the mask"},
        {20, 24, once, "left of the mask"},       {44, 24, once, "right of the mask"},
        {14, 11, once, "the rectangle's corner"}, {5, 24, background, "beside the rectangle"}};
    for (const Case& c : cases) ExpectNear(PixelAt(shot, c.x, c.y), c.expected, 2, c.what);

    // Off, the mask cuts nothing out.
    mask->enabled = false;
    shot = Shoot(64, 48);
    ASSERT_NE(shot, nullptr);
    ExpectNear(PixelAt(shot, 32, 24), once, 2, "mask off");
}

TEST_F(RenderSystemTest, TintBrightensAboveOne) {
    struct Case {
        Color tint;
        Rgba expected;
    };
    // Tint multiplies the grey 128 and stops at 255: 128 * 2 is 256 and shows as 255. With alpha
    // the stop comes before the blend, so the last row's red is 255 * 0.5 + 30 * 0.5 = 142.5.
    const Case cases[] = {{Color(1, 1, 1), {128, 128, 128}},
                          {Color(2, 2, 2), {255, 255, 255}},
                          {Color(1.5f, 0.5f, 0), {192, 64, 0}},
                          {Color(1, 1, 1, 0.5f), {79, 81, 86}},
                          {Color(2, 1, 1, 0.5f), {143, 81, 86}}};
    auto* r =
        AddSprite(MakeObject("s", {4, 4, 0}), MakeSprite(SolidImage(1, 1, {128, 128, 128, 255}), {8, 8}));
    for (const Case& c : cases) {
        r->color = c.tint;
        SDL_Surface* shot = Shoot(8, 8);
        ASSERT_NE(shot, nullptr);
        ExpectNear(PixelAt(shot, 4, 4), c.expected, 2, "tinted");
    }
}

TEST_F(RenderSystemTest, PicturesThatMeetInTheWorldMeetOnScreenAtAnyScale) {
    // A row of ten white tiles of 10 units under a holder scaled by a fraction: no gap of the
    // background shows between them, and the row ends where the scaled world says.
    SceneObject* holder = MakeObject("holder", {0.3f, 2, 0});
    // Tile edges fall on fractions: 0.3, 6.67, 13.04, 19.41 and so on. Two neighbours must round
    // their shared edge to the same column; rounding each width of 6.37 to 6 by itself would open
    // gaps.
    holder->transform.localScale = {0.637f, 0.637f, 1};
    auto white = SolidImage(2, 2, {255, 255, 255, 255});
    for (int i = 0; i < 10; ++i)
        AddSprite(MakeObject("tile", {10.0f * i, 0, 0}, holder), MakeSprite(white, {10, 10}, {0, 0}));
    SDL_Surface* shot = Shoot(80, 12);
    ASSERT_NE(shot, nullptr);
    // The row ends at 0.3 + 63.7 = 64, so columns 1 to 63 must be white and column 65 background.
    // Column 64, right at the edge, is not checked.
    const int last = static_cast<int>(std::nearbyint(0.3f + 100 * 0.637f));
    for (int x = 1; x < last; ++x) ExpectNear(PixelAt(shot, x, 12 - 4), {255, 255, 255}, 0, "inside the row");
    ExpectNear(PixelAt(shot, last + 1, 12 - 4), {30, 34, 44}, 0, "after the row");
}

TEST_F(RenderSystemTest, MirroringScaleFlipsAboutThePivot) {
    // Top half blue, bottom half white; pivot at the bottom edge.
    auto image = test::MakeImage(2, 2, [](int, int y) {
        return y == 0 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
    });
    SceneObject* o = MakeObject("m", {8, 8, 0});
    // The pivot puts the object's position at the middle of the bottom edge: upright the picture
    // fills rows 4 to 7, and mirrored it hangs below the pivot in rows 8 to 11.
    AddSprite(o, MakeSprite(image, {4, 4}, {0.5f, 0}));
    SDL_Surface* shot = Shoot(16, 16);
    ExpectNear(PixelAt(shot, 8, 8 - 1), {255, 255, 255}, 0, "upright: white at the pivot");
    ExpectNear(PixelAt(shot, 8, 8 - 4), {0, 0, 255}, 0, "upright: blue on top");
    o->transform.localScale = {1, -1, 1};
    shot = Shoot(16, 16);
    ExpectNear(PixelAt(shot, 8, 8 - 1), {30, 34, 44}, 0, "mirrored: nothing above the pivot");
    ExpectNear(PixelAt(shot, 8, 8), {255, 255, 255}, 0, "mirrored: white below the pivot");
    ExpectNear(PixelAt(shot, 8, 8 + 3), {0, 0, 255}, 0, "mirrored: blue at the bottom");
}

TEST_F(RenderSystemTest, DrawsTextAtItsPixelSize) {
    SceneObject* o = MakeObject("t", {100, 60, 0});
    // A font size of 40 at this scale makes the 49-pixel line: 40 * 12.25 / 10.
    o->transform.localScale = {12.25f, 12.25f, 1};
    auto* t = o->AddComponent<TextMesh>();
    t->fontSize = 40;
    t->color = Color(1, 1, 1);
    t->SetText("HHHH");
    SDL_Surface* shot = Shoot(200, 120);
    ASSERT_NE(shot, nullptr);
    // Start values no pixel can have: -1 means no lit pixel was found, and 1000 lies beyond the
    // width of 200, so the first hit replaces it.
    int top = -1, bottom = -1, left = 1000, right = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            if (PixelAt(shot, x, y)[0] > 128) {
                if (top < 0) top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Capital H of a 49-pixel line is about 36 pixels tall, centred on the object.
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom - top + 1, 36, 4);
    EXPECT_NEAR((top + bottom) / 2.0, 120 - 60, 5);
    const Rect bounds = t->WorldBounds();
    EXPECT_GE(left, bounds.x - 1);
    EXPECT_LE(right, bounds.Right() + 1);
}

TEST_F(RenderSystemTest, TextureCacheDropsTexturesOfDeadImages) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner block ends the cache before its renderer is destroyed below, since textures
        // must not outlive the renderer they came from.
        TextureCache cache(sdl);
        auto kept = SolidImage(2, 2, {1, 2, 3, 255});
        // The same pixels as kept but another image: entries go by image and not by content, so
        // both count towards the size.
        auto dropped = SolidImage(2, 2, {1, 2, 3, 255});
        SDL_Texture* t = cache.Get(kept).texture;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(cache.Get(kept).texture, t);
        EXPECT_TRUE(cache.Get(kept).opaque);
        // One step below full alpha is enough to lose the opaque mark.
        auto seeThrough = SolidImage(2, 2, {1, 2, 3, 254});
        EXPECT_FALSE(cache.Get(seeThrough).opaque);
        seeThrough.reset();
        ASSERT_NE(cache.Get(dropped).texture, nullptr);
        // The image behind seeThrough is already gone, but its entry stays until EvictDead runs,
        // which then drops it together with dropped.
        EXPECT_EQ(cache.Size(), 3u);
        dropped.reset();
        cache.EvictDead();
        EXPECT_EQ(cache.Size(), 1u);

        Log::Capture capture;
        auto broken = std::make_shared<Image>();
        broken->width = 4;
        broken->height = 4;
        // A 4 x 4 picture needs 64 bytes of RGBA, so 10 cannot make a texture.
        broken->rgba.resize(10);
        broken->id = Image::NextId();
        EXPECT_EQ(cache.Get(broken).texture, nullptr);
        EXPECT_EQ(cache.Get(broken).texture, nullptr);
        // Two requests but one error: the failure is remembered, so a broken image does not fill
        // the log each time it is asked for.
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(RenderSystemTest, SpriteRendererReadsTemplateSettings) {
    auto sprite = MakeSprite(SolidImage(1, 1, {255, 255, 255, 255}), {4, 4});
    std::string asked;
    // The resolver is static and this lambda holds references to locals, so it must be taken out
    // again before the test returns.
    SpriteRenderer::spriteResolver = [&](const std::string& path) {
        asked = path;
        return sprite;
    };
    auto* r = MakeObject("s", {})->AddComponent<SpriteRenderer>();
    r->ApplySettings(ComponentSettings::parse(R"({"sprite": "GFX/Dummy/Box", "color": [1, 0.5, 0.25, 0.5],
        "flipX": true, "flipY": false, "visible": false, "maskInteraction": 1})"));
    SpriteRenderer::spriteResolver = nullptr;
    EXPECT_EQ(asked, "GFX/Dummy/Box");
    EXPECT_EQ(r->sprite, sprite);
    EXPECT_EQ(r->color, Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_TRUE(r->flipX);
    EXPECT_FALSE(r->visible);
    EXPECT_EQ(r->maskInteraction, MaskInteraction::VISIBLE_INSIDE_MASK);

    // Values of the wrong type or range, such as a colour given as text or a mask interaction of
    // 7, leave the fields as the first call set them.
    r->ApplySettings(ComponentSettings::parse(
        R"({"sprite": "GFX/Other", "color": "red", "flipX": 1, "maskInteraction": 7, "visible": "yes"})"));
    EXPECT_EQ(r->sprite, sprite); // no resolver: left alone
    EXPECT_EQ(r->color, Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->maskInteraction, MaskInteraction::VISIBLE_INSIDE_MASK);
    EXPECT_FALSE(r->visible);
    r->ApplySettings(ComponentSettings::parse(R"({"maskInteraction": "VISIBLE_OUTSIDE_MASK"})"));
    EXPECT_EQ(r->maskInteraction, MaskInteraction::VISIBLE_OUTSIDE_MASK);

    auto* mask = MakeObject("m", {})->AddComponent<SpriteMask>();
    // The pivot names only x, so y keeps its default of 0.5.
    mask->ApplySettings(
        ComponentSettings::parse(R"({"size": [12, 8], "pivot": {"x": 0}, "enabled": false})"));
    EXPECT_EQ(mask->size, Vec2(12, 8));
    EXPECT_EQ(mask->pivot, Vec2(0, 0.5f));
    EXPECT_FALSE(mask->enabled);
}

TEST_F(RenderSystemTest, DisplaySavesTheSameScreenshotInBothModes) {
    BuildReferenceScene();
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("quorbel_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string headlessFile = (dir / "headless.png").string();
    const std::string windowFile = (dir / "window.png").string();

    Display headless;
    ASSERT_TRUE(headless.Create(Display::Mode::HEADLESS, 64, 48));
    headless.DrawFrame();
    headless.Present();
    ASSERT_TRUE(headless.SaveScreenshot(headlessFile));

    // The dummy video driver gives a window with a software framebuffer.
    Display window;
    ASSERT_TRUE(window.Create(Display::Mode::WINDOW, 64, 48));
    window.DrawFrame();
    window.Present();
    ASSERT_TRUE(window.SaveScreenshot(windowFile));
    window.Destroy();

    SDL_Surface* a = IMG_Load(headlessFile.c_str());
    SDL_Surface* b = IMG_Load(windowFile.c_str());
    ASSERT_TRUE(a && b);
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(ca->w, 64);
    ASSERT_EQ(cb->w, 64);
    ASSERT_EQ(cb->h, 48);
    // Same measure as for the reference picture: up to 12 pixels may differ by more than 8 in some
    // channel.
    int off = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            for (int i = 0; i < 3; ++i)
                if (std::abs(PixelAt(ca, x, y)[i] - PixelAt(cb, x, y)[i]) > 8) {
                    ++off;
                    break;
                }
    EXPECT_LE(off, 12);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);

    Log::Capture capture;
    // SaveScreenshot does not create missing folders: it returns false and logs one error. The
    // headless display is still open here, so the path is what fails.
    EXPECT_FALSE(headless.SaveScreenshot((dir / "no_such_folder" / "x.png").string()));
    EXPECT_EQ(capture.Errors().size(), 1u);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
