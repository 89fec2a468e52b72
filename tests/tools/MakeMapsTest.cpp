// The tile-map generator: a fresh run writes the committed maps, tile sets, images and sprite
// manifest byte for byte, and every committed map follows the rules the game and the editor
// need.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/MapManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "engine/data/XmlDocument.h"
#include "engine/resources/AsyncLoader.h"
#include "engine/resources/ImageFile.h"
#include "engine/resources/SpriteLoader.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/tools/ToolTestSupport.h"

namespace fs = std::filesystem;

namespace {

using tooltest::ReadText;
using DT = Decoration::DecorationType;
using Mission = LevelDataManager::LevelData::CommanderMissionType;

// The folder comes from a macro that the build must define. The tests only read from it; the
// generator writes elsewhere.
const fs::path ASSETS = QUORBEL_ASSET_DIR;
constexpr int T = PlayfieldManager::TILESIZE;
// Half a tile is the grid step on which the mothership walls stand.
constexpr int H = T / 2;

// Every file the generator owns, by its path relative to the assets root.
std::map<std::string, fs::path> MadeFiles(const fs::path& root) {
    // Keys are relative and use forward slashes, so two different roots can be compared, and the
    // map sorts them because a directory is listed in no fixed order. A missing folder gives fewer
    // entries instead of an exception, which the count in the test then shows.
    std::map<std::string, fs::path> out;
    if (fs::is_directory(root / "Maps"))
        for (const fs::directory_entry& e : fs::directory_iterator(root / "Maps"))
            if (e.is_regular_file()) out[fs::relative(e.path(), root).generic_string()] = e.path();
    // The manifest is looked up by its own name, so other files in GFX/Map do not enter the
    // comparison.
    if (fs::exists(root / "GFX/Map/map.sprites.json"))
        out["GFX/Map/map.sprites.json"] = root / "GFX/Map/map.sprites.json";
    return out;
}

class MakeMapsTest : public tooltest::ToolTest {
protected:
    MakeMapsTest() : ToolTest("make_maps") {}
};

TEST_F(MakeMapsTest, AFreshRunReproducesTheCommittedFilesByteForByte) {
    // The run writes into the test's own folder, so the committed assets stay untouched and can
    // serve as the reference.
    const fs::path out = dir / "assets";
    ASSERT_EQ(Run("'" + out.string() + "'"), 0) << errors;
    const auto made = MadeFiles(out);
    const auto committed = MadeFiles(ASSETS);
    // 50 maps, 6 tile sets with their images, the manifest.
    ASSERT_EQ(made.size(), 50u + 12u + 1u);
    // Both maps are sorted, so equal sets of files give equal lists. This must hold before the
    // contents are compared, since at() below throws for a name that was not committed.
    std::vector<std::string> madeNames, committedNames;
    for (const auto& [name, path] : made) madeNames.push_back(name);
    for (const auto& [name, path] : committed) committedNames.push_back(name);
    // A difference here means the maps were not refreshed: run make_maps and commit the assets.
    ASSERT_EQ(madeNames, committedNames);
    uint64_t total = 0;
    for (const auto& [name, path] : made) {
        const std::string bytes = ReadText(path);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole files, some of them
        // binary images, into the test output.
        EXPECT_TRUE(bytes == ReadText(committed.at(name))) << name;
        total += bytes.size();
    }
    EXPECT_LT(total, 1024u * 1024) << "the placeholder art stays small";

    // Another seed makes other maps from the same tile sets.
    const fs::path other = dir / "other";
    // The seed may change the layout of a map but not the tile pictures. One map and one image
    // stand for the rest.
    ASSERT_EQ(Run("'" + other.string() + "' --seed 5"), 0) << errors;
    EXPECT_NE(ReadText(other / "Maps/map_2_3.tmx"), ReadText(out / "Maps/map_2_3.tmx"));
    EXPECT_EQ(ReadText(other / "Maps/tiles_base_1.png"), ReadText(out / "Maps/tiles_base_1.png"));
}

TEST_F(MakeMapsTest, BadArgumentsAndAnUnwritableFolderFail) {
    // The exit code separates the two kinds of failure: 2 for a command line that cannot be used,
    // 1 for output that cannot be written.
    EXPECT_EQ(Run("a b"), 2);
    EXPECT_NE(errors.find("Usage"), std::string::npos) << errors;
    EXPECT_EQ(Run("--seed x"), 2);
    // An ordinary file stands where the output folder should be. Unlike a write-protected folder,
    // this stops the run even for a user with full rights.
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    EXPECT_EQ(Run("'" + blocker.string() + "'"), 1);
}

// --- the rules every committed map follows ---

struct Object {
    // The number counts across all tile sets of the map; Type subtracts the first number of the
    // object set to get the decoration type.
    int gid;
    float x, y;  // playfield point: bottom middle, y up
    // Holds just those names that CommittedMaps asks for; another attribute in the document would
    // not show up here.
    std::set<std::string> attributes;
};

// One committed map as the rules need it. Cells are addressed by column and row with row 0 at the
// bottom, as in the playfield, while the layers keep the order of the document, which starts at
// the top.
struct Map {
    std::string name;
    int area, number;
    int width = 0, height = 0;
    std::map<std::string, int> firstGid;  // by the tile set's source
    std::vector<int> base, overlay;       // document order
    std::vector<Object> objects;
    std::string text;

    // Turns the row round: in a map 4 wide and 3 high, cell 1/0 is at index 1 + 2 * 4 = 9, in the
    // last line of the document.
    int Base(int c, int r) const { return base[static_cast<size_t>(c + (height - 1 - r) * width)]; }
    int OverlayID(int c, int r) const {
        // A 0 in the layer means no overlay and stays 0. Other numbers become IDs from 1 upwards:
        // with a first number of 65, the value 67 gives ID 3.
        const int g = overlay[static_cast<size_t>(c + (height - 1 - r) * width)];
        return g > 0 ? g - firstGid.at("overlay") + 1 : 0;
    }
    int BaseID(int c, int r) const { return Base(c, r) - firstGid.at("base") + 1; }
    // Relies on the object set listing its tiles in the order of the enum, the first tile being
    // value 1.
    DT Type(const Object& o) const { return static_cast<DT>(o.gid - firstGid.at("objects") + 1); }
};

std::vector<int> Csv(const std::string& text) {
    std::vector<int> out;
    std::string item;
    // The added comma closes the last number. Empty items are skipped, so line breaks and a comma
    // at the end of a row do no harm, but text that is not a number makes stoi throw.
    for (char ch : text + ",") {
        if (ch == ',') {
            if (!item.empty()) out.push_back(std::stoi(item));
            item.clear();
        } else if (ch != '\n' && ch != '\r' && ch != ' ') {
            item += ch;
        }
    }
    return out;
}

// Returns the maps ordered by area and number, so map_1_1 comes first. A map that cannot be read
// is left out, which the count of 50 in the layout test turns into a failure.
std::vector<Map> CommittedMaps() {
    std::vector<Map> maps;
    for (int a = 1; a <= 10; ++a)
        for (int n = 1; n <= 5; ++n) {
            Map m;
            // File names count areas from 1, the game's tables from 0.
            m.area = a - 1;
            m.number = n;
            m.name = "map_" + std::to_string(a) + "_" + std::to_string(n);
            m.text = ReadText(ASSETS / "Maps" / (m.name + ".tmx"));
            engine::XmlDocument doc;
            if (!doc.Parse(m.text)) {
                ADD_FAILURE() << m.name << " does not parse";
                continue;
            }
            const auto root = doc.Root("map");
            if (!root) continue;
            m.width = root->IntAttribute("width");
            m.height = root->IntAttribute("height");
            EXPECT_EQ(root->Attribute("orientation"), "orthogonal") << m.name;
            EXPECT_EQ(root->IntAttribute("tilewidth"), T) << m.name;
            EXPECT_EQ(root->IntAttribute("tileheight"), T) << m.name;
            for (const auto& ts : root->Children("tileset")) {
                const std::string source = ts.Attribute("source");
                // The start of the file name decides the kind, and whatever is neither base nor
                // overlay counts as the object set. The game's IDs depend on the first number
                // stored under this kind.
                const std::string kind = source.rfind("base", 0) == 0      ? "base"
                                         : source.rfind("overlay", 0) == 0 ? "overlay"
                                                                           : "objects";
                m.firstGid[kind] = ts.IntAttribute("firstgid");
                EXPECT_TRUE(fs::exists(ASSETS / "Maps" / source)) << m.name << ": " << source;
            }
            // A layer not called base is taken as the overlay, so the sizes checked later also
            // show when one of the two is missing.
            for (const auto& layer : root->Children("layer")) {
                EXPECT_EQ(layer.Child("data")->Attribute("encoding"), "csv") << m.name;
                (layer.Attribute("name") == "base" ? m.base : m.overlay) = Csv(layer.Child("data")->Text());
            }
            for (const auto& group : root->Children("objectgroup"))
                for (const auto& o : group.Children("object")) {
                    Object ob;
                    ob.gid = o.IntAttribute("gid");
                    // A tile object is placed by its bottom left corner with y pointing down.
                    // Adding half the width gives the bottom middle, and subtracting from the
                    // map's height turns y upwards, so an object at y = 0 lands on the top edge.
                    ob.x = o.FloatAttribute("x") + o.FloatAttribute("width") / 2;
                    ob.y = static_cast<float>(m.height * T) - o.FloatAttribute("y");
                    for (const char* att :
                         {"id", "gid", "x", "y", "width", "height", "name", "type", "rotation"})
                        if (o.HasAttribute(att)) ob.attributes.insert(att);
                    m.objects.push_back(ob);
                }
            maps.push_back(std::move(m));
        }
    return maps;
}

bool IsWater(int id) {
    return PlayfieldManager::GetWaterMask(id) != 0 || PlayfieldManager::IsDeepWater(id) ||
           PlayfieldManager::IsDeepWaterStart(id);
}

// The water sub-areas of a cell; deep water is water all over.
int Mask(const Map& m, int c, int r) {
    // The mask has nine bits, three rows of three, with bits 0 to 2 along the top edge and 6 to 8
    // along the bottom. Deep tiles get 511, which is all nine bits set.
    const int id = m.OverlayID(c, r);
    if (PlayfieldManager::IsDeepWater(id) || PlayfieldManager::IsDeepWaterStart(id)) return 511;
    return PlayfieldManager::GetWaterMask(id);
}

class MapRulesTest : public ::testing::Test {
protected:
    // The maps are read and parsed once for the whole suite and shared by its tests, so a test
    // must not change them.
    static void SetUpTestSuite() { maps = new std::vector<Map>(CommittedMaps()); }
    static void TearDownTestSuite() { delete maps; }
    static std::vector<Map>* maps;
};
std::vector<Map>* MapRulesTest::maps = nullptr;

TEST_F(MapRulesTest, LayoutTileSetsLayersAndObjects) {
    // Stops here if a map was skipped while reading; the loops of the other tests would simply run
    // over fewer maps.
    ASSERT_EQ(maps->size(), 50u);
    // Objects must carry exactly these among the attributes asked for, so an id, a height, a name,
    // a type or a rotation fails the rule.
    const std::set<std::string> tileObject = {"gid", "x", "y", "width"};
    for (const Map& m : *maps) {
        SCOPED_TRACE(m.name);
        EXPECT_GT(m.width, 0);
        EXPECT_GT(m.height, 0);
        EXPECT_LT(m.height, 99) << "depths stay in front of the ground";
        ASSERT_EQ(m.firstGid.size(), 3u);
        ASSERT_EQ(m.base.size(), static_cast<size_t>(m.width * m.height));
        ASSERT_EQ(m.overlay.size(), static_cast<size_t>(m.width * m.height));
        // The sets must be numbered in the order base, overlay, objects, since each range ends
        // where the next begins. The ground has no empty cell, whereas an overlay cell may be 0.
        const int b = m.firstGid.at("base"), o = m.firstGid.at("overlay"), g = m.firstGid.at("objects");
        for (int v : m.base) EXPECT_TRUE(v >= b && v < o) << v;
        for (int v : m.overlay) EXPECT_TRUE(v == 0 || (v >= o && v < g)) << v;
        for (const Object& ob : m.objects) {
            EXPECT_EQ(ob.attributes, tileObject);
            const DT type = m.Type(ob);
            // A type without a picture is normally a mistake in the map; the two exceptions are
            // allowed to have none.
            const bool pictured = !Decoration::GetSpriteRow(type).path.empty();
            EXPECT_TRUE(pictured || type == DT::MISSION_MARKER || type == DT::ALIEN_BOX_2) << ob.gid;
            EXPECT_GE(ob.x, 0);
            EXPECT_LE(ob.x, m.width * T);
            EXPECT_GE(ob.y, 0);
            EXPECT_LE(ob.y, m.height * T);
        }
        // The game reads it in full.
        MapManager mm;
        // The game's own reader has to agree with the one in this test. An equal object count
        // shows that it dropped none.
        const auto data = mm.ReadMap(m.text, m.name);
        EXPECT_EQ(data->width, m.width);
        EXPECT_EQ(data->mapObjects.size(), m.objects.size());
    }
}

TEST_F(MapRulesTest, WaterEdgesMeetAndDeepWaterLiesInCleanRectangles) {
    for (const Map& m : *maps) {
        SCOPED_TRACE(m.name);
        // Water that reaches a cell's edge goes on in the neighbour's facing sub-areas.
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c) {
                // Bit 3 * row + 2 is the right column and bit 3 * row the left one. If bit 5 is
                // set here, bit 3 must be set in the cell to the right, and the other way round.
                // Outer edges have no neighbour and are not compared.
                const int mask = Mask(m, c, r);
                if (c + 1 < m.width) {
                    const int right = Mask(m, c + 1, r);
                    for (int row = 0; row < 3; ++row)
                        EXPECT_EQ(bool(mask & (1 << (3 * row + 2))), bool(right & (1 << (3 * row))))
                            << "cells " << c << "/" << r << " and right";
                }
                if (r + 1 < m.height) {
                    // The top row of this cell, bits 0 to 2, faces the bottom row of the cell
                    // above, bits 6 to 8.
                    const int above = Mask(m, c, r + 1);
                    for (int col = 0; col < 3; ++col)
                        EXPECT_EQ(bool(mask & (1 << col)), bool(above & (1 << (6 + col))))
                            << "cells " << c << "/" << r << " and above";
                }
            }
        // The terrain's scan finds each deep region as one rectangle of deep tiles only.
        std::vector<int> ids(static_cast<size_t>(m.width * m.height));
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c) ids[static_cast<size_t>(c + r * m.width)] = m.OverlayID(c, r);
        // Works on a copy with row 0 at the bottom and returns a reference, so that the scan can
        // blank the cells it has dealt with.
        auto at = [&](int c, int r) -> int& { return ids[static_cast<size_t>(c + r * m.width)]; };
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c) {
                // Going upwards and to the right, the scan meets a rectangle first at its bottom
                // left corner, which is where the start tile has to be.
                if (!PlayfieldManager::IsDeepWaterStart(at(c, r))) continue;
                // k is measured along the bottom row and l along the left column. A start tile
                // followed by two deep tiles to the right and one above gives 3 by 2 cells.
                int k = 1, l = 1;
                while (c + k < m.width && PlayfieldManager::IsDeepWater(at(c + k, r))) ++k;
                while (r + l < m.height && PlayfieldManager::IsDeepWater(at(c, r + l))) ++l;
                EXPECT_GE(k, 2);
                EXPECT_GE(l, 2);
                for (int rr = r; rr < r + l; ++rr)
                    for (int cc = c; cc < c + k; ++cc) {
                        // Only two edges were measured, so the inside still has to be checked.
                        // Blanking each cell also makes a second rectangle that overlaps this one
                        // fail.
                        EXPECT_TRUE(PlayfieldManager::IsDeepWater(at(cc, rr)) ||
                                    PlayfieldManager::IsDeepWaterStart(at(cc, rr)));
                        at(cc, rr) = 0;
                    }
            }
        // Deep water left over here belongs to no start tile or sticks out of its rectangle.
        for (int id : ids)
            EXPECT_FALSE(PlayfieldManager::IsDeepWater(id) || PlayfieldManager::IsDeepWaterStart(id));
    }
}

TEST_F(MapRulesTest, SwampIsSwampGroundWithoutOverlayAndOnlyInTheSwampAreas) {
    for (const Map& m : *maps) {
        SCOPED_TRACE(m.name);
        // Areas count from 0, so these are the maps named map_4 and map_8.
        const bool swampArea = m.area == 3 || m.area == 7;
        int swamp = 0;
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c) {
                if (!PlayfieldManager::IsSwampBaseID(m.BaseID(c, r))) continue;
                ++swamp;
                // An overlay on swamp ground would mix two kinds of terrain in one cell.
                EXPECT_EQ(m.OverlayID(c, r), 0) << c << "/" << r;
            }
        // Each single map of a swamp area needs some swamp; it is not enough that the area has it
        // somewhere.
        if (swampArea) {
            EXPECT_GT(swamp, 0);
        } else {
            EXPECT_EQ(swamp, 0);
        }
    }
}

TEST_F(MapRulesTest, MothershipWallsStandOnTheHalfTileGridInsideTheMap) {
    int walls = 0;
    for (const Map& m : *maps) {
        SCOPED_TRACE(m.name);
        for (const Object& ob : m.objects) {
            const int v = static_cast<int>(m.Type(ob));
            // Walls are recognised as one unbroken run of enum values, so a new type placed
            // between these two would be treated as a wall.
            if (v < static_cast<int>(DT::UFO_WALL_HORIZONTAL_1) ||
                v > static_cast<int>(DT::UFO_WALL_VERTICAL_4))
                continue;
            ++walls;
            EXPECT_EQ(static_cast<int>(ob.x) % H, 0);
            EXPECT_EQ(static_cast<int>(ob.y) % H, 0);
            // Walls must stand strictly inside, while the layout rule lets other objects stand on
            // the very edge.
            EXPECT_GT(ob.x, 0);
            EXPECT_LT(ob.x, 2 * m.width * H);
            EXPECT_GT(ob.y, 0);
            EXPECT_LT(ob.y, 2 * m.height * H);
        }
    }
    // Counted over all maps together, this keeps the test from passing merely because no wall was
    // found.
    EXPECT_GT(walls, 20);
}

TEST_F(MapRulesTest, EveryMapHoldsTheMissionMarkersOfItsStages) {
    LevelDataManager ldm;
    ldm.Init();
    for (const Map& m : *maps) {
        SCOPED_TRACE(m.name);
        // Six is the least for any map. A stage whose mission type is in one of the two ranges
        // raises it to its target: a target of 8 needs 8 markers, a target of 4 leaves 6.
        int need = 6;
        for (int s = 0; s < LevelDataManager::STAGE_COUNT; ++s) {
            // One map can serve several stages of its area, so the loop goes through all of them
            // and keeps the largest need.
            if (MapManager::MAP_SELECTION[static_cast<size_t>(m.area)][static_cast<size_t>(s)] != m.number)
                continue;
            const auto* ld = ldm.GetLevelData(m.area, s, 0);
            const int t = static_cast<int>(ld->commanderMissionType);
            if ((t >= 30 && t <= 35) || (t >= 40 && t <= 45)) need = std::max(need, ld->commanderTargetValue);
        }
        const auto markers = std::count_if(m.objects.begin(), m.objects.end(),
                                           [&](const Object& o) { return m.Type(o) == DT::MISSION_MARKER; });
        EXPECT_GE(markers, need);
        // This map has a higher minimum of its own, whatever the level data asks for.
        if (m.name == "map_10_4") {
            EXPECT_GE(markers, 20);
        }
    }
}

TEST_F(MapRulesTest, TheCombatTutorialsMapKeepsTheDrillGroundOpen) {
    // Relies on the order in which CommittedMaps reads; the name is checked before any fixed
    // coordinate is used.
    const Map& m = (*maps)[0];
    ASSERT_EQ(m.name, "map_1_1");
    // The drill areas and their fixed points span x 1600..2440, y 1200..1800.
    const float x0 = 1600 - 150, x1 = 2440 + 150, y0 = 1200 - 150, y1 = 1800 + 150;
    // With the margin of 150 on each side, the area kept free runs from 1450 to 2590 in x and from
    // 1050 to 1950 in y.
    for (const Object& ob : m.objects)
        EXPECT_FALSE(ob.x > x0 && ob.x < x1 && ob.y > y0 && ob.y < y1)
            << ob.gid << " at " << ob.x << ", " << ob.y;
    // Checks whole cells, including those the margin only cuts into, so water may not begin in a
    // cell that reaches into the area.
    for (int r = static_cast<int>(y0) / T; r <= static_cast<int>(y1) / T; ++r)
        for (int c = static_cast<int>(x0) / T; c <= static_cast<int>(x1) / T; ++c)
            EXPECT_FALSE(IsWater(m.OverlayID(c, r))) << c << "/" << r;
    // The squad lands at the centre, well away from it.
    EXPECT_GT(m.width * T / 2 - x1, 300);
}

// Every map builds into terrain without a log line, and its tile sets exist as atlases.
class MapTerrainTest : public combattest::PlayfieldTest {};

TEST_F(MapTerrainTest, EveryCommittedMapBuildsCleanly) {
    for (const char* atlas :
         {"tiles_base_1", "tiles_base_2", "tiles_base_3", "tiles_overlay_1", "tiles_overlay_2"}) {
        const auto a = engine::SpriteLoader::Get().LoadAtlas(PlayfieldManager::TILESET_FOLDER + atlas);
        ASSERT_NE(a, nullptr) << atlas;
        EXPECT_EQ(a->Count(), 64u);
        // A placeholder sprite would mean that the atlas loaded without its picture, which the
        // count of 64 alone would not show.
        EXPECT_FALSE(a->Sprites().front()->placeholder) << "the generated image is drawn";
    }
    for (int a = 1; a <= 10; ++a)
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "map_" + std::to_string(a) + "_" + std::to_string(n);
            SCOPED_TRACE(name);
            // Here maps is the fixture's map manager, not the list used by the rules above. The
            // file under test takes entry 0 whatever its area, while the area is passed on its own
            // when the tile sets are loaded.
            maps->mapFiles.assign(50, "");
            maps->mapFiles[0] = ReadText(ASSETS / "Maps" / (name + ".tmx"));
            // Begins before the playfield is created, so errors from any step of this map's build
            // are counted, and none from the map before.
            engine::Log::Capture log;
            engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::PLAYFIELD_MANAGER);
            PlayfieldManager* pf = object->GetComponent<PlayfieldManager>();
            pf->Create();
            // The order matters: both tile sets are requested, Pump works through the pending
            // loads, PollTilesets picks up the results, and only then can the terrain be built
            // from them.
            pf->LoadTilesets(a - 1);
            pf->LoadOverlayTileset(a - 1);
            engine::AsyncLoader::Get().Pump();
            pf->PollTilesets();
            pf->BuildTerrain();
            EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
            EXPECT_GT(pf->decorationList.size(), 20u);
            EXPECT_FALSE(pf->decorationColliderList.empty());
            // The same least number that the marker rule sets, now counted after the game has
            // built the map.
            EXPECT_GE(pf->missionMarkerList.size(), 6u);
            EXPECT_FALSE(pf->destructableMarkerList.empty());
            EXPECT_FALSE(pf->CheckCollision(pf->totalWidth / 2, pf->totalHeight / 2))
                << "the landing point is open";
            // Both calls belong inside the loop: the playfield is destroyed and the frame ended
            // before the next map builds its own.
            object->Destroy();
            engine::Scene::Get().EndFrame();
        }
}

}  // namespace
