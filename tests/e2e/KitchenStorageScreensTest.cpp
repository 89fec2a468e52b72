// The kitchen and the storage screens in the real program: the game starts headless through its own
// start-up, the legal consent is accepted with a tap, and on the world map a driver object of the
// test opens the first kitchen through the menu factory (the world map's buildings take no taps
// yet). Scripted taps then start a dish of meatballs from the recipe list, buy the kitchen's free
// third slot and leave by the exit button; the driver opens the storage screen through the factory,
// and a tap on the stack of meat asks for its sell confirm, whose button only closes it in a new
// game (selling is taught later). The driver then asks the game to exit, and the save it leaves in
// the data folder holds the dish, the bought slot and the meat that is left.
//
// The driver records where the screens put their buttons, so that the script's fixed taps are
// checked against the layout, and what the player would see at each step.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/app/App.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/ItemInventoryLoot.h"
#include "screens/worldmap/ItemInventoryRecipe.h"
#include "screens/worldmap/MenuComponentInventoryFoodProduction.h"
#include "screens/worldmap/MenuComponentInventoryLoot.h"
#include "screens/worldmap/MenuComponentInventoryRecipes.h"
#include "screens/worldmap/MenuFoodProduction.h"
#include "screens/worldmap/MenuStorage.h"
#include "state/FoodProductionManager.h"
#include "state/WarehouseManager.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/AdditionalItemSlot.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/DefaultButton.h"
#include "ui/ScrollableMenu.h"

namespace {

using shots::Near;
using shots::PixelAt;
using shots::Rgb;
using EventType = GameEventManager::EventType;

// When the driver opens the screens, seconds of game time.
constexpr double kOpenKitchenAt = 4.0;
constexpr double kOpenStorageAt = 9.0;
constexpr double kExitAt = 13.0;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

struct Record {
    double kitchenAt = -1, kitchenClosedAt = -1, storageAt = -1, confirmAt = -1, confirmClosedAt = -1;
    // The buttons the script taps, screen pixels.
    Rect startButton, buySlot, exitButton, meatCard;
    // The kitchen's line 0 after the taps.
    int dishesQueued = 0, slotsLine0 = 0, queueCards = 0;
    // Meat in the warehouse before and after the dish, and after the sell confirm.
    int meatBefore = -1, meatAfterDish = -1, meatAtEnd = -1;
};

Rect RectOf(const InputControlElement* e) {
    if (InputControlManager* router = InputControlManager::instance)
        for (const InputControlManager::InputListener& il : router->inputListener)
            if (il.inputControlElement == e) return {il.x, il.y, il.width, il.height};
    return {};
}

class ScreensDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading) return;
        if (record->meatBefore < 0 && gm->showWorldMap)
            record->meatBefore = gm->warehouseManager->GetWarehouseLootCount(LootData::LootType::FLESH_1);
        if (now >= kOpenKitchenAt && record->kitchenAt < 0 && gm->showWorldMap) {
            gm->CreateMenuFoodProduction(WorldMapSelectable::SelectableType::PRODUCTION_1);
            record->kitchenAt = now;
        }
        if (gm->showMenuFoodProduction) WatchKitchen(*gm);
        if (record->kitchenAt >= 0 && !gm->showMenuFoodProduction && record->kitchenClosedAt < 0 &&
            record->dishesQueued > 0)
            record->kitchenClosedAt = now;
        if (now >= kOpenStorageAt && record->storageAt < 0 && gm->showWorldMap &&
            !gm->showMenuFoodProduction) {
            gm->CreateMenuStorage(WorldMapSelectable::SelectableType::STORAGE);
            record->storageAt = now;
        }
        if (gm->showMenuStorage) WatchStorage(*gm);
        if (gm->showMenuConfirm && record->confirmAt < 0) record->confirmAt = now;
        if (!gm->showMenuConfirm && record->confirmAt >= 0 && record->confirmClosedAt < 0)
            record->confirmClosedAt = now;
        record->meatAtEnd = gm->warehouseManager->GetWarehouseLootCount(LootData::LootType::FLESH_1);
        if (now >= kExitAt && !exitSent && GameEventManager::instance) {
            GameEventManager::instance->SendEvent(EventType::GAME_EVENT_EXIT_GAME);
            exitSent = true;
        }
    }

private:
    bool exitSent = false;

    void WatchKitchen(GameManager& gm) {
        auto* menu = gm.menuFoodProduction.Get()
                         ? gm.menuFoodProduction.Get()->GetComponent<MenuFoodProduction>()
                         : nullptr;
        if (!menu) return;
        if (auto* exit = menu->exitButton.Get())
            record->exitButton = RectOf(exit->GetComponent<DefaultButton>());
        auto* queue = menu->queuePanel.Get()
                          ? menu->queuePanel.Get()->GetComponent<MenuComponentInventoryFoodProduction>()
                          : nullptr;
        auto* recipes = menu->recipePanel.Get()
                            ? menu->recipePanel.Get()->GetComponent<MenuComponentInventoryRecipes>()
                            : nullptr;
        if (queue && queue->Grid()) {
            ComponentBaseItemList* grid = queue->Grid();
            if (engine::SceneObject* extra = grid->additionalItemSlot.Get())
                if (auto* slot = extra->GetComponent<AdditionalItemSlot>())
                    if (engine::SceneObject* b = slot->button.Get())
                        record->buySlot = RectOf(b->GetComponent<DefaultButton>());
            int cards = 0;
            for (int i = 0; i < static_cast<int>(grid->itemList.size()); ++i)
                cards += grid->GetItem(i) ? 1 : 0;
            record->queueCards = cards;
        }
        if (recipes && recipes->Grid())
            if (engine::SceneObject* first = recipes->Grid()->GetItem(0))
                if (auto* card = first->GetComponent<ItemInventoryRecipe>())
                    if (engine::SceneObject* b = card->startButton.Get())
                        record->startButton = RectOf(b->GetComponent<DefaultButton>());
        record->dishesQueued =
            static_cast<int>(gm.foodProductionManager->foodProductionListList[0].foodProductionList.size());
        record->slotsLine0 = gm.foodProductionManager->foodProductionStorageSlots[0];
        record->meatAfterDish = gm.warehouseManager->GetWarehouseLootCount(LootData::LootType::FLESH_1);
    }

    void WatchStorage(GameManager& gm) {
        auto* menu = gm.menuStorage.Get() ? gm.menuStorage.Get()->GetComponent<MenuStorage>() : nullptr;
        auto* panel = menu && menu->storagePanel.Get()
                          ? menu->storagePanel.Get()->GetComponent<MenuComponentInventoryLoot>()
                          : nullptr;
        if (!panel || !panel->Grid()) return;
        ComponentBaseItemList* grid = panel->Grid();
        const float s = panel->scale * grid->GetItemScale();
        for (int i = 0; i < static_cast<int>(grid->itemList.size()); ++i)
            if (auto* card = MenuComponentInventoryLoot::CardOf(grid->GetItem(i)))
                if (!card->IsEmpty()) {
                    const engine::Vec3 p = card->Object().WorldPosition();
                    record->meatCard = {p.x, p.y, card->width * s, panel->itemHeight * s};
                    break;
                }
    }
};

class KitchenStorageScreensTest : public e2e::InProcessRunTest {
protected:
    KitchenStorageScreensTest() : InProcessRunTest("quorbel-kitchen-") {}
};

TEST_F(KitchenStorageScreensTest, ADishIsStartedASlotBoughtAndTheStorageOffersItsStack) {
    const engine::RunOptions options = Options(
        "# the legal consent\n"
        "@3s tap 1230 322\n"
        "# the kitchen: start meatballs, buy the free slot, leave\n"
        "@5s tap 1151 696\n"
        "@6s tap 460 820\n"
        "@7.5s tap 1744 1031\n"
        "# the storage: the meat, then the confirm's \"not yet\"\n"
        "@10.5s tap 1097 855\n"
        "@12s tap 762 400\n",
        14,
        {{"kitchen", 4.9},
         {"cooking", 5.8},
         {"slot", 7.2},
         {"storage", 10.3},
         {"confirm", 11.5},
         {"end", 13.5}});
    Record record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("ScreensDriver")->AddComponent<ScreensDriver>()->record =
                    &record;
            }),
        0);
    // The game's own exit asked the process to quit and its save moved the autosave rotation on;
    // the next run in this process starts afresh.
    engine::SystemInfo::ClearQuitRequest();
    engine::PreferenceStore::Instance().DeleteAll();
    // The script's taps hit the buttons the screens put there.
    auto inside = [](const Rect& r, float x, float y) {
        return x > r.x && x < r.x + r.w && y > r.y && y < r.y + r.h;
    };
    EXPECT_TRUE(inside(record.startButton, 1151, 696));
    EXPECT_TRUE(inside(record.exitButton, 1744, 1031));
    EXPECT_TRUE(inside(record.meatCard, 1097, 855));
    // The next buy slot took the place after the bought one; the tap went to the free one before it.
    EXPECT_GT(record.buySlot.x, 460);

    // The kitchen: one dish of meatballs from 30 meat, the free slot bought, then closed by its exit.
    EXPECT_EQ(record.dishesQueued, 1);
    EXPECT_EQ(record.queueCards, 1);
    EXPECT_EQ(record.slotsLine0, 3);
    EXPECT_EQ(record.meatBefore, 100);
    EXPECT_EQ(record.meatAfterDish, 70);
    EXPECT_GT(record.kitchenClosedAt, 7.5);
    EXPECT_LT(record.kitchenClosedAt, 7.7);
    // The storage: the sell confirm came with the tap and went with its button; the meat stays.
    EXPECT_GT(record.confirmAt, 10.5);
    EXPECT_LT(record.confirmAt, 10.7);
    EXPECT_GT(record.confirmClosedAt, 12.0);
    EXPECT_LT(record.confirmClosedAt, 12.7);
    EXPECT_EQ(record.meatAtEnd, 70);

    // What the player saw: the kitchen's active start bar and the greyed ones of the recipes that
    // lack ingredients, the dish in its place, the storage's jar, the dimmed storage behind the
    // confirm.
    const engine::Image kitchen = Load("kitchen"), cooking = Load("cooking"), storage = Load("storage"),
                        confirm = Load("confirm");
    ASSERT_EQ(kitchen.width, 1920);
    const Rgb activeBar{60, 120, 220}, jar{150, 190, 210}, dishMeatballs{76, 153, 110};
    const int barY = static_cast<int>(record.startButton.y + 12);
    EXPECT_TRUE(Near(PixelAt(kitchen, static_cast<int>(record.startButton.x) + 8, barY), activeBar));
    EXPECT_FALSE(
        Near(PixelAt(kitchen, static_cast<int>(record.startButton.x + record.startButton.w) + 40, barY),
             activeBar));
    EXPECT_FALSE(Near(PixelAt(kitchen, 120, 800), dishMeatballs, 30));
    EXPECT_TRUE(Near(PixelAt(cooking, 120, 770), dishMeatballs, 30));
    const int jarX = static_cast<int>(record.meatCard.x + record.meatCard.w * 1.5f);
    const int jarY = static_cast<int>(record.meatCard.cy());
    EXPECT_TRUE(Near(PixelAt(storage, jarX, jarY), jar));
    EXPECT_FALSE(Near(PixelAt(confirm, jarX, jarY), jar));

    // What landed on disk when the game left: the dish, the slot and the meat that is left.
    const std::vector<std::string> lines = e2e::Decode((dir / "data" / "savedGames2.gd").string());
    ASSERT_EQ(lines.size(), 10u);
    const auto warehouse = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(warehouse["warehouseStorage"][0]["amount"], 70);
    bool kitchenSaved = false;
    for (const std::string& line : lines) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("foodProductionStorageSlots")) continue;
        kitchenSaved = true;
        EXPECT_EQ(j["foodProductionStorageSlots"][0], 3);
        EXPECT_EQ(j["foodProductionListList"][0]["foodProductionList"].size(), 1u);
    }
    EXPECT_TRUE(kitchenSaved);
}

}  // namespace
