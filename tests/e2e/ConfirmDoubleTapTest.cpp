// A quick second tap on a confirm, in the real program: the game starts headless, the consent is
// answered through its button, and on the world map a driver of the test opens the shop building
// and puts a second stack in the warehouse and the sell lesson behind the player (as the story does
// later). From there everything is the program's input: the shop building, the one-case card, two
// taps three frames apart on the cash-case confirm's accept, the shop's exit; then the driver opens
// the storage, a tap on the first stack asks for its sell confirm, and two taps three frames apart
// on its accept. One case is bought and only the stack that was offered is sold; the autosave the
// game leaves when it exits holds exactly that.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/ItemInventoryLoot.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuComponentInventoryLoot.h"
#include "screens/worldmap/MenuConfirm.h"
#include "screens/worldmap/MenuStorage.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ScreenProbe.h"
#include "tutorial/TutorialManager.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentFullButton.h"
#include "ui/DefaultButton.h"

namespace {

using EventType = GameEventManager::EventType;
using LT = LootData::LootType;
using ST = WorldMapSelectable::SelectableType;

constexpr double kOpenStorageAt = 10.0;
constexpr double kExitAt = 15.5;

struct Record {
    int crystalsAtStart = -1, crystalsAtEnd = -1;
    int64_t cashAtStart = -1, cashAtEnd = -1, caseValue = 0;
    // The accepts the script taps, and the stack card it taps, as last seen.
    e2e::Box caseAccept, sellAccept, firstStack;
    // The stack the sell confirm was opened for, and the warehouse at the end.
    LT offeredType = LT::NONE;
    int offeredAmount = 0;
    int64_t offeredValue = 0;
    std::vector<LootStorage> stacksAtEnd;
    int confirms = 0;
};

class DoubleTapDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading) return;
        PlayerData* pd = gm->GetPlayerData();
        WarehouseManager* wm = gm->GetWarehouseManager();
        if (!pd || !wm) return;
        if (record->crystalsAtStart < 0 && gm->showWorldMap && !gm->showMenuLegal) {
            // What the story gives later: the shop, a second kind of meat, the sell lesson.
            pd->shopUnlocked = true;
            wm->AddLootToWarehouse(LootStorage(LT::FLESH_2, 6));
            if (TutorialManager* tm = gm->GetTutorialManager())
                tm->tutorialQuestsSolved.push_back(TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
            record->crystalsAtStart = pd->crystals;
            record->cashAtStart = pd->cash;
            record->caseValue = pd->GetCashCaseValue();
        }
        if (now >= kOpenStorageAt && !opened && gm->showWorldMap && !gm->showMenuShop) {
            gm->CreateMenuStorage(ST::STORAGE);
            opened = true;
        }
        if (gm->showMenuStorage) WatchStorage(*gm);
        if (gm->showMenuConfirm && !confirmShown) {
            confirmShown = true;
            ++record->confirms;
        }
        if (!gm->showMenuConfirm) confirmShown = false;
        if (gm->showMenuConfirm) WatchConfirm(*gm, *wm);
        record->crystalsAtEnd = pd->crystals;
        record->cashAtEnd = pd->cash;
        record->stacksAtEnd = wm->warehouseStorage;
        if (now >= kExitAt && !exitSent && GameEventManager::instance) {
            GameEventManager::instance->SendEvent(EventType::GAME_EVENT_EXIT_GAME);
            exitSent = true;
        }
    }

private:
    bool opened = false, confirmShown = false, exitSent = false;

    void WatchStorage(GameManager& gm) {
        auto* menu = e2e::ScreenOf<MenuStorage>(gm.menuStorage);
        auto* panel = menu ? e2e::ScreenOf<MenuComponentInventoryLoot>(menu->storagePanel) : nullptr;
        ComponentBaseItemList* grid = panel ? panel->Grid() : nullptr;
        if (!grid || gm.showMenuConfirm) return;
        const float s = panel->scale * grid->GetItemScale();
        if (auto* card = MenuComponentInventoryLoot::CardOf(grid->GetItem(0)); card && !card->IsEmpty()) {
            const engine::Vec3 p = card->Object().WorldPosition();
            record->firstStack = {p.x, p.y, card->width * s, panel->itemHeight * s};
        }
    }

    void WatchConfirm(GameManager& gm, WarehouseManager& wm) {
        auto* confirm = e2e::ScreenOf<MenuConfirm>(gm.menuConfirm);
        auto* panel = confirm ? e2e::ScreenOf<MenuComponentConfirm>(confirm->confirmPanel) : nullptr;
        auto* row = panel ? e2e::ScreenOf<ComponentFullButton>(panel->buttonComponent) : nullptr;
        if (!row || row->button.empty() || confirm->statusValue < confirm->maxContentScale) return;
        const e2e::Box accept = e2e::RectOf(e2e::ScreenOf<DefaultButton>(row->button[0]));
        if (confirm->acceptEvent == EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE) record->caseAccept = accept;
        if (confirm->acceptEvent != EventType::GAME_EVENT_INVENTORY_SELL_LOOT) return;
        record->sellAccept = accept;
        const auto serial = static_cast<uint64_t>(confirm->acceptObject.AsLong());
        for (const LootStorage& s : wm.warehouseStorage)
            if (s.serial == serial) {
                record->offeredType = s.lootType;
                record->offeredAmount = s.amount;
                record->offeredValue = wm.GetLootValue(s.lootType) * s.amount;
            }
    }
};

class ConfirmDoubleTapTest : public e2e::InProcessRunTest {
protected:
    ConfirmDoubleTapTest() : InProcessRunTest("quorbel-doubletap-") {}
};

TEST_F(ConfirmDoubleTapTest, ADoubleTapBuysOneCaseAndSellsOnlyTheStackItWasAskedFor) {
    engine::RunOptions options = Options(
        "# the legal consent\n"
        "@3s tap 1230 322\n"
        "# the shop building, the one-case card, two quick taps on the confirm's accept, the exit\n"
        "@5s tap 789 300\n"
        "@6.5s tap 1159 556\n"
        "@480f tap 755 418\n"
        "@483f tap 755 418\n"
        "@9s tap 1744 1031\n"
        "# the storage: the first stack, two quick taps on the sell confirm's accept\n"
        "@11s tap 1097 855\n"
        "@780f tap 762 400\n"
        "@783f tap 762 400\n",
        16, {{"bought", 8.3}, {"sell", 12.8}, {"sold", 13.5}});
    options.skipTutorials = true;
    Record record;
    EXPECT_EQ(Run(options,
                  [&record] {
                      engine::Scene::Get()
                          .CreateObject("DoubleTapDriver")
                          ->AddComponent<DoubleTapDriver>()
                          ->record = &record;
                  }),
              0);
    engine::SystemInfo::ClearQuitRequest();
    engine::PreferenceStore::Instance().DeleteAll();

    // The script's taps hit what the screens put there.
    EXPECT_TRUE(record.caseAccept.Holds(755, 418));
    EXPECT_TRUE(record.firstStack.Holds(1097, 855));
    EXPECT_TRUE(record.sellAccept.Holds(762, 400));
    EXPECT_EQ(record.confirms, 2);

    // One case for 50 crystals, whatever the second tap did.
    EXPECT_EQ(record.crystalsAtStart - record.crystalsAtEnd, 50);
    // The stack offered was sold, for its value, and the other stays as it was.
    ASSERT_NE(record.offeredType, LT::NONE);
    EXPECT_EQ(record.cashAtEnd - record.cashAtStart, record.caseValue + record.offeredValue);
    ASSERT_EQ(record.stacksAtEnd.size(), 1u);
    EXPECT_NE(record.stacksAtEnd[0].lootType, record.offeredType);

    // The autosave the game left when it exited holds the same.
    const std::filesystem::path newest = e2e::NewestAutosave(dir / "data");
    ASSERT_FALSE(newest.empty());
    const std::vector<std::string> lines = e2e::Decode(newest.string());
    ASSERT_EQ(lines.size(), 10u) << newest;
    const auto warehouse = nlohmann::json::parse(lines[1]);
    ASSERT_EQ(warehouse["warehouseStorage"].size(), 1u);
    EXPECT_EQ(warehouse["warehouseStorage"][0]["lootType"], static_cast<int>(record.stacksAtEnd[0].lootType));
    EXPECT_EQ(warehouse["warehouseStorage"][0]["amount"], record.stacksAtEnd[0].amount);
    nlohmann::json player;
    for (const std::string& line : lines) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("freeOffers")) player = j;
    }
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["crystals"], record.crystalsAtEnd);
    EXPECT_EQ(player["cash"], record.cashAtEnd);
}

}  // namespace
