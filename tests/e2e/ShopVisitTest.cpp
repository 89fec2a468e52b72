// The shop in the real program: the game starts headless, the consent is answered through its
// "yes" button, and once the world map is up a driver of the test opens the shop building (as the
// story does later in the game). From there everything goes through the program's input: a tap on
// the shop building opens the shop, the one-case card's button opens the cash-case confirm, whose
// accept pays 50 crystals for a case of cash; the left column is dragged up to the free gifts and
// the first gift is collected; the exit button closes the shop. The driver then asks the game to
// exit, and the autosave it leaves holds the crystals paid, the cash and the collected gift.
//
// The driver records where the screens put their buttons, so that the script's fixed taps are
// checked against the layout, and what the player would see at each step.
//
// A second test starts from a returning player's save whose shop has opened: the first gifts the
// game makes put the news badge on the shop building, a visit takes it away, and at the next start
// the first special offer puts it back.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/app/App.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "screens/shop/ItemCashCase.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "ui/ComponentFullButton.h"
#include "screens/shop/ItemFreeOffer.h"
#include "screens/shop/MenuComponentCashCase.h"
#include "screens/shop/MenuComponentFreeOffers.h"
#include "screens/shop/MenuShop.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/DefaultButton.h"
#include "worldmap/WorldMapManager.h"

namespace {

using shots::Near;
using shots::PixelAt;
using shots::Rgb;
using EventType = GameEventManager::EventType;
using ST = WorldMapSelectable::SelectableType;

constexpr double kExitAt = 14.0;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px > x && px < x + w && py > y && py < y + h; }
};

struct Record {
    double shopAt = -1, confirmAt = -1, confirmClosedAt = -1, shopClosedAt = -1;
    // Where the shop building takes taps, screen pixels.
    float shopX = 0, shopY = 0;
    // The buttons the script taps, screen pixels, as last seen.
    Rect oneCase, accept, gift, exitButton;
    int crystalsAtStart = -1, crystalsAtEnd = -1;
    int64_t cashAtStart = -1, cashAtEnd = -1, caseValue = 0;
    FreeOffer::FreeOfferReward giftReward = FreeOffer::FreeOfferReward::NONE;
    int giftAmount = 0;
    FreeOffer::FreeOfferState giftStateAtEnd = FreeOffer::FreeOfferState::NONE;
};

Rect RectOf(const InputControlElement* e) {
    if (InputControlManager* router = InputControlManager::instance)
        for (const InputControlManager::InputListener& il : router->inputListener)
            if (il.inputControlElement == e) return {il.x, il.y, il.width, il.height};
    return {};
}

// Keeps the last place a button had while it took taps.
void Keep(Rect& kept, const Rect& now) {
    if (now.w > 0) kept = now;
}

Rect ButtonRect(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    const auto* b = o ? o->GetComponent<DefaultButton>() : nullptr;
    return b ? RectOf(b) : Rect{};
}

// Opens the shop building to the player (the story does it later) and watches the screens.
class ShopDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading) return;
        PlayerData* pd = gm->GetPlayerData();
        if (!pd) return;
        if (record->crystalsAtStart < 0 && gm->showWorldMap && !gm->showMenuLegal) {
            pd->shopUnlocked = true;
            if (pd->freeOffers.empty()) pd->CreateFreeOffers(GameManager::Now());
            // A gift of cash, collectable at once, in the first place.
            pd->freeOffers[0].Create(0, FreeOffer::FreeOfferReward::CASH_CASE, 1, false);
            record->crystalsAtStart = pd->crystals;
            record->cashAtStart = pd->cash;
            record->caseValue = pd->GetCashCaseValue();
            record->giftReward = pd->freeOffers[0].freeOfferReward;
            record->giftAmount = pd->freeOffers[0].amount;
        }
        if (WorldMapManager* wm = gm->GetWorldMapManager())
            if (WorldMapSelectable* shop = wm->GetSelectableByID(ST::SHOP)) {
                const engine::Vec3 p = shop->Object().WorldPosition();
                record->shopX = p.x;
                record->shopY = p.y;
            }
        if (gm->showMenuShop && record->shopAt < 0) record->shopAt = now;
        if (!gm->showMenuShop && record->shopAt >= 0 && record->shopClosedAt < 0) record->shopClosedAt = now;
        if (gm->showMenuShop) WatchShop(*gm);
        if (gm->showMenuConfirm && record->confirmAt < 0) record->confirmAt = now;
        if (gm->showMenuConfirm) WatchConfirm(*gm);
        if (!gm->showMenuConfirm && record->confirmAt >= 0 && record->confirmClosedAt < 0)
            record->confirmClosedAt = now;
        record->crystalsAtEnd = pd->crystals;
        record->cashAtEnd = pd->cash;
        if (!pd->freeOffers.empty()) record->giftStateAtEnd = pd->freeOffers[0].freeOfferState;
        if (now >= kExitAt && !exitSent && GameEventManager::instance) {
            GameEventManager::instance->SendEvent(EventType::GAME_EVENT_EXIT_GAME);
            exitSent = true;
        }
    }

private:
    bool exitSent = false;

    void WatchShop(GameManager& gm) {
        auto* menu = gm.menuShop.Get() ? gm.menuShop.Get()->GetComponent<MenuShop>() : nullptr;
        if (!menu) return;
        Keep(record->exitButton, ButtonRect(menu->exitButton));
        if (auto* cash = menu->cashCasePanel.Get()
                             ? menu->cashCasePanel.Get()->GetComponent<MenuComponentCashCase>()
                             : nullptr)
            if (!cash->cashCaseList.empty())
                if (ItemCashCase* one = cash->cashCaseList[0].Get())
                    Keep(record->oneCase, ButtonRect(one->button));
        if (auto* gifts = menu->freeOffersPanel.Get()
                              ? menu->freeOffersPanel.Get()->GetComponent<MenuComponentFreeOffers>()
                              : nullptr)
            if (ComponentBaseItemList* grid = gifts->Grid())
                if (engine::SceneObject* first = grid->GetItem(0))
                    if (auto* card = first->GetComponent<ItemFreeOffer>())
                        Keep(record->gift, ButtonRect(card->button));
    }

    void WatchConfirm(GameManager& gm) {
        engine::SceneObject* o = gm.menuConfirm.Get();
        auto* confirm = o ? o->GetComponent<MenuConfirm>() : nullptr;
        engine::SceneObject* p = confirm ? confirm->confirmPanel.Get() : nullptr;
        auto* panel = p ? p->GetComponent<MenuComponentConfirm>() : nullptr;
        engine::SceneObject* r = panel ? panel->buttonComponent.Get() : nullptr;
        auto* row = r ? r->GetComponent<ComponentFullButton>() : nullptr;
        // The accept is the first button of the row, once the dialog has zoomed in.
        if (row && !row->button.empty() && confirm->statusValue >= confirm->maxContentScale)
            Keep(record->accept, ButtonRect(row->button[0]));
    }
};

class ShopVisitTest : public e2e::InProcessRunTest {
protected:
    ShopVisitTest() : InProcessRunTest("quorbel-shop-") {}
};

TEST_F(ShopVisitTest, ACashCaseIsBoughtWithCrystalsAndAFreeGiftCollected) {
    engine::RunOptions options = Options(
        "# the legal consent\n"
        "@3s tap 1230 322\n"
        "# the shop building\n"
        "@5s tap 789 300\n"
        "# one cash case, then the confirm's accept\n"
        "@6.5s tap 1159 556\n"
        "@8s tap 755 418\n"
        "# the left column up to the gifts, the first gift, then out\n"
        "@9.5s drag 480 300 480 900 0.5s\n"
        "@11s tap 172 93\n"
        "@13s tap 1744 1031\n",
        15,
        {{"map", 4.8},
         {"shop", 6.2},
         {"confirm", 7.7},
         {"bought", 8.6},
         {"gifts", 10.8},
         {"collected", 12.5},
         {"end", 13.8}});
    options.skipTutorials = true;
    Record record;
    EXPECT_EQ(Run(options,
                  [&record] {
                      engine::Scene::Get().CreateObject("ShopDriver")->AddComponent<ShopDriver>()->record =
                          &record;
                  }),
              0);
    engine::SystemInfo::ClearQuitRequest();
    engine::PreferenceStore::Instance().DeleteAll();
    // The script's taps hit what the screens put there.
    EXPECT_LT(std::abs(record.shopX - 789), 40);
    EXPECT_TRUE(record.oneCase.Contains(1159, 556));
    EXPECT_TRUE(record.accept.Contains(755, 418));
    EXPECT_TRUE(record.gift.Contains(172, 93));
    EXPECT_TRUE(record.exitButton.Contains(1744, 1031));

    // The shop came with the building's tap, the confirm with the card's and went with its accept;
    // the exit button closed the shop.
    EXPECT_GT(record.shopAt, 5.0);
    EXPECT_LT(record.shopAt, 5.2);
    EXPECT_GT(record.confirmAt, 6.5);
    EXPECT_LT(record.confirmAt, 6.7);
    EXPECT_GT(record.confirmClosedAt, 8.0);
    EXPECT_LT(record.confirmClosedAt, 8.7);
    EXPECT_GT(record.shopClosedAt, 13.0);
    EXPECT_LT(record.shopClosedAt, 13.2);
    // 50 crystals for one case of cash, and the gift's case on top.
    EXPECT_EQ(record.crystalsAtStart - record.crystalsAtEnd, 50);
    EXPECT_EQ(record.cashAtEnd - record.cashAtStart, 2 * record.caseValue);
    EXPECT_EQ(record.giftStateAtEnd, FreeOffer::FreeOfferState::COLLECTED);

    // What the player saw: the shop over the map, the confirm over the dimmed shop, the HUD's crystal
    // counter and the gift's button that shrank into its check mark.
    const engine::Image map = Load("map"), shop = Load("shop"), confirm = Load("confirm"),
                        bought = Load("bought"), gifts = Load("gifts"), collected = Load("collected");
    ASSERT_EQ(shop.width, 1920);
    const Rgb beige{225, 205, 160}, bar{60, 120, 220};
    EXPECT_FALSE(Near(PixelAt(map, 1300, 700), beige, 12));
    EXPECT_TRUE(Near(PixelAt(shop, 1300, 700), beige, 12));
    const int barX = static_cast<int>(record.oneCase.x + 12), barY = static_cast<int>(record.oneCase.y + 12);
    EXPECT_TRUE(Near(PixelAt(shop, barX, barY), bar, 30));
    EXPECT_FALSE(Near(PixelAt(confirm, barX, barY), bar, 30));
    EXPECT_TRUE(Near(PixelAt(bought, barX, barY), bar, 30));
    const int giftX = static_cast<int>(record.gift.x + 12), giftY = static_cast<int>(record.gift.y + 12);
    EXPECT_TRUE(Near(PixelAt(gifts, giftX, giftY), bar, 30));
    EXPECT_FALSE(Near(PixelAt(collected, giftX, giftY), bar, 30));

    // What landed on disk when the game left: the newest autosave holds the record after both.
    const std::filesystem::path newest = e2e::NewestAutosave(dir / "data");
    ASSERT_FALSE(newest.empty());
    const std::vector<std::string> lines = e2e::Decode(newest.string());
    ASSERT_FALSE(lines.empty());
    nlohmann::json player;
    for (const std::string& line : lines) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("freeOffers")) player = j;
    }
    ASSERT_TRUE(player.is_object()) << newest;
    EXPECT_EQ(player["crystals"], record.crystalsAtEnd);
    EXPECT_EQ(player["cash"], record.cashAtEnd);
    EXPECT_EQ(player["freeOffers"][0]["freeOfferState"],
              static_cast<int>(FreeOffer::FreeOfferState::COLLECTED));
}

// What the shop building shows, written to a file whenever it changes: whether it has news, the
// badge's rectangle on the screen once it has grown, the building's place, whether the shop screen
// is open, and how many gifts and special offers the record holds.
class ShopBadgeDriver : public engine::Behaviour {
public:
    std::string file;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        WorldMapManager* wm = gm && !gm->isLoading ? gm->GetWorldMapManager() : nullptr;
        const WorldMapSelectable* shop = wm ? wm->GetSelectableByID(ST::SHOP) : nullptr;
        const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
        if (!shop || !pd) return;
        std::ostringstream state;
        state << "news " << shop->hasNew << " open " << gm->showMenuShop << " gifts " << pd->freeOffers.size()
              << " offers " << pd->specialOffers.size();
        const engine::SceneObject* badge = shop->hasNewIcon.Get();
        const auto* r = badge ? badge->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (r && r->sprite && shop->hasNewScale >= 1) {
            const engine::Sprite& sp = *r->sprite;
            const engine::Rect b = badge->WorldMatrix().ApplyBounds(
                {-sp.pivot.x * sp.size.x, -sp.pivot.y * sp.size.y, sp.size.x, sp.size.y});
            state << " badge " << std::lround(b.x + b.w / 2) << " " << std::lround(b.y + b.h / 2);
        }
        const engine::Vec3 p = shop->Object().WorldPosition();
        state << " shop " << std::lround(p.x) << " " << std::lround(p.y);
        if (state.str() == last) return;
        last = state.str();
        std::ofstream(file, std::ios::app) << now << " " << last << "\n";
    }

private:
    std::string last;
};

class ShopBadgeTest : public e2e::InProcessRunTest {
protected:
    ShopBadgeTest() : InProcessRunTest("quorbel-shopbadge-") {}

    // A start on the prepared data folder with the driver; its lines, by time.
    std::vector<std::pair<double, std::string>> RunWithDriver(
        const std::string& script, double seconds, const std::vector<std::pair<std::string, double>>& at,
        const std::string& name) {
        engine::RunOptions options = Options(script, seconds, at);
        options.now = "2025-03-01T12:00:00";
        options.skipTutorials = true;
        const std::string file = (dir / (name + ".txt")).string();
        EXPECT_EQ(e2e::InChild([&] {
                      return Run(options, [&] {
                          engine::Scene::Get().CreateObject("driver")->AddComponent<ShopBadgeDriver>()->file =
                              file;
                      });
                  }),
                  0);
        std::vector<std::pair<double, std::string>> lines;
        std::ifstream in(file);
        double t = 0;
        std::string rest;
        while (in >> t && std::getline(in, rest)) lines.emplace_back(t, rest);
        return lines;
    }
    // The driver's last line before time t.
    static std::string At(const std::vector<std::pair<double, std::string>>& lines, double t) {
        std::string out;
        for (const auto& [when, line] : lines)
            if (when <= t) out = line;
        return out;
    }
    // The number after a word of a line, or -1.
    static long Value(const std::string& line, const std::string& word, int nth = 0) {
        std::istringstream words(line);
        std::string w;
        while (words >> w)
            if (w == word) {
                long v = -1;
                for (int i = 0; i <= nth; ++i) words >> v;
                return v;
            }
        return -1;
    }
    // The badge's red in the screenshot at the badge's centre of that time, and nothing red there
    // once the badge has gone.
    void ExpectBadge(const std::vector<std::pair<double, std::string>>& lines, const std::string& shot,
                     double t, bool shown) {
        const std::string line = At(lines, t);
        const engine::Image image = Load(shot);
        ASSERT_EQ(image.width, 1920) << shot;
        const Rgb red{240, 60, 50};
        if (shown) {
            ASSERT_NE(Value(line, "badge"), -1) << shot << ": " << line;
            // Left of the "!" in the badge's middle.
            const int x = static_cast<int>(Value(line, "badge")) - 18;
            const int y = static_cast<int>(Value(line, "badge", 1));
            EXPECT_TRUE(Near(PixelAt(image, x, y), red, 20)) << shot << " at " << x << ", " << y;
        } else {
            EXPECT_EQ(Value(line, "badge"), -1) << shot << ": " << line;
            // Over the building, where the badge stands.
            const int x = static_cast<int>(Value(line, "shop"));
            for (int y = static_cast<int>(Value(line, "shop", 1)); y < 1000; y += 4)
                EXPECT_FALSE(Near(PixelAt(image, x, y), red, 20)) << shot << " at " << x << ", " << y;
        }
    }
};

TEST_F(ShopBadgeTest, NewGiftsAndANewSpecialOfferPutTheNewsBadgeOnTheShop) {
    // A player whose shop has opened, before the first gifts and the first special offer.
    const std::string data = (dir / "data").string();
    ASSERT_EQ(e2e::InChild([&] {
                  return e2e::WriteReturningSave(
                      data, [](GameManager& gm) { gm.GetPlayerData()->shopUnlocked = true; });
              }),
              0);
    // The first frame on the map makes the gifts; a tap on the shop opens it and takes the news
    // away, its exit closes it, and the settings' quit button ends the game.
    const auto first =
        RunWithDriver("@4s tap 789 300\n@6s tap 1744 1031\n@7.5s tap 1745 1030\n@8.5s tap 960 139\n", 9.5,
                      {{"gifts", 3.5}, {"seen", 7.2}}, "first");
    ASSERT_FALSE(first.empty());
    const std::string gifts = At(first, 3.5), seen = At(first, 7.2);
    EXPECT_EQ(Value(gifts, "gifts"), 3) << gifts;
    EXPECT_EQ(Value(gifts, "offers"), 0) << gifts;
    EXPECT_EQ(Value(gifts, "news"), 1) << gifts;
    EXPECT_LT(std::abs(Value(gifts, "shop") - 789), 40) << gifts;
    ExpectBadge(first, "gifts", 3.5, true);
    EXPECT_EQ(Value(At(first, 5), "open"), 1) << "the tap opened the shop";
    EXPECT_EQ(Value(seen, "open"), 0) << seen;
    EXPECT_EQ(Value(seen, "news"), 0) << seen;
    ExpectBadge(first, "seen", 7.2, false);

    // The next start makes the first special offer as the map comes up; the gifts are still new
    // enough to stay.
    const auto second = RunWithDriver("", 4, {{"offer", 3.5}}, "second");
    const std::string offer = At(second, 3.5);
    EXPECT_EQ(Value(offer, "offers"), 1) << offer;
    EXPECT_EQ(Value(offer, "news"), 1) << offer;
    ExpectBadge(second, "offer", 3.5, true);
}

}  // namespace
