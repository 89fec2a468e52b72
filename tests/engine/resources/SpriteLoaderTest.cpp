/*
 * Checks how SpriteLoader turns a resource path into sprites: a readable image file wins, a
 * manifest entry alone gives a drawn placeholder, and a path with neither gives null. The tests
 * share the one loader behind Get(), so its cache and parsed manifests outlive a test. TempAssets,
 * where a test uses it, points the assets root at a private copy of the fixtures, resets the
 * loader and reads the manifests before the body runs. A Log::Capture opened after it therefore
 * counts just the lines the test causes.
 */
#include "engine/resources/SpriteLoader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/resources/ImageFile.h"
#include "tests/engine/resources/TempAssets.h"

namespace engine {
namespace {

// Colour and alpha change from pixel to pixel, so a shifted or premultiplied copy would not
// compare equal. Pixel (3, 2) is 30, 20, 77, 252. From column or row 26 the products wrap in
// uint8_t: 260 becomes 4.
Image Gradient(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(), {uint8_t(x * 10), uint8_t(y * 10), 77, uint8_t(255 - x)});
    return image;
}

std::vector<std::string> Names(const std::vector<SpritePtr>& sprites) {
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->name);
    return names;
}

TEST(SpriteLoader, ManifestEntryWithoutImageGivesACachedPlaceholder) {
    test::TempAssets assets;
    SpriteLoader& loader = SpriteLoader::Get();
    SpritePtr box = loader.LoadSprite("GFX/Test/box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->placeholder);
    EXPECT_EQ(box->name, "box");
    EXPECT_EQ(box->size, Vec2(64, 48));
    EXPECT_EQ(box->pivot, Vec2(0, 1));
    EXPECT_EQ(box->textureRect, Rect(0, 0, 64, 48));
    ASSERT_NE(box->image, nullptr);
    EXPECT_EQ(box->image->width, 64);
    EXPECT_EQ(box->image->height, 48);

    // Pointers are compared, not contents: a second load must hand back the same cached sprite,
    // and LoadSheet on a single-sprite path wraps that same one.
    EXPECT_EQ(loader.LoadSprite("GFX/Test/box"), box);
    EXPECT_EQ(loader.LoadSheet("GFX/Test/box"), std::vector<SpritePtr>{box});

    // The manifest's colour tints the panel.
    SpritePtr tinted = loader.LoadSprite("GFX/Test/tinted");
    ASSERT_NE(tinted, nullptr);
    // Four bytes per pixel, rows of 40: this is column 3 of row 20, at byte (20 * 40 + 3) * 4 =
    // 3212.
    const uint8_t* centre = &tinted->image->rgba[(20 * 40 + 3) * 4];
    EXPECT_EQ((std::array<uint8_t, 3>{centre[0], centre[1], centre[2]}),
              (std::array<uint8_t, 3>{200, 40, 40}));
    EXPECT_EQ(centre[3], 255);
    // A see-through stand-in: the same panel at the manifest's opacity.
    SpritePtr glass = loader.LoadSprite("GFX/Test/glass");
    ASSERT_NE(glass, nullptr);
    const uint8_t* inside = &glass->image->rgba[(20 * 40 + 3) * 4];
    EXPECT_EQ((std::array<uint8_t, 4>{inside[0], inside[1], inside[2], inside[3]}),
              (std::array<uint8_t, 4>{200, 40, 40, 64}));
    // A stand-in with a soft edge: its margins are clear, the panel inside has its outline.
    SpritePtr framed = loader.LoadSprite("GFX/Test/framed");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->size, Vec2(40, 30));
    auto alphaAt = [&](int x, int y) { return framed->image->rgba[(size_t(y) * 40 + x) * 4 + 3]; };
    // The two loops pin both sides of each edge: column 2 is clear and 3 opaque, 36 opaque and 37
    // clear, rows 4 and 25 clear, 5 and 24 opaque. In a 40 by 30 picture that is a margin of 3 at
    // the sides and 5 above and below.
    for (auto [x, y] : {std::pair{2, 15}, {37, 15}, {20, 4}, {20, 25}, {0, 0}})
        EXPECT_EQ(alphaAt(x, y), 0) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 15}, {36, 15}, {20, 5}, {20, 24}, {20, 15}})
        EXPECT_EQ(alphaAt(x, y), 255) << x << "," << y;
    const uint8_t* rim = &framed->image->rgba[(15 * 40 + 3) * 4];
    EXPECT_EQ((std::array<uint8_t, 3>{rim[0], rim[1], rim[2]}), (std::array<uint8_t, 3>{112, 22, 22}));
}

TEST(SpriteLoader, InsetAndFlatPlaceholdersKeepTheirSizeWithAClearMarginOrWithoutARim) {
    test::TempAssets assets;
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // loader reads it.
    std::ofstream(assets.File("GFX/inset", ".sprites.json")) << R"({"sheets": {"GFX/Test/icons":
        {"size": [32, 16], "cell": [16, 16], "pivot": [0, 0], "color": [10, 200, 10], "inset": [4, 6]}},
        "sprites": {"GFX/Test/speck": {"size": [3, 3], "inset": [5, 5]},
                    "GFX/Test/flat": {"size": [8, 8], "color": [30, 60, 90], "label": "", "outline": false}}})";
    SpriteLoader& loader = SpriteLoader::Get();
    // TempAssets has already made the loader read the manifests; without this Reset the file just
    // written would stay unnoticed.
    loader.Reset();
    const std::vector<SpritePtr> icons = loader.LoadSheet("GFX/Test/icons");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[1]->size, Vec2(16, 16));
    EXPECT_EQ(icons[1]->pivot, Vec2(0, 0));
    const Image& image = *icons[0]->image;
    auto alphaAt = [&](int x, int y) { return image.rgba[(size_t(y) * image.width + x) * 4 + 3]; };
    // A point inside one 16 by 16 cell. Insets of 4 and 6 leave columns 4 to 11 and rows 6 to 9
    // opaque, since 16 - 4 - 1 = 11 and 16 - 6 - 1 = 9. The margin is cut per cell, not once
    // around the whole sheet, so the same spots must hold 16 pixels further right.
    struct Spot {
        int x, y;
        bool opaque;
    };
    // Per cell: the margin left, right, above and below the panel, and its middle.
    for (const Spot& spot : {Spot{3, 8, false}, Spot{12, 8, false}, Spot{8, 5, false}, Spot{8, 10, false},
                             Spot{4, 6, true}, Spot{11, 9, true}, Spot{8, 8, true}})
        for (int cell = 0; cell < 2; ++cell)
            EXPECT_EQ(alphaAt(spot.x + 16 * cell, spot.y) == 255, spot.opaque)
                << "cell " << cell << " at " << spot.x << ", " << spot.y;
    // An inset larger than the picture still leaves its middle pixel.
    SpritePtr speck = loader.LoadSprite("GFX/Test/speck");
    ASSERT_NE(speck, nullptr);
    // Insets of 5 on both sides of 3 pixels would leave a negative width, so the panel shrinks to
    // pixel (1, 1), whose alpha is byte (1 * 3 + 1) * 4 + 3 = 19.
    EXPECT_EQ(speck->image->rgba[(1 * 3 + 1) * 4 + 3], 255);
    EXPECT_EQ(speck->image->rgba[3], 0);
    // A flat panel has no darker rim: its corner has the tint.
    SpritePtr flat = loader.LoadSprite("GFX/Test/flat");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ((std::array<uint8_t, 3>{flat->image->rgba[0], flat->image->rgba[1], flat->image->rgba[2]}),
              (std::array<uint8_t, 3>{30, 60, 90}));
}

// The manifest gives box 64 by 48, yet the size follows the 20 by 10 file; the pivot still comes
// from the manifest. A picture in no manifest gets a centred pivot.
TEST(SpriteLoader, ImageFileReplacesThePlaceholderAndKeepsTheManifestPivot) {
    test::TempAssets assets;
    const Image written = Gradient(20, 10);
    ASSERT_TRUE(ImageFile::SavePng(written, assets.File("GFX/Test/box", ".png")));
    ASSERT_TRUE(ImageFile::SavePng(written, assets.File("GFX/Unlisted/pic", ".png")));

    SpritePtr box = SpriteLoader::Get().LoadSprite("GFX/Test/box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->placeholder);
    EXPECT_EQ(box->size, Vec2(20, 10));
    EXPECT_EQ(box->pivot, Vec2(0, 1));
    EXPECT_EQ(box->image->rgba, written.rgba);

    SpritePtr unlisted = SpriteLoader::Get().LoadSprite("GFX/Unlisted/pic");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(unlisted->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(unlisted->size, Vec2(20, 10));
    EXPECT_EQ(SpriteLoader::Get().LoadAtlas("GFX/Unlisted/pic"), nullptr);
}

TEST(SpriteLoader, SheetsKeepTheirOrderFromPlaceholderOrImage) {
    test::TempAssets assets;
    SpriteLoader& loader = SpriteLoader::Get();
    const std::vector<SpritePtr> frames = loader.LoadSheet("GFX/Test/frames");
    ASSERT_EQ(Names(frames),
              (std::vector<std::string>{"frames_0", "frames_1", "frames_2", "frames_3", "frames_4"}));
    // Frame 1 lies one cell to the right and frame 3 starts the second row, so the cells run row
    // by row, three in each.
    EXPECT_EQ(frames[1]->textureRect, Rect(32, 0, 32, 32));
    EXPECT_EQ(frames[3]->textureRect, Rect(0, 32, 32, 32));
    EXPECT_EQ(frames[3]->pivot, Vec2(0.5f, 0));
    // The cells share one image and differ in their textureRect; asking for a single sprite on a
    // sheet path gives its first cell.
    EXPECT_EQ(frames[0]->image, frames[4]->image);
    EXPECT_EQ(loader.LoadSprite("GFX/Test/frames"), frames[0]);

    ASSERT_TRUE(ImageFile::SavePng(Gradient(64, 32), assets.File("GFX/Test/parts", ".png")));
    const std::vector<SpritePtr> parts = loader.LoadSheet("GFX/Test/parts");
    ASSERT_EQ(Names(parts), (std::vector<std::string>{"left", "right"}));
    EXPECT_FALSE(parts[1]->placeholder);
    EXPECT_EQ(parts[1]->textureRect, Rect(32, 0, 32, 32));
    EXPECT_EQ(parts[1]->pivot, Vec2(1, 0));
}

// The cells of parts are 32 wide, so the second covers columns 32 to 63 and does not fit an image
// 40 wide. Loading again adds no line, as the first result is kept.
TEST(SpriteLoader, ImageSmallerThanItsCellsLeavesThemOutWithOneErrorLine) {
    test::TempAssets assets;
    ASSERT_TRUE(ImageFile::SavePng(Gradient(40, 32), assets.File("GFX/Test/parts", ".png")));
    Log::Capture capture;
    EXPECT_EQ(Names(SpriteLoader::Get().LoadSheet("GFX/Test/parts")), std::vector<std::string>{"left"});
    EXPECT_EQ(Names(SpriteLoader::Get().LoadSheet("GFX/Test/parts")), std::vector<std::string>{"left"});
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(SpriteLoader, AtlasFindsSpritesByName) {
    test::TempAssets assets;
    SpriteAtlasPtr atlas = SpriteLoader::Get().LoadAtlas("test_atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"apple", "pear", "plum", "tile_0", "tile_1"}));
    SpritePtr tile = atlas->GetSprite("tile_1");
    ASSERT_NE(tile, nullptr);
    // The atlas is 96 wide, three cells of 32 to a row. tile_1 has index 4: column 4 % 3 = 1 and
    // row 4 / 3 = 1 give (32, 32).
    EXPECT_EQ(tile->textureRect, Rect(32, 32, 32, 32));
    EXPECT_EQ(tile->image->width, 96);
    EXPECT_EQ(atlas->GetSprite("banana"), nullptr);
    EXPECT_EQ(SpriteLoader::Get().LoadAtlas("test_atlas"), atlas);
    EXPECT_EQ(SpriteLoader::Get().LoadAtlas("GFX/Test/frames"), nullptr);

    // Unrelated pictures get unrelated tints.
    const auto centre = [&](const SpritePtr& s) {
        const size_t i = (size_t(s->textureRect.y + 3) * 96 + size_t(s->textureRect.x + 3)) * 4;
        return std::array<uint8_t, 3>{s->image->rgba[i], s->image->rgba[i + 1], s->image->rgba[i + 2]};
    };
    EXPECT_NE(centre(atlas->GetSprite("apple")), centre(atlas->GetSprite("pear")));
}

TEST(SpriteLoader, MissingOrUnsafePathsGiveNothingAndNoLogLine) {
    test::TempAssets assets;
    Log::Capture capture;
    // The last three spell an entry that does exist, so it is the form of the path that makes them
    // miss: a step upwards, a leading slash, backslashes.
    for (const char* path : {"GFX/Test/none", "", "../GFX/Test/box", "/GFX/Test/box", "GFX\\Test\\box"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SpriteLoader::Get().LoadSprite(path), nullptr);
        EXPECT_TRUE(SpriteLoader::Get().LoadSheet(path).empty());
        EXPECT_EQ(SpriteLoader::Get().LoadAtlas(path), nullptr);
    }
    EXPECT_TRUE(capture.Lines().empty());

    // A miss is not remembered: the file appears, the next load finds it.
    ASSERT_TRUE(ImageFile::SavePng(Gradient(4, 4), assets.File("GFX/Test/none", ".png")));
    EXPECT_NE(SpriteLoader::Get().LoadSprite("GFX/Test/none"), nullptr);
}

TEST(SpriteLoader, UndecodableImageIsOneErrorLineAndThePlaceholderStands) {
    test::TempAssets assets;
    std::ofstream(assets.File("GFX/Test/box", ".png"), std::ios::binary) << "not a png";
    Log::Capture capture;
    SpritePtr box = SpriteLoader::Get().LoadSprite("GFX/Test/box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->placeholder);
    EXPECT_EQ(box->size, Vec2(64, 48));
    SpriteLoader::Get().LoadSprite("GFX/Test/box");
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// No Reset is called here: the loader has to notice the new root by itself, read its manifest and
// drop its cache, which is why box is gone at the end. The second root lies inside the first, so
// TempAssets removes both.
TEST(SpriteLoader, ChangingTheAssetsRootStartsAfresh) {
    test::TempAssets assets;
    ASSERT_NE(SpriteLoader::Get().LoadSprite("GFX/Test/box"), nullptr);
    const std::filesystem::path second = assets.Root() / "second";
    std::filesystem::create_directories(second / "GFX");
    std::ofstream(second / "GFX/x.sprites.json") << R"({"sprites": {"GFX/Test/tall": {"size": [3, 300]}}})";

    Assets::SetRoot(second.string());
    SpritePtr tall = SpriteLoader::Get().LoadSprite("GFX/Test/tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->size, Vec2(3, 300));
    EXPECT_EQ(SpriteLoader::Get().LoadSprite("GFX/Test/box"), nullptr);
}

TEST(SpriteLoader, CommittedManifestListsTheDemoSprites) {
    Log::Capture capture;
    // Runs on the assets root in force, without TempAssets. Earlier tests may have had the
    // manifests read already, so Reset forces a new read while this capture is listening.
    SpriteLoader::Get().Reset();
    const SpriteManifest& manifest = SpriteLoader::Get().Manifest();
    EXPECT_TRUE(capture.Errors().empty()) << ::testing::PrintToString(capture.Errors());
    struct Case {
        const char* path;
        float w, h;
    };
    for (const Case& c : {Case{"GFX/Demo/panel", 320, 200}, Case{"GFX/Demo/button", 240, 80},
                          Case{"GFX/Demo/star", 96, 96}}) {
        SCOPED_TRACE(c.path);
        SpritePtr sprite = SpriteLoader::Get().LoadSprite(c.path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size, Vec2(c.w, c.h));
        EXPECT_EQ(sprite->pivot, Vec2(0.5f, 0.5f));
    }
    EXPECT_EQ(SpriteLoader::Get().LoadSheet("GFX/Demo/digits").size(), 5u);
    ASSERT_NE(manifest.Find("GFX/Demo/digits"), nullptr);
    SpriteAtlasPtr atlas = SpriteLoader::Get().LoadAtlas("demo_atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Count(), 3u);
    // Every entry of every committed manifest gives sprites.
    for (const std::string& path : manifest.Paths())
        EXPECT_FALSE(SpriteLoader::Get().LoadSheet(path).empty()) << path;
    EXPECT_TRUE(capture.Errors().empty()) << ::testing::PrintToString(capture.Errors());
    SpriteLoader::Get().Reset();
}

}  // namespace
}  // namespace engine
