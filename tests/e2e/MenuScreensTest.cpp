// The menu kit in the real program: the game starts headless through its own start-up (the
// loader's template in the engine's frame loop, with scripted input and screenshots) and runs to
// the world map; there a full-screen scrolling menu of two columns of boxed panels opens, and from
// a button in it an overlay. The script drags a column, taps outside the overlay too early and
// then late enough, taps the gap between the columns and finally the exit button.
//
// The screens are opened by a driver object of the test, which stands in for the menu factory:
// it builds them once the world map is shown, opens the overlay on its button's event, and on the
// exit button's event disposes and destroys the full-screen menu as the game manager does. A
// whole-screen element at the world map's input depth stands for the map and counts what reaches it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "core/GameManager.h"
#include "core/InputControlElement.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "tests/e2e/RunFolderTest.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/BaseComponent.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/ScrollableMenu.h"
#include "ui/StaticOverlayMenu.h"
#include "ui/TiledBar.h"
#include "worldmap/WorldMapManager.h"

namespace {

using EventType = GameEventManager::EventType;

// The payload of the button that opens the overlay.
constexpr int kOpenOverlay = 4711;

// --- widgets and screens of the test ---

// One line of text, 80 reference pixels high.
class LabelWidget : public BaseComponent {
public:
    void Create(MenuBaseComponent& panel, const std::string& text) {
        menuComponentParent = engine::Ref<MenuBaseComponent>(&panel);
        engine::SceneObject* label = PrefabFactory::Create(PrefabFactory::EMPTY_TEXT_PREFAB);
        if (!label) return;
        label->SetParent(&Object());
        label->transform.localPosition = {panel.width / 2 - panel.innerSpacer, 40, -0.1f};
        label->transform.localScale = {GameManager::DEFAULT_TEXT_SIZE, GameManager::DEFAULT_TEXT_SIZE, 1};
        if (auto* mesh = label->GetComponent<engine::TextMesh>()) mesh->SetText(text);
    }
    float GetHeight() override { return 80; }
};

// A blue button bar with a label that sends NONE with kOpenOverlay.
class ButtonWidget : public BaseComponent {
public:
    static constexpr float W = 520, H = 88;
    void Create(MenuBaseComponent& panel, float touchZ) {
        menuComponentParent = engine::Ref<MenuBaseComponent>(&panel);
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
        engine::SceneObject* barObject = PrefabFactory::Create(PrefabFactory::TILED_BAR);
        if (!object || !barObject) return;
        object->SetParent(&Object());
        object->transform.localPosition = {(panel.width - 2 * panel.innerSpacer - W) / 2, 0, -0.1f};
        barObject->GetComponent<TiledBar>()->Create({"HUD/default_blue_bar_128x88"}, W, H, 0);
        barObject->SetParent(object);
        engine::SceneObject* label = PrefabFactory::Create(PrefabFactory::EMPTY_TEXT_PREFAB);
        label->SetParent(barObject);
        label->transform.localPosition = {W / 2, H / 2, -0.1f};
        label->transform.localScale = {GameManager::DEFAULT_TEXT_SIZE, GameManager::DEFAULT_TEXT_SIZE, 1};
        label->GetComponent<engine::TextMesh>()->SetText("Open the overlay");
        button = engine::Ref<DefaultButton>(object->GetComponent<DefaultButton>());
        button->CreateDynamic(barObject, W, H, panel.scale, touchZ);
        button->SetClickEvent(EventType::NONE, kOpenOverlay);
    }
    float GetHeight() override { return H; }
    void Dispose() override {
        if (button) button->Dispose();
    }
    void Hide() override {
        if (button) button->Hide();
    }
    void Show() override {
        if (button) button->Show();
    }
    engine::Ref<DefaultButton> button;
};

// A panel of labels, and optionally the button, created in its AddComponents.
class LabelPanel : public MenuBaseComponent {
public:
    std::vector<std::string> lines;
    bool withButton = false;
    float touchZ = 0;
    void AddComponents() override {
        // The lowest widget first.
        if (withButton)
            AppendComponent(Make<ButtonWidget>([this](ButtonWidget& b) { b.Create(*this, touchZ); }));
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            AppendComponent(Make<LabelWidget>([this, it](LabelWidget& l) { l.Create(*this, *it); }));
    }

private:
    template <class W, class F>
    W* Make(F&& build) {
        W* w = engine::Scene::Get().CreateObject("widget")->AddComponent<W>();
        build(*w);
        return w;
    }
};

LabelPanel* AddPanel(BaseMenu& screen, int column, const std::string& box, std::vector<std::string> lines,
                     bool withButton = false) {
    LabelPanel* p = engine::Scene::Get().CreateObject("panel")->AddComponent<LabelPanel>();
    p->lines = std::move(lines);
    p->withButton = withButton;
    p->touchZ = screen.touchBaseZ + 1;
    p->CreateWithBox(&screen, column, box, 100);
    screen.AddComponent(&p->Object(), column);
    return p;
}

class StorageLikeMenu : public ScrollableMenu {
public:
    void InitComponents() override {
        for (int i = 1; i <= 6; ++i)
            AddPanel(*this, 0, MenuBaseComponent::MENU_BOX_BLUE,
                     {"Storage row " + std::to_string(i), "Two lines in a blue box"});
        AddPanel(*this, 1, MenuBaseComponent::MENU_BOX_BEIGE, {"Second column"}, true);
        AddPanel(*this, 1, MenuBaseComponent::MENU_BOX_BLUE_GRADIENT, {"A short column"});
    }
};

class ConfirmLikeOverlay : public StaticOverlayMenu {
public:
    void InitComponents() override {
        AddPanel(*this, 0, MenuBaseComponent::MENU_BOX_BEIGE, {"An overlay", "Tap outside to close"});
    }
};

// What the world map would be: consumes and counts every touch that reaches its depth.
class MapProbe : public engine::Behaviour, public InputControlElement {
public:
    int calls = 0;
    bool OnClick(float, float, int) override { return ++calls > 0; }
    bool OnMoveStop(float, float, int) override { return ++calls > 0; }
    bool OnPress(float, float, int) override { return ++calls > 0; }
    bool OnPressCanceled(float, float, int) override { return ++calls > 0; }
    bool OnMove(float, float, float, int) override { return ++calls > 0; }
    bool OnPinchZoom(float, float, float) override { return ++calls > 0; }
    bool OnHold(float, float, int) override { return ++calls > 0; }
};

// What the run saw, read after it ended.
struct Record {
    double worldMapAt = -1, menuOpenedAt = -1, overlayOpenedAt = -1, overlayFinishedAt = -1,
           menuClosedAt = -1;
    float overlayDepth = 0;
    std::vector<float> finishDepths;
    float maxContentY = 0, maxContentYLimit = 0, secondColumnY = 0;
    // Touches the map got while the menu was open, and after it closed.
    int mapCallsWhileOpen = 0, mapCallsAfter = 0;
};

// Stands in for the menu factory and the game manager's part of closing a full-screen menu.
class MenuDriver : public engine::Behaviour, public GameEventReceiver {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        const GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showWorldMap) return;
        if (record->worldMapAt < 0) {
            record->worldMapAt = now;
            Open(now);
        }
        if (openOverlay) {
            openOverlay = false;
            engine::SceneObject* object = engine::Scene::Get().CreateObject("ConfirmLikeOverlay");
            object->transform.localPosition = {0, 0, WorldMapManager::MENU_CONFIRM_Z};
            auto* overlay = object->AddComponent<ConfirmLikeOverlay>();
            overlay->Create(InputControlManager::CONFIRM_SELECTION_Z, 0.5f, 0.25f, 1);
            record->overlayDepth = overlay->touchBaseZ;
            record->overlayOpenedAt = now;
        }
        if (closeMenu) {
            closeMenu = false;
            if (ScrollableMenu* m = menu.Get()) {
                m->Dispose();
                m->Object().Destroy();
                record->menuClosedAt = now;
                record->mapCallsWhileOpen = probe->calls;
            }
        }
        if (const ScrollableMenu* m = menu.Get()) {
            record->maxContentY = std::max(record->maxContentY, m->contentY[0]);
            record->maxContentYLimit = m->MaxContentY(0);
            record->secondColumnY = std::max(record->secondColumnY, m->contentY[1]);
        }
        if (record->menuClosedAt >= 0) record->mapCallsAfter = probe->calls - record->mapCallsWhileOpen;
    }

    void OnEventReceived(const GameEventManager::GameEvent& ge) override {
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (ge.eventType == EventType::NONE && ge.eventObject.AsInt() == kOpenOverlay) openOverlay = true;
        if (ge.eventType == EventType::GAME_EVENT_CLOSE_SCROLLABLE_MENU_START) closeMenu = true;
        if (ge.eventType == EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH) {
            record->finishDepths.push_back(ge.eventObject.AsFloat());
            record->overlayFinishedAt = now;
        }
    }

private:
    void Open(double now) {
        probe = engine::Scene::Get().CreateObject("MapProbe")->AddComponent<MapProbe>();
        InputControlManager::instance->Register(probe, 0, 0, static_cast<float>(engine::Screen::Width()),
                                                static_cast<float>(engine::Screen::Height()),
                                                InputControlManager::WORLD_MAP_Z);
        GameEventManager::instance->Register(this);
        engine::SceneObject* object = engine::Scene::Get().CreateObject("StorageLikeMenu");
        const float hud = GameManager::instance->GetHUDManager()->GetHudHeight();
        object->transform.localPosition = {0, static_cast<float>(engine::Screen::Height()) - hud, 0};
        auto* m = object->AddComponent<StorageLikeMenu>();
        m->Create(InputControlManager::SCROLLABLE_MENU_Z, 1, 0, 2);
        menu = engine::Ref<ScrollableMenu>(m);
        record->menuOpenedAt = now;
    }

    engine::Ref<ScrollableMenu> menu;
    MapProbe* probe = nullptr;
    bool openOverlay = false;
    bool closeMenu = false;
};

using shots::PixelAt;
using shots::Rgb;

bool Near(Rgb c, Rgb want, int tolerance = 12) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

using MenuScreensTest = shots::RunFolderTest;

TEST_F(MenuScreensTest, AScrollingMenuAndAnOverlayOnTheWorldMapTakeTheirTouches) {
    std::ofstream(dir / "input.txt") << "# the legal consent\n"
                                        "@3s tap 960 540\n"
                                        "# drag the first column up\n"
                                        "@5.2s drag 400 300 400 800 0.4s\n"
                                        "# the button in the second column opens the overlay\n"
                                        "@7s tap 1440 760\n"
                                        "# outside the overlay: too early, then late enough\n"
                                        "@7.6s tap 200 150\n"
                                        "@8.6s tap 200 150\n"
                                        "# the gap between the columns\n"
                                        "@9.5s tap 960 500\n"
                                        "# the exit button\n"
                                        "@10s tap 1744 1020\n"
                                        "# the map again\n"
                                        "@10.8s tap 960 500\n";
    engine::RunOptions options = Options(11.2);
    options.screenshots = {{Shot("menu"), 5.0},
                           {Shot("scrolled"), 6.6},
                           {Shot("overlay"), 7.5},
                           {Shot("closed"), 9.2},
                           {Shot("map"), 10.5}};

    Record record;
    EXPECT_EQ(
        RunGame(options,
                [&record] {
                    engine::Scene::Get().CreateObject("MenuDriver")->AddComponent<MenuDriver>()->record =
                        &record;
                }),
        0);

    // The world map came up after the consent, and the menu opened on it.
    ASSERT_GT(record.worldMapAt, 3.0);
    ASSERT_LT(record.worldMapAt, 3.9);
    EXPECT_DOUBLE_EQ(record.menuOpenedAt, record.worldMapAt);
    // The drag scrolled the first column, within its limit, and left the second alone.
    EXPECT_GT(record.maxContentY, 200);
    EXPECT_LE(record.maxContentY, record.maxContentYLimit);
    EXPECT_FLOAT_EQ(record.secondColumnY, 0);
    // The button opened the overlay; the early outside tap did nothing, the late one closed it.
    EXPECT_GT(record.overlayOpenedAt, 7.0);
    EXPECT_LT(record.overlayOpenedAt, 7.1);
    EXPECT_GT(record.overlayFinishedAt, 8.6);
    EXPECT_LT(record.overlayFinishedAt, 8.9);
    EXPECT_EQ(record.finishDepths, std::vector<float>{record.overlayDepth});
    // The exit button closed the menu; no touch reached the map before, the last tap did after.
    EXPECT_GT(record.menuClosedAt, 10.0);
    EXPECT_LT(record.menuClosedAt, 10.1);
    EXPECT_EQ(record.mapCallsWhileOpen, 0);
    EXPECT_GT(record.mapCallsAfter, 0);

    // What the player saw.
    const engine::Image menu = Load("menu"), scrolled = Load("scrolled"), overlay = Load("overlay"),
                        closed = Load("closed"), map = Load("map");
    ASSERT_EQ(menu.width, 1920);
    const Rgb blueBox{60, 110, 190}, beigeBox{225, 205, 160}, tile{196, 118, 76};
    // The first panel's box in column 0, the beige one in column 1, the background tiles below them.
    EXPECT_TRUE(Near(PixelAt(menu, 60, 940), blueBox));
    EXPECT_TRUE(Near(PixelAt(menu, 1020, 940), beigeBox));
    EXPECT_TRUE(Near(PixelAt(menu, 1500, 200), tile));
    // Scrolled: down column 0 the panels and their gaps have moved; column 1 is unchanged.
    const auto changedRows = [&](int x) {
        int n = 0;
        for (int y = 0; y < 980; ++y) n += Near(PixelAt(scrolled, x, y), PixelAt(menu, x, y), 2) ? 0 : 1;
        return n;
    };
    EXPECT_GT(changedRows(60), 100);
    EXPECT_EQ(changedRows(1020), 0);
    EXPECT_TRUE(Near(PixelAt(scrolled, 1500, 200), tile));
    // The overlay: the menu dimmed to half, the overlay's beige box bright in the middle.
    const Rgb dimmed = PixelAt(overlay, 1500, 200);
    EXPECT_NEAR(dimmed.Brightness(), PixelAt(scrolled, 1500, 200).Brightness() / 2, 8);
    EXPECT_TRUE(Near(PixelAt(overlay, 560, 540), beigeBox));
    // Closed again: the dimming is gone; after the exit button only the world map remains.
    EXPECT_TRUE(Near(PixelAt(closed, 1500, 200), tile));
    EXPECT_FALSE(Near(PixelAt(map, 1500, 200), tile));
    EXPECT_FALSE(Near(PixelAt(map, 60, 500), blueBox));
}

}  // namespace
