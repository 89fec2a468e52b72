// The workshop manager: new-game materials, unlocking by stars, paging, crafting a level, carriers,
// and the saved section (field order, merge with the built-in table, checks of loaded data).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "state/CraftingManager.h"

namespace {

using CraftingType = CraftingData::CraftingType;
using HeroID = HeroData::HeroID;

// What AssignItem touches of a hero's progression record.
struct HeroRecord {
    // Each slot holds the uniqueID of the carried item. 0 means an empty slot, which works because
    // the table's IDs start at 1 and GetCraftingByID(0) finds nothing.
    int armorImprovementSelectedID = 0;
    int weaponImprovementSelectedID = 0;
    int heroHelperSelectedID = 0;
};

// Init builds the list and hands out the materials, but unlocks nothing whatever the stars. A test
// that needs open items has to call UpdateUnlocks itself.
CraftingManager Fresh(int stars = 0) {
    CraftingManager cm;
    cm.Init(stars);
    return cm;
}

// Gives a reference to the manager's own item, so a write through it changes what later manager
// calls see. The type must be in the list. Growing craftingList may leave such a reference
// dangling, so fetch it again afterwards. EXPECT_NE is used because the ASSERT_ macros need a
// function that returns void.
CraftingData& ByType(CraftingManager& cm, CraftingType ct) {
    CraftingData* cd = cm.GetCraftingByType(ct);
    EXPECT_NE(cd, nullptr) << static_cast<int>(ct);
    return *cd;
}

TEST(CraftingManagerTest, NewGameMaterialsFollowTheStars) {
    // The rows fit this rule: 10 normal materials plus 10 for every full ten stars, 2 rare for
    // every full ten, and 1 legendary for every full 25. For 45 stars that is 10 + 40 = 50, 4 * 2
    // = 8 and 45 / 25 = 1. Nine stars still count as none, and a negative number is treated like
    // 0.
    const struct {
        int stars, normal, rare, legendary;
    } cases[] = {
        {0, 10, 0, 0}, {9, 10, 0, 0}, {45, 50, 8, 1}, {130, 140, 26, 5}, {600, 610, 120, 24}, {-20, 10, 0, 0},
    };
    for (const auto& c : cases) {
        const CraftingManager cm = Fresh(c.stars);
        EXPECT_EQ(cm.normalCraftingMatsAvailable, c.normal) << c.stars;
        EXPECT_EQ(cm.rareCraftingMatsAvailable, c.rare) << c.stars;
        EXPECT_EQ(cm.legendaryCraftingMatsAvailable, c.legendary) << c.stars;
        EXPECT_EQ(cm.craftingList.size(), static_cast<size_t>(CraftingManager::MAX_CRAFTING_ITEMS));
        // Stars given to Init raise the materials but not the unlock count, which stays 0 even for
        // 600 stars.
        EXPECT_EQ(cm.craftingUnlockCount, 0);
    }
}

TEST(CraftingManagerTest, InitWithoutGameManagerStartsAtNoStars) {
    CraftingManager cm;
    // Called without a star count and with no game running, so the result has to match the
    // zero-star row above.
    cm.Init();
    EXPECT_EQ(cm.normalCraftingMatsAvailable, 10);
    EXPECT_EQ(cm.craftingList.size(), static_cast<size_t>(CraftingManager::MAX_CRAFTING_ITEMS));
}

TEST(CraftingManagerTest, LookupsByIdAndType) {
    CraftingManager cm = Fresh();
    // An ASSERT, since the next line dereferences the result. IDs run from 1 to 15, so 0 and 16
    // below are the nearest values outside on either side.
    ASSERT_NE(cm.GetCraftingByID(9), nullptr);
    EXPECT_EQ(cm.GetCraftingByID(9)->craftingType, CraftingType::WEAPON_INGREDIENT_VAC);
    EXPECT_EQ(cm.GetCraftingByType(CraftingType::ARMOR_BOOTS)->uniqueID, 14);
    EXPECT_EQ(cm.GetCraftingByID(0), nullptr);
    EXPECT_EQ(cm.GetCraftingByID(16), nullptr);
    // HELPER_END marks the end of a range in the enum. No item carries it, so the lookup must come
    // back empty.
    EXPECT_EQ(cm.GetCraftingByType(CraftingType::HELPER_END), nullptr);
}

TEST(CraftingManagerTest, UnlocksFollowTheStarsAndCountOnce) {
    CraftingManager cm = Fresh();
    cm.UpdateUnlocks(0);
    EXPECT_EQ(cm.GetCraftingUnlockCount(), 0) << "the turret needs one star";
    cm.UpdateUnlocks(1);
    EXPECT_EQ(cm.GetCraftingUnlockCount(), 1);
    EXPECT_TRUE(ByType(cm, CraftingType::HELPER_AUTO_TURRET).unlocked);
    // Time bomb (10), range extender (20), decoy (30).
    cm.UpdateUnlocks(30);
    EXPECT_EQ(cm.GetCraftingUnlockCount(), 4);
    EXPECT_TRUE(ByType(cm, CraftingType::HELPER_DECOY).unlocked);
    EXPECT_FALSE(ByType(cm, CraftingType::WEAPON_DOT_EXTENDER).unlocked);
    // The same stars a second time must add nothing: the count rises when an item changes from
    // locked to unlocked, not on every call that finds its requirement met.
    cm.UpdateUnlocks(30);
    EXPECT_EQ(cm.GetCraftingUnlockCount(), 4);
    // An item kept from a save without a definition is never unlocked.
    cm.craftingList.emplace_back().uniqueID = 77;
    // 600 stars are enough for the whole table. The list now has 16 entries but the count stops at
    // 15, because the entry with ID 77 has no definition to unlock.
    cm.UpdateUnlocks(600);
    EXPECT_EQ(cm.GetCraftingUnlockCount(), CraftingManager::MAX_CRAFTING_ITEMS);
    EXPECT_FALSE(cm.craftingList.back().unlocked);
}

TEST(CraftingManagerTest, PagingVisitsUnlockedItemsOfTheSameCategory) {
    CraftingManager cm = Fresh();
    // Helpers in list order: turret 0, bomb 10, decoy 30, isolator 60 (locked here), medipack 180.
    cm.UpdateUnlocks(200);
    // Locked by hand after UpdateUnlocks, as 200 stars have just opened it. A later UpdateUnlocks
    // would open it again, so none may follow in this test.
    ByType(cm, CraftingType::HELPER_BOSS_ISOLATOR).unlocked = false;
    CraftingData& turret = ByType(cm, CraftingType::HELPER_AUTO_TURRET);
    CraftingData& decoy = ByType(cm, CraftingType::HELPER_DECOY);
    CraftingData& medipack = ByType(cm, CraftingType::HELPER_MEDIPACK);

    EXPECT_EQ(cm.GetNextCraftingIDByValue(decoy, true), &medipack) << "the locked isolator is skipped";
    EXPECT_EQ(cm.GetNextCraftingIDByValue(medipack, false), &decoy);
    // Paging neither wraps round nor crosses into the next category. It returns null at both ends,
    // which a caller has to expect.
    EXPECT_EQ(cm.GetNextCraftingIDByValue(medipack, true), nullptr) << "the last helper; weapons follow";
    EXPECT_EQ(cm.GetNextCraftingIDByValue(turret, false), nullptr);
    EXPECT_EQ(cm.GetNextCraftingIDByValue(turret, true)->craftingType, CraftingType::HELPER_TIME_BOMB);
    // The copy has the same uniqueID as the decoy but another address. Paging finds its starting
    // point by the object itself, so callers must pass the item from the list and not a copy.
    const CraftingData copy = decoy;
    EXPECT_EQ(cm.GetNextCraftingIDByValue(copy, true), nullptr) << "an item outside the list";
}

TEST(CraftingManagerTest, CraftingALevelPaysTheNextLevelsCosts) {
    CraftingManager cm = Fresh();
    cm.UpdateUnlocks(1);
    CraftingData& turret = ByType(cm, CraftingType::HELPER_AUTO_TURRET);
    // CraftNextLevel takes the alien tech out of this variable, while the three crafting materials
    // are balances of the manager.
    int alienTech = 0;
    ASSERT_TRUE(cm.CanCraftNextLevel(turret, 1, alienTech));
    EXPECT_FALSE(cm.CanCraftNextLevel(turret, 0, alienTech)) << "below the current level's requirement";
    EXPECT_FALSE(cm.CraftNextLevel(turret, 0, alienTech)) << "the stars are asked again";
    // Level 1 costs 10 normal materials, exactly what a new game without stars hands out, so the
    // balance falls to 0.
    ASSERT_TRUE(cm.CraftNextLevel(turret, 1, alienTech));
    EXPECT_EQ(turret.level, 1);
    EXPECT_EQ(cm.normalCraftingMatsAvailable, 0);
    EXPECT_EQ(alienTech, 0);

    // Level 2 costs at star level 20: 20 normal materials, which are missing.
    EXPECT_FALSE(cm.CanCraftNextLevel(turret, 100, alienTech));
    EXPECT_FALSE(cm.CraftNextLevel(turret, 100, alienTech));
    EXPECT_EQ(turret.level, 1);
    // Adds just the 20 that level 2 costs. The refused attempts before must have left level and
    // balance alone for this to be enough.
    cm.AddNormalCraftingMats(20);
    EXPECT_TRUE(cm.CraftNextLevel(turret, 100, alienTech));
    EXPECT_EQ(turret.level, 2);

    // Level 3 costs at star level 60: 40 normal materials and 10 alien tech.
    cm.AddNormalCraftingMats(40);
    // One short of the 10 required, while the 40 normal materials are there. Every cost has to be
    // checked before the first one is deducted, or the materials would be lost on a refusal.
    alienTech = 9;
    EXPECT_FALSE(cm.CanCraftNextLevel(turret, 60, alienTech));
    EXPECT_FALSE(cm.CraftNextLevel(turret, 60, alienTech));
    EXPECT_EQ(cm.normalCraftingMatsAvailable, 40) << "nothing is paid when one cost is missing";
    alienTech = 15;
    EXPECT_TRUE(cm.CanCraftNextLevel(turret, 60, alienTech));
    EXPECT_TRUE(cm.CraftNextLevel(turret, 60, alienTech));
    // 15 - 10 = 5: the price is deducted and the rest stays with the caller.
    EXPECT_EQ(alienTech, 5);
    EXPECT_EQ(cm.normalCraftingMatsAvailable, 0);

    // Neither a locked item nor one at the highest level can be crafted.
    cm.AddNormalCraftingMats(100000);
    cm.AddRareCraftingMats(100000);
    cm.AddLegendaryCraftingMats(100000);
    alienTech = 100000;
    // The medipack was not opened by the single star given to UpdateUnlocks above. Passing 600
    // stars here does not open it either: crafting checks the unlocked flag and does not set it.
    CraftingData& medipack = ByType(cm, CraftingType::HELPER_MEDIPACK);
    EXPECT_FALSE(cm.CanCraftNextLevel(medipack, 600, alienTech));
    EXPECT_FALSE(cm.CraftNextLevel(medipack, 600, alienTech));
    EXPECT_EQ(medipack.level, 0);
    // Set directly, to reach the limit without paying for the levels between. With plenty of every
    // material left, the level alone is the reason for the refusal.
    turret.level = CraftingData::MAX_LEVEL;
    EXPECT_FALSE(cm.CanCraftNextLevel(turret, 600, alienTech));
    EXPECT_FALSE(cm.CraftNextLevel(turret, 600, alienTech));
    EXPECT_EQ(turret.level, CraftingData::MAX_LEVEL);
}

// --- carriers ---

class CraftingAssignTest : public ::testing::Test {
protected:
    // Unlocking the whole table first keeps locked items out of these tests, so what they show
    // depends on carriers alone.
    void SetUp() override {
        cm.Init(0);
        cm.UpdateUnlocks(600);
    }
    CraftingData& Item(CraftingType ct) { return ByType(cm, ct); }
    // The enum value is the index, which works for the three real heroes. NONE lies outside the
    // vector and must not be passed here.
    HeroRecord& Hero(HeroID id) { return heroes[static_cast<size_t>(id)]; }

    CraftingManager cm;
    std::vector<HeroRecord> heroes = std::vector<HeroRecord>(3);
};

TEST_F(CraftingAssignTest, TakingTheTurretFromTheDaughterToTheDad) {
    CraftingData& turret = Item(CraftingType::HELPER_AUTO_TURRET);
    CraftingData& bomb = Item(CraftingType::HELPER_TIME_BOMB);
    cm.AssignItem(turret, HeroID::DAUGHTER, heroes);
    cm.AssignItem(bomb, HeroID::DAD, heroes);
    ASSERT_EQ(Hero(HeroID::DAUGHTER).heroHelperSelectedID, turret.uniqueID);
    ASSERT_EQ(Hero(HeroID::DAD).heroHelperSelectedID, bomb.uniqueID);

    // One call has to keep four places in step: the slots of the old and the new carrier, and
    // currentUser of the turret and of the bomb it pushes out. Missing one would leave a hero
    // pointing at an item that names somebody else.
    cm.AssignItem(turret, HeroID::DAD, heroes);
    EXPECT_EQ(Hero(HeroID::DAUGHTER).heroHelperSelectedID, 0);
    EXPECT_EQ(Hero(HeroID::DAD).heroHelperSelectedID, 1);
    EXPECT_EQ(turret.currentUser, HeroID::DAD);
    EXPECT_EQ(bomb.currentUser, HeroID::NONE) << "the dad's former helper is carried by nobody";
}

TEST_F(CraftingAssignTest, CategoriesAreIndependentAndNoneTakesAway) {
    CraftingData& boots = Item(CraftingType::ARMOR_BOOTS);
    CraftingData& leech = Item(CraftingType::WEAPON_LIFE_LEECH);
    CraftingData& decoy = Item(CraftingType::HELPER_DECOY);
    cm.AssignItem(boots, HeroID::MOM, heroes);
    cm.AssignItem(leech, HeroID::MOM, heroes);
    cm.AssignItem(decoy, HeroID::MOM, heroes);
    EXPECT_EQ(Hero(HeroID::MOM).armorImprovementSelectedID, boots.uniqueID);
    EXPECT_EQ(Hero(HeroID::MOM).weaponImprovementSelectedID, leech.uniqueID);
    EXPECT_EQ(Hero(HeroID::MOM).heroHelperSelectedID, decoy.uniqueID);
    EXPECT_EQ(boots.currentUser, HeroID::MOM);

    // NONE looks up the present carrier through the item and empties the slot of that item's
    // category. The mom's armour and helper must survive, as the lines below check.
    cm.AssignItem(leech, HeroID::NONE, heroes);
    EXPECT_EQ(leech.currentUser, HeroID::NONE);
    EXPECT_EQ(Hero(HeroID::MOM).weaponImprovementSelectedID, 0);
    EXPECT_EQ(Hero(HeroID::MOM).armorImprovementSelectedID, boots.uniqueID);
    EXPECT_EQ(Hero(HeroID::MOM).heroHelperSelectedID, decoy.uniqueID);

    // A second armour for the mom replaces the boots.
    CraftingData& shield = Item(CraftingType::ARMOR_PHYSICAL);
    cm.AssignItem(shield, HeroID::MOM, heroes);
    EXPECT_EQ(boots.currentUser, HeroID::NONE);
    EXPECT_EQ(Hero(HeroID::MOM).armorImprovementSelectedID, shield.uniqueID);
}

TEST_F(CraftingAssignTest, AnUnknownHeroChangesNothing) {
    CraftingData& decoy = Item(CraftingType::HELPER_DECOY);
    cm.AssignItem(decoy, HeroID::DAD, heroes);
    // There are three records, so hero 5 has none. The hero must be checked before the old carrier
    // is cleared, otherwise the dad would lose the decoy to nobody.
    cm.AssignItem(decoy, static_cast<HeroID>(5), heroes);
    EXPECT_EQ(decoy.currentUser, HeroID::DAD);
    EXPECT_EQ(Hero(HeroID::DAD).heroHelperSelectedID, decoy.uniqueID);
    // The size of the vector decides, not the enum: a real hero without a record is refused in the
    // same way.
    std::vector<HeroRecord> none;
    cm.AssignItem(decoy, HeroID::MOM, none);
    EXPECT_EQ(decoy.currentUser, HeroID::DAD);
}

// --- saving ---

TEST(CraftingManagerSaveTest, SavedFieldsInDeclarationOrder) {
    CraftingManager cm = Fresh(45);
    // Cut to one item to keep the expected text short. Names and pictures do not appear in it,
    // because loading takes them from the table again.
    cm.craftingList.resize(1);
    cm.craftingList[0].level = 2;
    cm.craftingList[0].unlocked = true;
    cm.craftingList[0].currentUser = HeroID::MOM;
    cm.craftingUnlockCount = 1;
    // The whole text is compared, so renaming, adding or reordering a saved field fails here.
    // Enums are written as numbers, the mom as 2.
    EXPECT_EQ(
        engine::Json::ToText(cm),
        R"({"normalCraftingMatsAvailable":50,"rareCraftingMatsAvailable":8,"legendaryCraftingMatsAvailable":1,)"
        R"("craftingList":[{"uniqueID":1,"level":2,"unlocked":true,"currentUser":2}],"craftingUnlockCount":1})");
}

TEST(CraftingManagerSaveTest, LoadingMergesTheSavedItemsWithTheTable) {
    // The saved list is out of table order, holds the unknown ID 99 and claims 40 unlocks, to show
    // which parts of a save are kept and which are rebuilt.
    const std::string saved =
        R"({"normalCraftingMatsAvailable":7,"rareCraftingMatsAvailable":3,"legendaryCraftingMatsAvailable":2,)"
        R"("craftingList":[{"uniqueID":3,"level":2,"unlocked":true,"currentUser":2},)"
        R"({"uniqueID":1,"level":1,"unlocked":true,"currentUser":99},)"
        R"({"uniqueID":99,"level":4,"unlocked":true,"currentUser":99},)"
        R"({"uniqueID":6,"level":0,"unlocked":false,"currentUser":99}],"craftingUnlockCount":40})";
    // Not initialised on purpose: reading fills in the saved fields, Validate checks them, and
    // PostLoadGame then merges in the table. The merge comes last, so it works on checked items.
    CraftingManager cm;
    std::string error;
    ASSERT_TRUE(engine::Json::FromText(saved, cm, &error)) << error;
    ASSERT_TRUE(cm.Validate(&error)) << error;
    // With 35 stars the unlock count is worked out anew as 4, replacing the saved 40.
    cm.PostLoadGame(35);

    // The saved balance stands. Loading does not hand out the new-game materials, which would be
    // 40 for 35 stars.
    EXPECT_EQ(cm.normalCraftingMatsAvailable, 7);
    ASSERT_EQ(cm.craftingList.size(), 4u + 12u) << "the 12 items the save lacks are appended";
    // The saved items keep their place and state and take the table's definition.
    const CraftingData& decoy = cm.craftingList[0];
    EXPECT_EQ(decoy.craftingType, CraftingType::HELPER_DECOY);
    EXPECT_EQ(decoy.name, "CRAFTING_13");
    EXPECT_EQ(decoy.gfxSmall, "Crafting/craft_decoy_64");
    EXPECT_EQ(decoy.level, 2);
    EXPECT_EQ(decoy.currentUser, HeroID::MOM);
    EXPECT_EQ(cm.craftingList[1].craftingType, CraftingType::HELPER_AUTO_TURRET);
    // The unknown item stays without a definition and is not counted.
    EXPECT_EQ(cm.craftingList[2].uniqueID, 99);
    EXPECT_EQ(cm.craftingList[2].craftingType, CraftingType::NONE);
    EXPECT_EQ(cm.craftingList[2].level, 4);
    // The saved range extender was locked; 35 stars reach its 20.
    EXPECT_TRUE(cm.craftingList[3].unlocked);
    // Appended in table order, unlocked by the stars: the time bomb (10) first.
    EXPECT_EQ(cm.craftingList[4].uniqueID, 2);
    EXPECT_TRUE(cm.craftingList[4].unlocked);
    // ID 3 is already in the saved list, so 4 follows 2. It needs more than 35 stars and stays
    // locked.
    EXPECT_EQ(cm.craftingList[5].uniqueID, 4);
    EXPECT_FALSE(cm.craftingList[5].unlocked);
    // Turret, bomb, decoy and range extender.
    EXPECT_EQ(cm.craftingUnlockCount, 4);
}

TEST(CraftingManagerSaveTest, SaveAndLoadKeepThePlayersState) {
    CraftingManager before = Fresh(130);
    before.UpdateUnlocks(130);
    std::vector<HeroRecord> heroes(3);
    before.AssignItem(*before.GetCraftingByID(8), HeroID::DAD, heroes);
    before.GetCraftingByID(8)->level = 5;
    // 130 stars gave 26 rare materials, so taking 30 leaves -4. The balance is not stopped at 0,
    // and the save has to carry the negative number through.
    before.RemoveRareCraftingMats(30);

    CraftingManager after;
    ASSERT_TRUE(engine::Json::FromText(engine::Json::ToText(before), after));
    ASSERT_TRUE(after.Validate());
    after.PostLoadGame(130);
    // Compares the saved fields only. The loop below covers type and picture, which are not in the
    // text and must come back from the table.
    EXPECT_EQ(engine::Json::ToText(after), engine::Json::ToText(before));
    ASSERT_EQ(after.craftingList.size(), before.craftingList.size());
    for (size_t i = 0; i < after.craftingList.size(); ++i) {
        EXPECT_EQ(after.craftingList[i].craftingType, before.craftingList[i].craftingType);
        EXPECT_EQ(after.craftingList[i].gfxLarge, before.craftingList[i].gfxLarge);
    }
    EXPECT_EQ(after.rareCraftingMatsAvailable, -4) << "balances are not checked";
}

TEST(CraftingManagerSaveTest, DamagedItemsFailTheCheck) {
    const struct {
        const char* item;
        const char* rule;
    } cases[] = {
        {R"({"uniqueID":1,"level":7})", "craftingList[0].level"},
        {R"({"uniqueID":1,"level":-1})", "craftingList[0].level"},
        {R"({"uniqueID":1,"currentUser":3})", "craftingList[0].currentUser"},
        {R"({"uniqueID":1,"currentUser":-1})", "craftingList[0].currentUser"},
    };
    for (const auto& c : cases) {
        CraftingManager cm;
        // The damaged values still parse. Range errors are found by Validate, so a loader has to
        // call it before using the items.
        ASSERT_TRUE(engine::Json::FromText(std::string(R"({"craftingList":[)") + c.item + "]}", cm))
            << c.item;
        std::string error;
        EXPECT_FALSE(cm.Validate(&error)) << c.item;
        EXPECT_NE(error.find(c.rule), std::string::npos) << error;
    }
    CraftingManager cm;
    // The upper edge of the level: 6 passes, while 7 fails in the rows above.
    ASSERT_TRUE(engine::Json::FromText(R"({"craftingList":[{"uniqueID":1,"level":6,"currentUser":1}]})", cm));
    EXPECT_TRUE(cm.Validate());
}

}  // namespace
