// What covers what in a mission: everything that stands or lies on the map is drawn behind the
// HUD, wherever on the map it stands, and the playfield's own controls (hero panels, action
// buttons, stick) are drawn in front of the map.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/playfield/NumberFX.h"
#include "combat/playfield/PlayfieldFX.h"
#include "combat/units/Hero.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "tests/combat/MissionTestSupport.h"
#include "worldmap/WorldMapManager.h"

namespace {

using combattest::MissionTest;
using Kind = AlienData::AlienKind;

// The HUD object's elements lie within one unit of its own depth (the star bar's plate is the
// farthest, at one unit behind it).
constexpr float kHudFarthest = WorldMapManager::HUD_Z + 1;

// World depths of every sprite and text under the object.
void Depths(const engine::SceneObject& o, std::vector<float>& out) {
    if (o.GetComponent<engine::SpriteRenderer>() || o.GetComponent<engine::TextMesh>())
        out.push_back(o.WorldPosition().z);
    for (const engine::SceneObject* child : o.Children()) Depths(*child, out);
}

std::vector<float> Depths(const engine::SceneObject* o) {
    std::vector<float> out;
    if (o) Depths(*o, out);
    return out;
}

class LayersTest : public MissionTest {
protected:
    // The map's lowest and highest ground: lower on the map is nearer, so both ends are tried.
    std::vector<float> Heights() const { return {0, pf->totalHeight}; }
    // An alien made as the spawner makes one.
    engine::SceneObject* Spawn(Kind kind, float x, float y, bool breeding = false) {
        AlienData ad;
        ad.kind = kind;
        ad.x = ad.prevX = x;
        ad.y = ad.prevY = y;
        ad.isBreeding = breeding;
        Alien* a = aliens->CreateAlien(ad);
        if (!a) return nullptr;
        aliens->alienList.emplace_back(a);
        return &a->Object();
    }
};

TEST_F(LayersTest, EverythingOnTheMapIsDrawnBehindTheHUDWhereverItStands) {
    struct Row {
        std::string kind;
        // Makes one thing of the kind standing at (x, y) and returns its object.
        std::function<engine::SceneObject*(float x, float y)> make;
    };
    const std::vector<Row> rows = {
        {"alien", [&](float x, float y) { return Spawn(Kind::FLESHY_1, x, y); }},
        {"lifted fish alien", [&](float x, float y) { return Spawn(Kind::FISHY_1, x, y, true); }},
        {"loot on the ground",
         [&](float x, float y) {
             LootData ld;
             ld.Create(LootData::LootType::FLESH_1, x, y, 40, 0);
             loot->AddLoot(ld);
             return &loot->lootList.back()->Object();
         }},
        {"damage number",
         [&](float x, float y) {
             NumberFX* n = NumberFX::Make();
             Spawn(Kind::FLESHY_1, x, y);
             n->CreateDamageNumber(aliens->alienList.back()->alienData, 250, 3, false);
             return &n->Object();
         }},
        {"level-up notice",
         [&](float x, float y) {
             HeroData& hd = sq->squadData[0];
             hd.x = x;
             hd.y = y;
             NumberFX* n = NumberFX::Make();
             n->CreateLevelUp(hd);
             return &n->Object();
         }},
        {"effect",
         [&](float x, float y) {
             fx->AddFX(PlayfieldFX::FXType::EXPLOSION, x, y, 30, 0);
             return &fx->fxList.back()->Object();
         }},
    };
    for (const Row& row : rows)
        for (const float y : Heights()) {
            engine::SceneObject* o = row.make(300, y);
            ASSERT_NE(o, nullptr) << row.kind;
            // A few frames: numbers rise, loot bounces, effects start.
            StepFor(0.2f);
            const std::vector<float> depths = Depths(o);
            EXPECT_FALSE(depths.empty()) << row.kind << " draws nothing";
            for (const float z : depths) EXPECT_GT(z, kHudFarthest) << row.kind << " at y " << y;
        }

    // The squad's figures, their warning icons and the marks under them, and the ground.
    for (const HeroData& hd : sq->squadData)
        for (const float z : Depths(hd.unit ? &hd.unit->Object() : nullptr))
            EXPECT_GT(z, kHudFarthest) << "hero";
    const std::vector<float> holder = Depths(pf->mapHolder.Get());
    ASSERT_FALSE(holder.empty());
    for (const float z : holder) EXPECT_GT(z, kHudFarthest) << "map";
}

TEST_F(LayersTest, TheHeroPanelsButtonsAndStickAreDrawnInFrontOfTheMap) {
    Spawn(Kind::FLESHY_1, 300, 0);
    Step();
    float nearestOnMap = 1e9f;
    for (const float z : Depths(pf->mapHolder.Get())) nearestOnMap = std::min(nearestOnMap, z);
    int controls = 0;
    for (const engine::SceneObject* child : pf->Object().Children()) {
        if (child == pf->mapHolder.Get()) continue;
        for (const float z : Depths(child)) {
            ++controls;
            EXPECT_LT(z, nearestOnMap) << child->name;
            EXPECT_LT(z, kHudFarthest) << child->name;
        }
    }
    EXPECT_GT(controls, 0) << "the panels, buttons and stick exist";
}

}  // namespace
