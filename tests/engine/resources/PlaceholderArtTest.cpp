#include "engine/resources/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Tint = PlaceholderArt::Tint;

Tint PixelAt(const Image& image, int x, int y) {
    const size_t i = (size_t(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

int Brightness(Tint t) { return t[0] + t[1] + t[2]; }

// Pixels inside the rectangle that differ from the tint: the label's ink.
int InkPixels(const Image& image, PixelRect r, Tint tint) {
    int ink = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ink += PixelAt(image, x, y) != tint;
    return ink;
}

// True if the 2-pixel ring of the rectangle is all outline colour.
bool OutlineIntact(const Image& image, PixelRect r, Tint outline) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const bool ring = x < r.x + 2 || y < r.y + 2 || x >= r.x + r.w - 2 || y >= r.y + r.h - 2;
            if (ring && PixelAt(image, x, y) != outline) return false;
        }
    return true;
}

TEST(PlaceholderArt, SameBytesEveryTimeWithOutlineAndLabel) {
    const Tint tint = PlaceholderArt::TintFor("GFX/Demo/button");
    const std::vector<PlaceholderArt::Panel> panels{{{0, 0, 240, 80}, tint, "button"}};
    const Image a = PlaceholderArt::Draw(240, 80, tint, panels);
    const Image b = PlaceholderArt::Draw(240, 80, tint, panels);
    ASSERT_EQ(a.width, 240);
    ASSERT_EQ(a.height, 80);
    ASSERT_EQ(a.rgba.size(), 240u * 80 * 4);
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_NE(a.id, b.id);

    EXPECT_TRUE(OutlineIntact(a, {0, 0, 240, 80}, PlaceholderArt::Darker(tint)));
    EXPECT_LT(Brightness(PixelAt(a, 0, 40)), Brightness(PixelAt(a, 5, 5)));
    EXPECT_GT(InkPixels(a, {2, 2, 236, 76}, tint), 100);
    for (size_t i = 3; i < a.rgba.size(); i += 4) ASSERT_EQ(a.rgba[i], 255);
}

TEST(PlaceholderArt, LabelsShrinkOrShortenToStayInsideTheOutline) {
    const Tint tint{40, 90, 160};
    struct Case {
        PixelRect rect;
        const char* label;
        bool inked;
    };
    const Case cases[] = {
        {{0, 0, 64, 64}, "FX_shine", true},
        {{0, 0, 60, 40}, "tileset_farmland_base_01_17", true},
        {{0, 0, 200, 24}, "a very long label that cannot fit at any size in this panel", true},
        {{0, 0, 14, 14}, "tiny", false},
        {{0, 0, 100, 100}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Image image = PlaceholderArt::Draw(c.rect.w, c.rect.h, tint, {{c.rect, tint, c.label}});
        EXPECT_TRUE(OutlineIntact(image, c.rect, PlaceholderArt::Darker(tint)));
        const int ink = InkPixels(image, {2, 2, c.rect.w - 4, c.rect.h - 4}, tint);
        EXPECT_EQ(ink > 0, c.inked);
    }
}

TEST(PlaceholderArt, SheetCellsEachGetOutlineAndLabel) {
    const Tint tint{200, 200, 90};
    std::vector<PlaceholderArt::Panel> panels;
    for (int i = 0; i < 3; ++i) panels.push_back({{i * 50, 0, 50, 50}, tint, std::to_string(i)});
    const Image image = PlaceholderArt::Draw(150, 50, tint, panels);
    for (const auto& panel : panels) {
        EXPECT_TRUE(OutlineIntact(image, panel.rect, PlaceholderArt::Darker(tint)));
        EXPECT_GT(InkPixels(image, {panel.rect.x + 2, 2, 46, 46}, tint), 0);
    }
}

int Alpha(const Image& image, int x, int y) { return image.rgba[(size_t(y) * image.width + x) * 4 + 3]; }

TEST(PlaceholderArt, DiscsAndRingsFillTheEllipseOfTheirCellAndLeaveTheRestClear) {
    const Tint tint{200, 80, 60};
    using Shape = SpriteManifest::Shape;
    std::vector<PlaceholderArt::Panel> panels{{{0, 0, 100, 60}, tint, "", Shape::DISC},
                                              {{100, 0, 100, 60}, tint, "", Shape::RING}};
    const Image image = PlaceholderArt::Draw(200, 60, tint, panels);
    const Image again = PlaceholderArt::Draw(200, 60, tint, panels);
    EXPECT_EQ(image.rgba, again.rgba);
    // The disc: solid in the middle, dark at its rim, clear in the corners.
    EXPECT_EQ(PixelAt(image, 50, 30), tint);
    EXPECT_EQ(Alpha(image, 50, 30), 255);
    EXPECT_EQ(PixelAt(image, 1, 30), PlaceholderArt::Darker(tint));
    EXPECT_EQ(Alpha(image, 2, 2), 0);
    EXPECT_EQ(Alpha(image, 97, 57), 0);
    // The ring: clear in its middle too, solid between.
    EXPECT_EQ(Alpha(image, 150, 30), 0);
    EXPECT_EQ(Alpha(image, 108, 30), 255);
    EXPECT_EQ(Alpha(image, 102, 2), 0);
    // A frame: a border a 25th of the smaller side wide (4 of 200 x 100), outlined on both sides,
    // its middle clear.
    const Image frame = PlaceholderArt::Draw(200, 100, tint, {{{0, 0, 200, 100}, tint, "x", Shape::FRAME}});
    EXPECT_EQ(PixelAt(frame, 0, 50), PlaceholderArt::Darker(tint));
    EXPECT_EQ(PixelAt(frame, 2, 50), tint);
    EXPECT_EQ(PixelAt(frame, 3, 50), PlaceholderArt::Darker(tint));
    EXPECT_EQ(PixelAt(frame, 100, 97), tint);
    for (auto [x, y] : {std::pair{4, 50}, {100, 50}, {195, 50}, {100, 4}, {100, 95}})
        EXPECT_EQ(Alpha(frame, x, y), 0) << x << " " << y;
    // A labelled disc keeps its label inside.
    const Image labelled = PlaceholderArt::Draw(64, 64, tint, {{{0, 0, 64, 64}, tint, "M1", Shape::DISC}});
    EXPECT_GT(InkPixels(labelled, {16, 16, 32, 32}, tint), 10);
    EXPECT_EQ(Alpha(labelled, 1, 1), 0);
}

TEST(PlaceholderArt, StarsKeepAMarginAndShinesFadeOutBeforeTheirEdge) {
    const Tint tint{240, 200, 60};
    using Shape = SpriteManifest::Shape;
    const Image star = PlaceholderArt::Draw(160, 160, tint, {{{0, 0, 160, 160}, tint, "*", Shape::STAR}});
    // Solid in the middle and in its upper point, outlined, clear in the corners and between the
    // lower points; nothing in the outer tenth of the half size.
    EXPECT_EQ(Alpha(star, 80, 80), 255);
    EXPECT_EQ(Alpha(star, 80, 20), 255);
    EXPECT_EQ(PixelAt(star, 80, 114), PlaceholderArt::Darker(tint));
    for (auto [x, y] : {std::pair{2, 2}, {157, 157}, {80, 150}, {80, 125}, {10, 80}})
        EXPECT_EQ(Alpha(star, x, y), 0);
    int lowest = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            if (Alpha(star, x, y) > 0) lowest = std::max(lowest, y);
    EXPECT_LT(lowest, 80 + 0.81f * 72 + 1) << "the lower points end at 90 % of the half size";

    const Image shine = PlaceholderArt::Draw(128, 128, tint, {{{0, 0, 128, 128}, tint, "", Shape::SHINE}});
    float reach = 0;
    int rays = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (Alpha(shine, x, y) > 0) reach = std::max(reach, std::hypot(x + 0.5f - 64, y + 0.5f - 64));
    EXPECT_LE(reach, 0.8f * 64);
    EXPECT_GT(reach, 0.7f * 64);
    EXPECT_GT(Alpha(shine, 64, 64), 200) << "bright in the middle";
    // Around a circle half way out the rays and the gaps between them alternate.
    bool lit = Alpha(shine, 64 + 25, 64) > 0;
    for (int step = 1; step <= 360; ++step) {
        const float a = static_cast<float>(step) * 3.14159265f / 180;
        const bool now = Alpha(shine, 64 + static_cast<int>(25 * std::cos(a)),
                               64 + static_cast<int>(25 * std::sin(a))) > 0;
        if (now != lit) ++rays;
        lit = now;
    }
    EXPECT_GE(rays, 20);
    // The light dims faster than the way out, so that a large shine only glimmers far from its
    // middle: half way out its rays still glow, three quarters of the way out they keep less than
    // an eighth of the light.
    const auto brightestAt = [&](float r) {
        int most = 0;
        for (int step = 0; step < 360; ++step) {
            const float a = static_cast<float>(step) * 3.14159265f / 180;
            most = std::max(most, static_cast<int>(Alpha(shine, 64 + static_cast<int>(r * std::cos(a)),
                                                         64 + static_cast<int>(r * std::sin(a)))));
        }
        return most;
    };
    EXPECT_GT(brightestAt(0.5f * reach), 40);
    EXPECT_LT(brightestAt(0.75f * reach), 255 / 8);
}

TEST(PlaceholderArt, TintIsAStableHashOfTheKey) {
    // Pinned: a change here changes every placeholder of the game.
    EXPECT_EQ(PlaceholderArt::TintFor("GFX/Demo/panel"), PlaceholderArt::TintFor("GFX/Demo/panel"));
    EXPECT_EQ(PlaceholderArt::TintFor("GFX/Demo/panel"), (Tint{107, 200, 137}));
    EXPECT_NE(PlaceholderArt::TintFor("GFX/Demo/panel"), PlaceholderArt::TintFor("GFX/Demo/panel2"));
    EXPECT_EQ(PlaceholderArt::Darker({160, 16, 255}), (Tint{90, 9, 143}));
}

TEST(PlaceholderArt, SizeOutOfRangeGivesAnEmptyImage) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {4097, 10}}) {
        const Image image = PlaceholderArt::Draw(w, h, {1, 2, 3}, {});
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgba.empty());
    }
}

}  // namespace
}  // namespace engine
