/*
 * Feeds JSON text and a fixture folder to SpriteManifest and checks the entries that Find()
 * returns. Text that does not hold a JSON object is refused whole and AddText returns false, while
 * a bad entry inside good text is dropped with one error line and its siblings stay. Entries from
 * several texts gather in one manifest, where a path is unique across sprites, sheets and atlases
 * and its first listing wins. Missing optional fields get defaults, and sheets and atlases are cut
 * into named cells with pixel rectangles.
 */
#include "engine/resources/SpriteManifest.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/engine/resources/TempAssets.h"

namespace engine {
namespace {

using Kind = SpriteManifest::Kind;

std::vector<std::string> CellNames(const SpriteManifest::Entry& entry) {
    std::vector<std::string> names;
    for (const auto& cell : entry.cells) names.push_back(cell.name);
    return names;
}

// TempAssets reads the fixtures for the shared loader before the capture starts, so the two errors
// belong to this local manifest alone.
TEST(SpriteManifest, MergesEveryManifestFileAndReportsBrokenFilesAndDuplicates) {
    test::TempAssets assets;
    Log::Capture capture;
    SpriteManifest manifest;
    manifest.LoadFolder(assets.Root().string());

    const auto errors = capture.Errors();
    // Asserted because both entries are indexed next. Their order counts too: the broken file must
    // be read before the listing that repeats shared.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("GFX/20_broken.sprites.json"), std::string::npos);
    EXPECT_NE(errors[1].find("\"GFX/Test/shared\" is already listed in GFX/10_main.sprites.json"),
              std::string::npos);

    // The file in a subfolder is read too; the first listing of a duplicate wins.
    ASSERT_NE(manifest.Find("GFX/Test/extra"), nullptr);
    const auto* shared = manifest.Find("GFX/Test/shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->width, 10);
    EXPECT_EQ(shared->source, "GFX/10_main.sprites.json");
    EXPECT_EQ(manifest.Find("GFX/Test/never"), nullptr);
    // One for each of box, tinted, glass, framed, frames, parts, test_atlas, shared and extra,
    // with the duplicate counted once. A new fixture entry changes this number.
    EXPECT_EQ(manifest.Count(), 9u);
}

TEST(SpriteManifest, ReadsDefaultsAndOptionalFields) {
    SpriteManifest manifest;
    ASSERT_TRUE(manifest.AddText(R"({"sprites": {
        "GFX/A/plain": {"size": [8, 4]},
        "GFX/A/full": {"size": [8, 4], "pivot": [0.25, 1.5], "color": [1, 2, 3], "label": "hi"}}})",
                                 "test"));
    // This pointer is read again after further AddText calls below, so adding entries must not
    // move the ones already stored.
    const auto* plain = manifest.Find("GFX/A/plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->kind, Kind::SPRITE);
    EXPECT_EQ(plain->pivot, Vec2(0.5f, 0.5f));
    // An absent colour stays empty instead of taking a default value, while an absent label
    // becomes the last part of the path.
    EXPECT_FALSE(plain->color.has_value());
    EXPECT_EQ(plain->label, "plain");
    const auto* full = manifest.Find("GFX/A/full");
    ASSERT_NE(full, nullptr);
    // A pivot may lie outside 0 to 1; it is stored as written.
    EXPECT_EQ(full->pivot, Vec2(0.25f, 1.5f));
    EXPECT_EQ(full->color, (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(full->label, "hi");
    EXPECT_EQ(plain->shape, SpriteManifest::Shape::RECT);
    ASSERT_TRUE(manifest.AddText(R"({"sprites": {"GFX/A/disc": {"size": [8, 8], "shape": "DISC"}},
        "sheets": {"GFX/A/rings": {"size": [16, 8], "cell": [8, 8], "shape": "RING"}}})",
                                 "test"));
    EXPECT_EQ(manifest.Find("GFX/A/disc")->shape, SpriteManifest::Shape::DISC);
    EXPECT_EQ(manifest.Find("GFX/A/rings")->shape, SpriteManifest::Shape::RING);
    EXPECT_EQ(plain->alpha, 255);
    ASSERT_TRUE(manifest.AddText(R"({"sprites": {"GFX/A/shadow": {"size": [8, 8], "alpha": 90}}})", "test"));
    EXPECT_EQ(manifest.Find("GFX/A/shadow")->alpha, 90);
    ASSERT_TRUE(manifest.AddText(R"({"sprites": {"GFX/A/star": {"size": [8, 8], "shape": "STAR"},
        "GFX/A/shine": {"size": [8, 8], "shape": "SHINE"}, "GFX/A/border": {"size": [8, 8], "shape": "FRAME"},
        "GFX/A/framed": {"size": [8, 6], "inset": [3, 2]}}})",
                                 "test"));
    EXPECT_EQ(manifest.Find("GFX/A/star")->shape, SpriteManifest::Shape::STAR);
    EXPECT_EQ(manifest.Find("GFX/A/shine")->shape, SpriteManifest::Shape::SHINE);
    EXPECT_EQ(manifest.Find("GFX/A/border")->shape, SpriteManifest::Shape::FRAME);
    EXPECT_EQ(manifest.Find("GFX/A/framed")->insetX, 3);
    EXPECT_EQ(manifest.Find("GFX/A/framed")->insetY, 2);
    EXPECT_EQ(plain->insetX, 0);
    EXPECT_EQ(plain->insetY, 0);
    ASSERT_TRUE(
        manifest.AddText(R"({"sprites": {"GFX/A/line": {"size": [8, 8], "inset": [0, 3]}}})", "test"));
    EXPECT_EQ(manifest.Find("GFX/A/line")->insetY, 3);
    EXPECT_TRUE(plain->outline);
    ASSERT_TRUE(
        manifest.AddText(R"({"sprites": {"GFX/A/flat": {"size": [8, 8], "outline": false}}})", "test"));
    EXPECT_FALSE(manifest.Find("GFX/A/flat")->outline);
}

TEST(SpriteManifest, SlicesSheetsAndLaysOutAtlases) {
    SpriteManifest manifest;
    ASSERT_TRUE(manifest.AddText(R"({
        "sheets": {"GFX/S/run": {"size": [90, 60], "cell": [30, 30], "count": 5, "pivot": [0, 0]},
                   "GFX/S/box": {"size": [20, 10], "cell": [10, 10], "label": ""},
                   "GFX/S/ends": {"size": [20, 10], "label": "e", "cells": [{"name": "l", "rect": [0, 0, 10, 10]},
                                  {"name": "r", "rect": [10, 0, 10, 10], "label": "R"}]}},
        "atlases": {
          "square": {"cell": [10, 20], "sprites": ["a", "b"], "prefix": "t", "count": 3},
          "wide": {"cell": [10, 10], "columns": 4, "sprites": ["a", "b", "c", "d", "e"]},
          "sized": {"size": [25, 100], "cell": [10, 10], "sprites": ["a", "b", "c"]},
          "packed": {"cells": [{"name": "x", "rect": [5, 0, 10, 10]}, {"name": "y", "rect": [0, 10, 30, 2]}]}}})",
                                 "test"));

    const auto* run = manifest.Find("GFX/S/run");
    ASSERT_NE(run, nullptr);
    // 90 by 60 holds three columns and two rows of 30, six cells, of which count takes the first
    // five. Index 3 wraps to column 0 of row 1, at (0, 30), and with no label in the sheet it is
    // labelled with that index.
    EXPECT_EQ(CellNames(*run), (std::vector<std::string>{"run_0", "run_1", "run_2", "run_3", "run_4"}));
    EXPECT_EQ(run->cells[2].rect, (PixelRect{60, 0, 30, 30}));
    EXPECT_EQ(run->cells[3].rect, (PixelRect{0, 30, 30, 30}));
    EXPECT_EQ(run->cells[3].label, "3");
    EXPECT_EQ(run->cells[3].pivot, Vec2(0, 0));

    const auto* square = manifest.Find("square");
    ASSERT_NE(square, nullptr);
    // The listed sprites come first, then prefix plus 0 to count - 1, with no separator added,
    // unlike the underscore in run_0.
    EXPECT_EQ(CellNames(*square), (std::vector<std::string>{"a", "b", "t0", "t1", "t2"}));
    // Five cells: the smallest square grid has 3 columns and 2 rows.
    EXPECT_EQ(square->width, 30);
    EXPECT_EQ(square->height, 40);
    // Index 4 in three columns is column 1, row 1; times the 10 by 20 cell that is (10, 20).
    EXPECT_EQ(square->cells[4].rect, (PixelRect{10, 20, 10, 20}));

    const auto* wide = manifest.Find("wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 40);
    EXPECT_EQ(wide->height, 20);
    EXPECT_EQ(wide->cells[4].rect, (PixelRect{0, 10, 10, 10}));

    const auto* sized = manifest.Find("sized");
    ASSERT_NE(sized, nullptr);
    // A given size is kept: 25 pixels hold two whole columns of 10, so the third cell drops to the
    // next row and 5 pixels at the right stay unused.
    EXPECT_EQ(sized->width, 25);
    EXPECT_EQ(sized->cells[2].rect, (PixelRect{0, 10, 10, 10}));

    const auto* packed = manifest.Find("packed");
    ASSERT_NE(packed, nullptr);
    // With neither size nor cell, the picture spans its rectangles: the furthest right edge is 0 +
    // 30 = 30, the lowest is 10 + 2 = 12.
    EXPECT_EQ(packed->width, 30);
    EXPECT_EQ(packed->height, 12);
    EXPECT_EQ(packed->cells[1].label, "y");

    // A sheet's label labels its cells; a listed cell may give its own.
    const auto* box = manifest.Find("GFX/S/box");
    ASSERT_NE(box, nullptr);
    // An empty label is a value of its own and does not fall back to the index.
    EXPECT_EQ(box->cells[1].label, "");
    const auto* ends = manifest.Find("GFX/S/ends");
    ASSERT_NE(ends, nullptr);
    EXPECT_EQ(ends->cells[0].label, "e");
    EXPECT_EQ(ends->cells[1].label, "R");
}

TEST(SpriteManifest, EachBadEntryIsOneErrorLineAndItsSiblingsStillLoad) {
    struct Case {
        const char* section;
        const char* entry;
    };
    // The numbers behind some of these: a sheet of 10 by 10 holds 2 * 2 = 4 cells of 5, so count 5
    // is too many; the rect [5, 5, 6, 5] ends at 5 + 6 = 11, past 10; two atlas columns of 10 need
    // 20 pixels where size gives 15; two columns of 4000 make 8000, while 4097 is already refused
    // for a sprite; cells of 1 in 4096 by 4096 would be 16,777,216.
    const Case cases[] = {
        {"sprites", R"("bad": {"pivot": [0, 0]})"},
        {"sprites", R"("bad": {"size": [0, 10]})"},
        {"sprites", R"("bad": {"size": [4097, 10]})"},
        {"sprites", R"("bad": {"size": [10.5, 10]})"},
        {"sprites", R"("bad": {"size": [10]})"},
        {"sprites", R"("bad": {"size": [10, 10], "pivot": ["a", 0]})"},
        {"sprites", R"("bad": {"size": [10, 10], "color": [0, 0, 256]})"},
        {"sprites", R"("bad": {"size": [10, 10], "label": 5})"},
        {"sprites", R"("bad": {"size": [10, 10], "shape": "HEART"})"},
        {"sprites", R"("bad": {"size": [10, 10], "inset": [1]})"},
        {"sprites", R"("bad": {"size": [10, 10], "shape": 1})"},
        {"sprites", R"("bad": {"size": [10, 10], "alpha": 256})"},
        {"sprites", R"("bad": {"size": [10, 10], "alpha": 0.5})"},
        {"sprites", R"("bad": {"size": [10, 10], "alpha": "half"})"},
        {"sprites", R"("bad": {"size": [10, 10], "inset": [-1, 0]})"},
        {"sprites", R"("bad": {"size": [10, 10], "inset": 2})"},
        {"sprites", R"("bad": {"size": [10, 10], "outline": 0})"},
        {"sprites", R"("bad": [10, 10])"},
        {"sprites", R"("../bad": {"size": [10, 10]})"},
        {"sheets", R"("bad": {"size": [10, 10]})"},
        {"sheets", R"("bad": {"size": [10, 10], "cell": [20, 5]})"},
        {"sheets", R"("bad": {"size": [10, 10], "cell": [5, 5], "count": 5})"},
        {"sheets", R"("bad": {"size": [10, 10], "cells": [{"name": "a", "rect": [5, 5, 6, 5]}]})"},
        {"sheets", R"("bad": {"size": [10, 10], "cells": [{"name": "a", "rect": [-1, 0, 5, 5]}]})"},
        {"sheets", R"("bad": {"size": [10, 10], "cells": [{"rect": [0, 0, 5, 5]}]})"},
        {"sheets", R"("bad": {"size": [10, 10], "cells": [{"name": "a", "rect": [0, 0, 5, 5]},
                                                       {"name": "a", "rect": [5, 0, 5, 5]}]})"},
        {"sheets", R"("bad": {"size": [4096, 4096], "cell": [1, 1]})"},
        {"atlases", R"("bad": {"cell": [10, 10]})"},
        {"atlases", R"("bad": {"cell": [10, 10], "sprites": ["a", 3]})"},
        {"atlases", R"("bad": {"cell": [10, 10], "sprites": ["a", "a"]})"},
        {"atlases", R"("bad": {"cell": [10, 10], "count": 3})"},
        {"atlases", R"("bad": {"cell": [10, 10], "size": [15, 15], "sprites": ["a", "b"], "columns": 2})"},
        {"atlases", R"("bad": {"cell": [4000, 10], "sprites": ["a", "b"], "columns": 2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Puts the case and a good entry side by side in one section. The good one carries size,
        // cell and sprites together, so it is complete as a sprite, a sheet or an atlas, and a
        // field its section does not need must not count as an error.
        const std::string text =
            std::string("{\"") + c.section + "\": {" + c.entry + R"(, "good": {"size": [2, 2],
            "cell": [1, 1], "sprites": ["n"]}}})";
        Log::Capture capture;
        SpriteManifest manifest;
        // A refused entry does not make the whole text fail: AddText still returns true.
        EXPECT_TRUE(manifest.AddText(text, "test"));
        EXPECT_EQ(capture.Errors().size(), 1u) << ::testing::PrintToString(capture.Errors());
        EXPECT_EQ(manifest.Find("bad"), nullptr);
        EXPECT_EQ(manifest.Find("../bad"), nullptr);
        EXPECT_NE(manifest.Find("good"), nullptr);
    }
}

TEST(SpriteManifest, RepeatedPathInOneFileKeepsTheFirst) {
    Log::Capture capture;
    SpriteManifest manifest;
    // Two errors: one for the key repeated within sprites, one for the same path under sheets. The
    // reader has to see the repeated key as it comes, since an object that merges equal keys would
    // show it once.
    ASSERT_TRUE(manifest.AddText(R"({"sprites": {"GFX/A/x": {"size": [1, 1]}, "GFX/A/x": {"size": [2, 2]}},
                                     "sheets": {"GFX/A/x": {"size": [3, 3], "cell": [1, 1]}}})",
                                 "test"));
    EXPECT_EQ(capture.Errors().size(), 2u) << ::testing::PrintToString(capture.Errors());
    const auto* x = manifest.Find("GFX/A/x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->kind, Kind::SPRITE);
    EXPECT_EQ(x->width, 1);
}

TEST(SpriteManifest, TextThatIsNotAnObjectIsOneErrorLine) {
    // Well-formed JSON, with each of the 200 brackets closed, yet nested too deep: it is refused
    // as a whole text and not as one bad entry.
    const std::string tooDeep =
        "{\"sprites\": {\"GFX/A/x\": {\"size\": " + std::string(200, '[') + std::string(200, ']') + "}}}";
    // The array and null parse as JSON but are no objects; the empty and the cut-off text do not
    // parse.
    for (const std::string& text : {std::string(), std::string("[1, 2]"), std::string("{\"sprites\": "),
                                    std::string("null"), tooDeep}) {
        SCOPED_TRACE(text.substr(0, 40));
        Log::Capture capture;
        SpriteManifest manifest;
        EXPECT_FALSE(manifest.AddText(text, "broken.sprites.json"));
        EXPECT_EQ(capture.Errors().size(), 1u);
        EXPECT_TRUE(capture.Contains("broken.sprites.json"));
    }
}

}  // namespace
}  // namespace engine
