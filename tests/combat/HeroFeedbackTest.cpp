// What the heroes hand to the playfield reaches it: a hit shows its number over the hero, heals and
// energy show theirs with their particles, the notices and shock waves appear, and a walking hero
// picks up the loot within his reach (wider with an ingredient vacuum).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/playfield/Loot.h"
#include "combat/playfield/NumberFX.h"
#include "combat/playfield/PlayfieldFX.h"
#include "combat/units/HeroFeedback.h"
#include "combat/units/ProjectileData.h"
#include "tests/combat/ControlsTestSupport.h"

namespace combattest {
namespace {

using FXType = PlayfieldFX::FXType;
using LT = LootData::LootType;

// Results are read back from two places: numbers hang as children of the map holder, while
// particles and shock waves sit in the effects manager's list.
class HeroFeedbackTest : public ControlsTest {
protected:
    // The numbers on the field, oldest first.
    std::vector<NumberFX*> Numbers() const {
        std::vector<NumberFX*> out;
        // The map holder can carry other children too, so those without the NumberFX component are
        // passed over. An object already marked for destruction may still be listed and must not
        // count.
        for (engine::SceneObject* child : pf->mapHolder->Children())
            if (auto* n = child->GetComponent<NumberFX>(); n && !child->IsDestroyPending()) out.push_back(n);
        return out;
    }
    std::vector<FXType> Effects() const {
        std::vector<FXType> out;
        // Empty slots are skipped, so a position in the result need not match the position in
        // fxList.
        for (const auto& e : gm->fxManager->fxList)
            if (e) out.push_back(e->fxType);
        return out;
    }
};

TEST_F(HeroFeedbackTest, HitsHealsAndNoticesShowOverTheHero) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; a case can reach
        // only the hero and squad handed to it.
        void (*act)(HeroData& hd, Squad& sq);
        std::string text;  // "" for no number
        float r, g, b;     // the number's colour
        FXType effect;
        // Together with effect this gives the whole expected list: 6 means six of that type and
        // nothing else, 0 means an empty list, whatever effect says.
        size_t effects;
    };
    const Case cases[] = {
        {"a hit for 12",
         [](HeroData& hd, Squad&) {
             // The damage of 12.4 must appear as "12", without its fraction.
             ProjectileData shot;
             shot.pType = ProjectileTypes::ProjectileType::ALIEN_MELEE_CLAW;
             hd.TakeDamage(shot, 12.4f);
         },
         "12", 0.75f, 0.3f, 0.1f, FXType::NONE, 0},
        {"healed by 30", [](HeroData& hd, Squad&) { hd.tmpHealValue = 30; }, "+30", 0.98f, 0.675f, 0.72f,
         FXType::LIFE_HEAL, 6},
        {"energised by 30", [](HeroData& hd, Squad&) { hd.tmpEnergizeValue = 30; }, "+30", 0.55f, 0.95f, 0.6f,
         FXType::ENERGY_HEAL, 6},
        {"the medipack", [](HeroData& hd, Squad&) { HeroFeedback::ShockwaveHeal(hd); }, "", 0, 0, 0,
         FXType::SHOCKWAVE_HEAL, 1},
        {"the super burst", [](HeroData& hd, Squad&) { HeroFeedback::ShockwaveMultishot(hd); }, "", 0, 0, 0,
         FXType::SHOCKWAVE_MULTISHOT, 1},
        {"out of energy", [](HeroData&, Squad& sq) { sq.SetEnergyWarning(); }, "OUT_OF_ENERGY", 0.75f, 0.25f,
         0.5f, FXType::NONE, 0},
        {"a level up", [](HeroData& hd, Squad&) { HeroFeedback::LevelUpNotice(hd); }, "LEVEL_UP", 0, 0, 0,
         FXType::NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for the test; running it again here, paired
        // with TearDown at the end of the loop, gives each case a fresh field. A failed ASSERT
        // leaves the whole test, so the remaining cases do not run.
        SetUp();
        Squad& sq = Start();
        HeroData& kid = sq.squadData[0];
        // Fixed after Start and before the act, so every case begins from the same life and
        // energy.
        kid.life = 50;
        kid.energy = 20;
        c.act(kid, sq);
        // The heal and energise cases only store a value on the hero; this frame turns it into a
        // number and particles.
        Frame();
        const std::vector<NumberFX*> numbers = Numbers();
        if (c.text.empty()) {
            EXPECT_TRUE(numbers.empty());
        } else {
            // Must be an ASSERT, since the next line takes the first element.
            ASSERT_EQ(numbers.size(), 1u);
            const NumberFX& n = *numbers[0];
            ASSERT_TRUE(n.numberText);
            EXPECT_EQ(n.numberText->text, c.text);
            EXPECT_EQ(n.heroData.Get(), kid.unit.Get()) << "it follows the hero";
            // The level-up row's zero colour is only a filler, so its colour is not compared.
            if (c.text != "LEVEL_UP") {
                EXPECT_FLOAT_EQ(n.r, c.r);
                EXPECT_FLOAT_EQ(n.g, c.g);
                EXPECT_FLOAT_EQ(n.b, c.b);
            }
        }
        const std::vector<FXType> effects = Effects();
        EXPECT_EQ(effects, std::vector<FXType>(c.effects, c.effect));
        // Heal particles rise one after another, 0.25 s apart, 110 units over the hero.
        for (size_t i = 0; c.effects > 1 && i < gm->fxManager->fxList.size(); ++i) {
            const PlayfieldFX& e = *gm->fxManager->fxList[i];
            // The later particles have already counted down by about a frame. For the third, 0.25
            // * 2 gives 0.5 less kDt, with one more kDt of tolerance either way; the first is
            // expected at 0.
            EXPECT_NEAR(e.delay, 0.25f * static_cast<float>(i) - (i == 0 ? 0 : kDt), kDt + 1e-4) << i;
        }
        TearDown();
    }
}

TEST_F(HeroFeedbackTest, AWalkingHeroPicksUpTheLootWithinHisReach) {
    struct Case {
        const char* name;
        float distance;
        bool vacuum;
        bool collected;
    };
    // The last two rows differ only in the vacuum, so it alone must decide whether loot at 130 is
    // taken.
    const Case cases[] = {
        {"next to him", 60, false, true},
        {"just out of reach", 130, false, false},
        {"in the vacuum's reach", 130, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.vacuum) {
            CraftingData& vac = Item(CraftingData::CraftingType::WEAPON_INGREDIENT_VAC, 10);
            ASSERT_GT(vac.GetPrimaryValue(), 30);
            // Chosen in the player's data before Start, so the upgrade is in place when the squad
            // begins.
            gm->playerData->GetHeroUpgradeData(HeroData::HeroID::DAUGHTER)->weaponImprovementSelectedID =
                vac.uniqueID;
        }
        Squad& sq = Start();
        HeroData& kid = sq.squadData[0];
        LootData ld;
        // Offset along x only, so the item starts exactly the case's distance from the hero.
        ld.Create(LT::VEGGY_1, kid.x + c.distance, kid.y, 0, 0);
        ld.mayCollect = true;
        ld.pulsing = false;
        gm->lootManager->AddLoot(ld);
        // Held separately from the list, so the item can still be examined after the loot manager
        // has worked through its frames.
        const engine::Ref<Loot> item = gm->lootManager->lootList.back();
        // Five frames: every item gets its pick-up test once.
        for (int f = 0; f < 5; ++f) {
            Frame();
            gm->lootManager->Update(kDt);
        }
        ASSERT_TRUE(item);
        EXPECT_EQ(item->lootData.collected, c.collected);
        if (c.collected) {
            EXPECT_EQ(item->lootData.collector.Get(), kid.unit.Get());
        }
        TearDown();
    }
}

}  // namespace
}  // namespace combattest
