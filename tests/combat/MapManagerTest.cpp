// The tile-map reader: which document a stage reads, the layers and tile-set offsets, objects
// turned into playfield points, and documents that are refused.

#include <gtest/gtest.h>

#include <string>

#include "combat/playfield/MapManager.h"
#include "engine/platform/Log.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using combattest::Tmx;

// Small map documents, built with Tmx or written out by hand, are fed to MapManager and the
// returned MapData is compared field by field. The reading tests call ReadMap with a text and a
// name for the log; the stage test also goes through GetMap, which picks the text out of mapFiles
// by area, stage and arena. A refused document still yields a map, one of size zero, plus one
// logged error, so both results are checked. The manager itself holds the first tile numbers of
// the document read last, which is why one test reads two documents with the same manager.
std::unique_ptr<MapData> Read(const std::string& text) {
    // The manager is gone when this returns while the map lives on with the caller, so tests that
    // look at firstGids need a manager of their own.
    MapManager mm;
    return mm.ReadMap(text, "test");
}

TEST(MapManagerTest, ObjectsBecomePlayfieldPointsAndOffsetsComeFromTheTileSets) {
    Tmx doc;
    doc.width = 3;
    doc.height = 10;
    doc.base.assign(30, 1);
    doc.base[0] = 0;
    doc.base[29] = 7;
    doc.overlay.assign(30, 0);
    doc.overlay[4] = 110;
    // An object gives its left edge, its distance from the top and its width, while a playfield
    // point is the middle of the object measured from the other end of the map. The total height
    // is 10 rows x 252 = 2520, so the first object lands at x = 504 + 252 / 2 = 630 and y = 2520 -
    // 756 = 1764. The second has no width and keeps x = 100.5, with y = 2520 - 20 = 2500.
    doc.objects = {{205, 504, 756, 252}, {201, 100.5, 20, 0}};
    MapManager mm;
    auto map = mm.ReadMap(doc.Text(), "test");
    ASSERT_EQ(map->width, 3);
    ASSERT_EQ(map->height, 10);
    EXPECT_FLOAT_EQ(map->totalHeight, 2520);
    EXPECT_EQ(map->bgMapGidOffset, 1);
    EXPECT_EQ(map->bgMapOverlayGidOffset, 101);
    EXPECT_EQ(map->mapObjectGidOffset, 201);
    EXPECT_EQ(mm.firstGids, (std::vector<int>{1, 101, 201}));
    // A ground value of 0 is an empty cell (0 - 1 < 0); the layers keep document order.
    EXPECT_EQ(map->backgroundMap[0], 0);
    // Index 29 is the last cell, row 9 and column 2 of three columns (9 x 3 + 2). Tile numbers are
    // stored as written: the overlay's 110 is not reduced by its offset of 101, so whoever uses a
    // layer has to subtract the offset.
    EXPECT_EQ(map->backgroundMap[29], 7);
    EXPECT_EQ(map->backgroundOverlayMap[4], 110);
    ASSERT_EQ(map->mapObjects.size(), 2u);
    EXPECT_FLOAT_EQ(map->mapObjects[0].x, 630);
    EXPECT_FLOAT_EQ(map->mapObjects[0].y, 1764);
    EXPECT_EQ(map->mapObjects[0].id, 205);
    EXPECT_FLOAT_EQ(map->mapObjects[1].x, 100.5f);
    EXPECT_FLOAT_EQ(map->mapObjects[1].y, 2500);
}

TEST(MapManagerTest, EveryObjectGroupCountsAndOtherLayersAndDataAttributesAreIgnored) {
    const std::string text =
        "<map width=\"2\" height=\"1\"><tileset firstgid=\"1\" source=\"base_a.tsx\"/>"
        "<tileset firstgid=\"9\" source=\"props.tsx\"/>"
        "<layer name=\"base\"><data encoding=\"base64\" compression=\"zlib\">\n 1 ,\n 2 \n</data></layer>"
        "<layer name=\"notes\"><data>nonsense</data></layer>"
        "<objectgroup name=\"a\"><object gid=\"9\" x=\"0\" y=\"10\" width=\"20\"/>"
        "<object x=\"5\" y=\"5\" width=\"10\" height=\"10\"/></objectgroup>"
        "<objectgroup name=\"b\"><object gid=\"10\" x=\"3\" y=\"4\"/></objectgroup></map>";
    // The ground data must be read as plain comma-separated numbers although its attributes claim
    // base64 and zlib, and blanks or line breaks around a number must not matter. Objects from
    // both groups end up in one list in document order, the first at x = 0 + 20 / 2 = 10, the
    // second without a width at 3.
    MapManager mm;
    auto map = mm.ReadMap(text, "test");
    ASSERT_EQ(map->width, 2);
    EXPECT_EQ(map->backgroundMap, (std::vector<int>{1, 2}));
    EXPECT_EQ(map->bgMapOverlayGidOffset, 0) << "no overlay tile set";
    EXPECT_EQ(map->mapObjectGidOffset, 9);
    ASSERT_EQ(map->mapObjects.size(), 2u) << "the shape without a tile is skipped";
    EXPECT_FLOAT_EQ(map->mapObjects[0].x, 10);
    EXPECT_FLOAT_EQ(map->mapObjects[1].x, 3);
}

TEST(MapManagerTest, OtherLayersNeedNoData) {
    const std::string text =
        "<map width=\"2\" height=\"1\"><tileset firstgid=\"1\" source=\"base_a.tsx\"/>"
        "<layer name=\"collision\"/><layer name=\"base\"><data>1,2</data></layer><layer/></map>";
    MapManager mm;
    // Neither the named layer without data nor the one without even a name may leave an error in
    // the log; only the base layer has to carry data.
    engine::Log::Capture log;
    auto map = mm.ReadMap(text, "test");
    EXPECT_EQ(map->backgroundMap, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST(MapManagerTest, MalformedDocumentsGiveAnEmptyMapAndOneLogLine) {
    // With the default size of 2 x 1 the layer needs exactly two entries, so a case that passes
    // only data fails because of that data.
    auto withLayer = [](const std::string& data, int w = 2, int h = 1) {
        return "<map width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
               "\"><tileset firstgid=\"1\" source=\"base_a.tsx\"/><layer name=\"base\"><data>" + data +
               "</data></layer></map>";
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // Some rows guard against one particular shortcut. With height 0, no entries would match no
    // cells, so the size itself must be refused. 100000 x 100000 is 10^10, beyond a 32-bit int,
    // and must be turned down with only two entries present. 2147483649 is 2^31 + 1 and 3221225473
    // is 2^31 + 2^30 + 1, tile numbers with flip bits set. In the last row x and width each fit a
    // float, but 3e38 + 1.5e38 does not.
    const Case cases[] = {
        {"not XML", "<map width="},
        {"another root", "<tileset width=\"2\" height=\"1\"/>"},
        {"no width", "<map height=\"1\"><layer name=\"base\"><data>1</data></layer></map>"},
        {"zero height", withLayer("", 2, 0)},
        {"negative width", withLayer("1", -1, 1)},
        {"too few entries", withLayer("1")},
        {"too many entries", withLayer("1,2,3")},
        {"a huge claimed size", withLayer("1,2", 100000, 100000)},
        {"a flip bit", withLayer("1,2147483649")},
        {"a sign", withLayer("1,-2")},
        {"not a number", withLayer("1,x")},
        {"an empty entry", withLayer("1,,2")},
        {"no base layer",
         "<map width=\"1\" height=\"1\"><layer name=\"overlay\"><data>1</data></layer></map>"},
        {"a tile set without source",
         "<map width=\"1\" height=\"1\"><tileset firstgid=\"1\"/>"
         "<layer name=\"base\"><data>1</data></layer></map>"},
        {"an object's tile flipped",
         "<map width=\"1\" height=\"1\"><layer name=\"base\"><data>1</data></layer>"
         "<objectgroup><object gid=\"3221225473\" x=\"1\" y=\"1\"/></objectgroup></map>"},
        {"an object without a number",
         "<map width=\"1\" height=\"1\"><layer name=\"base\"><data>1</data></layer>"
         "<objectgroup><object gid=\"3\" x=\"left\" y=\"1\"/></objectgroup></map>"},
        {"an object at no number",
         "<map width=\"1\" height=\"1\"><layer name=\"base\"><data>1</data></layer>"
         "<objectgroup><object gid=\"3\" x=\"1\" y=\"nan\"/></objectgroup></map>"},
        {"an object at infinity",
         "<map width=\"1\" height=\"1\"><layer name=\"base\"><data>1</data></layer>"
         "<objectgroup><object gid=\"3\" x=\"-inf\" y=\"1\"/></objectgroup></map>"},
        {"an object whose middle overflows",
         "<map width=\"1\" height=\"1\"><layer name=\"base\"><data>1</data></layer>"
         "<objectgroup><object gid=\"3\" x=\"300000000000000000000000000000000000000.0\" y=\"1\" "
         "width=\"300000000000000000000000000000000000000\"/></objectgroup></map>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture log;
        auto map = Read(c.text);
        // A refusal is an empty map and not a null pointer, so callers can read the width without
        // a null check; here it must hold before the map is dereferenced.
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->width, 0);
        EXPECT_EQ(map->height, 0);
        EXPECT_TRUE(map->backgroundMap.empty());
        EXPECT_TRUE(map->mapObjects.empty());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Contains("Map test : "));
    }
}

TEST(MapManagerTest, TheFirstTileNumbersAreResetForEveryDocument) {
    Tmx full;
    MapManager mm;
    mm.ReadMap(full.Text(), "first");
    Tmx bare;
    // A first number of 0 leaves that tile set out of the text, as the single entry in firstGids
    // below shows. Offsets left over from the first document would shift the tile numbers of the
    // second.
    bare.overlayGid = 0;
    bare.objectGid = 0;
    auto map = mm.ReadMap(bare.Text(), "second");
    EXPECT_EQ(map->bgMapOverlayGidOffset, 0);
    EXPECT_EQ(map->mapObjectGidOffset, 0);
    EXPECT_EQ(mm.firstGidOverlay, 0);
    EXPECT_EQ(mm.firstGids, (std::vector<int>{1}));
}

TEST(MapManagerTest, EachStageReadsTheDocumentOfItsMapNumber) {
    struct Case {
        int area, stage, arena, index;
    };
    // The index is area x 5 + map - 1, counted from zero: area 7 with map 3 gives 7 x 5 + 2 = 37.
    // Stage 20 is the arena, where the arena number selects the map; on the other stages listed it
    // is 0. Values outside the table give -1.
    const Case cases[] = {
        {0, 0, 0, 0},    // map 1 of area 1
        {0, 4, 0, 4},    // the fifth map of area 1
        {0, 2, 0, 3},    // stage 3 uses map 4
        {3, 0, 0, 15},   // first map of area 4
        {7, 1, 0, 37},   // area 8 has its own selection: stage 2 uses map 3
        {9, 19, 0, 48},  // last stage: map 4 of area 10
        {2, 20, 3, 11},  // arena 3 plays on stage 10's map (map 2)
        {2, 20, 0, 12},  // arena 0 on stage 12's map (map 3)
        {-1, 0, 0, -1}, {10, 0, 0, -1}, {0, -1, 0, -1}, {0, 21, 0, -1}, {0, 20, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapManager::GetMapFileIndex(c.area, c.stage, c.arena), c.index)
            << c.area << "/" << c.stage << "/" << c.arena;

    // Reading through the documents list, and refusing a stage outside the table.
    MapManager mm;
    // Ten areas of five maps make 50 entries. Only entry 15, the first map of area index 3, gets a
    // document.
    mm.mapFiles.assign(50, "");
    Tmx doc;
    doc.width = 5;
    doc.base.assign(10, 1);
    mm.mapFiles[15] = doc.Text();
    EXPECT_EQ(mm.GetMap(3, 0, 0)->width, 5);
    // The capture starts after the valid read, so the two errors belong to the stage outside the
    // table and to the empty document.
    engine::Log::Capture log;
    EXPECT_EQ(mm.GetMap(3, 21, 0)->width, 0);
    EXPECT_EQ(mm.GetMap(3, 1, 0)->width, 0) << "an empty document";
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(MapManagerTest, NumbersWithAPointAndAnOptionalFraction) {
    struct Case {
        const char* text;
        float value;
    };
    // The whole text has to be a number, apart from blanks around it: "1,5" gives 0, not 1. Since
    // 0 also stands for failure, the result alone cannot tell a bad text from a real zero.
    const Case cases[] = {{"100.5", 100.5f}, {"252", 252}, {"-12.25", -12.25f}, {" 7 ", 7},
                          {"", 0},           {"1,5", 0},   {"1e3", 0},          {"abc", 0},
                          {"nan", 0},        {"-inf", 0},  {"infinity", 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MapManager::ParseToFloat(c.text), c.value) << c.text;
}

}  // namespace
