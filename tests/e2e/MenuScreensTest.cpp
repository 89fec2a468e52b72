// The menu kit in the real program: the game starts headless through its own start-up (the
// loader's template in the engine's frame loop, with scripted input and screenshots) and runs to
// the world map; there a full-screen scrolling menu of two columns of boxed panels opens, and from
// a button in it an overlay. The script drags a column, taps outside the overlay too early and
// then late enough, taps the gap between the columns and finally the exit button.
//
// A second run opens a menu with a panel of every widget instead: texts, a value row, a price row,
// purchase and plain button rows, a picture, an item grid with a free extra slot, a checkbox, a
// slider and the language dropdown. The script taps the checkbox, drags the slider's knob and
// chooses German in the dropdown; the panels then build their widgets again in the new language,
// as the settings screens do.
//
// The screens are opened by a driver object of the test, which stands in for the menu factory:
// it builds them once the world map is shown, opens the overlay on its button's event, and on the
// exit button's event disposes and destroys the full-screen menu as the game manager does. A
// whole-screen element at the world map's input depth stands for the map and counts what reaches it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "core/GameManager.h"
#include "core/InputControlElement.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ImageFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/resources/Assets.h"
#include "hud/HUDManager.h"
#include "state/CostObject.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/BaseComponent.h"
#include "ui/BaseItem.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentDropdown.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentFullGFX.h"
#include "ui/ComponentInventoryHeader.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentPrice.h"
#include "ui/ComponentSlider.h"
#include "ui/ComponentSpacer.h"
#include "ui/ComponentText.h"
#include "ui/ComponentValueText.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/ScrollableMenu.h"
#include "ui/StaticOverlayMenu.h"
#include "state/PlayerData.h"
#include "ui/TiledBar.h"
#include "worldmap/WorldMapManager.h"

namespace fs = std::filesystem;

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
                GameManager::instance->showMenuStorage = false;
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
        // Only the test's overlay: the legal screen's own FINISH reaches the bus after loading.
        if (ge.eventType == EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH &&
            record->overlayOpenedAt >= 0) {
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
        // The factory's show flag: the world map is covered, so the HUD hides its options button.
        GameManager::instance->showMenuStorage = true;
        record->menuOpenedAt = now;
    }

    engine::Ref<ScrollableMenu> menu;
    MapProbe* probe = nullptr;
    bool openOverlay = false;
    bool closeMenu = false;
};

// --- a menu of every widget ---

// The keys of every text the widget menu shows; besides them it shows only numbers.
const std::vector<std::string> kWidgetKeys{"MORE",
                                           "BUY_CRAFT_CASES",
                                           "SELL_LOOT_DESC",
                                           "LOOT_CRYSTALS",
                                           "CONFIRM_PURCHASE_CONFIRM",
                                           "ABORT",
                                           "RESET_GAME_CONFIRM",
                                           "NOTIFICATIONS",
                                           "LEVEL",
                                           "LANGUAGE",
                                           "EXPAND_FOR_FREE",
                                           "LANGUAGE_AUTOMATIC",
                                           "LANGUAGE_EN",
                                           "LANGUAGE_DE",
                                           "LANGUAGE_RU"};

std::string Localized(const char* key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetText(key) : std::string(key);
}

// A card of the grid: a loot picture over the card's 128 x 128.
class LootCard : public BaseItem {
public:
    void Build(int i) {
        BaseItem::Create(128, 128, 0);
        SetID(i);
        static const char* const kIcons[] = {"GFX/Loot/Menu/loot_icon_meat_01",
                                             "GFX/Loot/Menu/loot_icon_alientech3",
                                             "GFX/Loot/Menu/loot_icon_alientech_yellow"};
        MenuSprites::MakeSprite(kIcons[i % 3], &Object(), {64, 64, -0.1f}, {1, 1, 1});
    }
};

// One column of widgets. On a change of language it builds them again in the new language, as the
// settings screens set their texts again; the checkbox and the slider come back in the states
// their events reported.
class WidgetPanel : public MenuBaseComponent, public GameEventReceiver {
public:
    // Column 1: dropdown, checkbox, slider, grid and picture; column 0: texts, prices and buttons.
    bool choices = false;
    bool checked = true;
    float level = 0.25f;
    int rebuilds = 0;
    engine::Ref<ComponentCheckbox> checkbox;
    engine::Ref<ComponentSlider> slider;
    engine::Ref<ComponentDropdown> dropdown;
    engine::Ref<ComponentBaseItemList> grid;

    void AddComponents() override {
        if (choices)
            AddChoices();
        else
            AddTexts();
    }
    void Update(float dt) override {
        MenuBaseComponent::Update(dt);
        if (ComponentBaseItemList* g = grid.Get()) g->UpdateFontColor(dt);
    }
    void Dispose() override {
        MenuBaseComponent::Dispose();
        if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
    }
    void OnEventReceived(const GameEventManager::GameEvent& ge) override {
        switch (ge.eventType) {
            case EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON:
                checked = true;
                break;
            case EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF:
                checked = false;
                break;
            case EventType::GAME_EVENT_SCREEN_SHAKE_POSITION:
                level = ge.eventObject.AsFloat();
                break;
            case EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED:
                RemoveAllComponents();
                AddComponents();
                ForceHeightCorrection();
                UpdateBasePositions();
                ++rebuilds;
                break;
            default:
                break;
        }
    }

private:
    template <class W>
    W* Widget(const std::string& path) {
        engine::SceneObject* object = PrefabFactory::Create(path);
        return object ? object->GetComponent<W>() : nullptr;
    }
    float W() const { return width - 2 * innerSpacer; }

    void AddTexts() {
        using Currency = PlayerData::Currency;
        auto* row = Widget<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON);
        row->Create(this, 3, 30, W(), 16, scale);
        row->AddButton(EventType::NONE, {}, Localized("CONFIRM_PURCHASE_CONFIRM"), true, false);
        row->AddButton(EventType::NONE, {}, Localized("ABORT"), false, false);
        row->AddNegativeButton(EventType::NONE, {}, Localized("RESET_GAME_CONFIRM"));
        AppendComponent(row);
        auto* paid = Widget<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON);
        paid->Create(this, 2, 36, W(), 16, scale);
        paid->AddButton(EventType::NONE, {}, 500, true, true, Currency::GOLD);
        paid->AddButton(EventType::NONE, {}, 20, true, true, Currency::DIAMONDS);
        AppendComponent(paid);
        auto* price = Widget<ComponentPrice>(PrefabFactory::COMPONENT_PRICE);
        price->Create(CostObject(500, 20), 40, W(), 80, 24, scale);
        AppendComponent(price);
        auto* value = Widget<ComponentValueText>(PrefabFactory::COMPONENT_VALUE_TEXT);
        value->Create(Localized("LOOT_CRYSTALS"), "HUD/icon_crystal_96", 1, 1234567, 40, 8);
        AppendComponent(value);
        auto* block = Widget<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT);
        block->CreateWithImage(Localized("SELL_LOOT_DESC"), 36, W(), 16, "Loot/Menu/loot_icon_meat_01",
                               0.75f);
        AppendComponent(block);
        auto* gap = Widget<ComponentSpacer>(PrefabFactory::COMPONENT_SPACER);
        gap->Create(8);
        AppendComponent(gap);
        auto* header = Widget<ComponentInventoryHeader>(PrefabFactory::COMPONENT_INVENTORY_HEADER);
        header->Create(this, Localized("BUY_CRAFT_CASES"), 44, 8, W(),
                       WorldMapSelectable::SelectableType::NONE);
        AppendComponent(header);
        auto* title = Widget<ComponentText>(PrefabFactory::COMPONENT_TEXT);
        title->Create(Localized("MORE"), 48, 8);
        AppendComponent(title);
    }

    void AddChoices() {
        auto* picture = Widget<ComponentFullGFX>(PrefabFactory::COMPONENT_FULL_GFX);
        picture->Create(this, "Loot/Menu/loot_icon_alientech3", W(), scale, 0.25f, 0.6f, 0.5f);
        AppendComponent(picture);
        auto* cards = Widget<ComponentBaseItemList>(PrefabFactory::COMPONENT_BASE_ITEM_LIST);
        cards->Create(this, W(), 128, 128, 24, 3, scale);
        for (int i = 0; i < 3; ++i) {
            auto* card = engine::Scene::Get().CreateObject("LootCard")->AddComponent<LootCard>();
            card->Build(i);
            cards->AddItem(&card->Object(), i);
        }
        cards->AddAdditionalItemSlot(EventType::GAME_EVENT_ADD_INVENTORY_SLOT, 0, 0, 0);
        grid = engine::Ref<ComponentBaseItemList>(cards);
        AppendComponent(cards);
        auto* bar = Widget<ComponentSlider>(PrefabFactory::COMPONENT_SLIDER);
        bar->Create(this, Localized("LEVEL"), 0.7f, W(), 80, level,
                    EventType::GAME_EVENT_SCREEN_SHAKE_POSITION);
        slider = engine::Ref<ComponentSlider>(bar);
        AppendComponent(bar);
        auto* box = Widget<ComponentCheckbox>(PrefabFactory::COMPONENT_CHECKBOX);
        box->Create(this, Localized("NOTIFICATIONS"), 37.8f, W(), 32, checked,
                    EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON,
                    EventType::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF);
        checkbox = engine::Ref<ComponentCheckbox>(box);
        AppendComponent(box);
        auto* list = Widget<ComponentDropdown>(PrefabFactory::COMPONENT_DROPDOWN);
        const int stored =
            engine::PreferenceStore::Instance().GetInt(LocalizationManager::LANGUAGE_SELECTED, -1);
        list->Create(this, Localized("LANGUAGE"), EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED,
                     LocalizationManager::instance->GetLanguageStringByID(stored), 0.7f, W(), 128);
        list->AddElement(Localized("LANGUAGE_AUTOMATIC"), -1);
        list->AddElement(Localized("LANGUAGE_EN"), LocalizationManager::ENGLISH);
        list->AddElement(Localized("LANGUAGE_DE"), LocalizationManager::GERMAN);
        list->AddElement(Localized("LANGUAGE_RU"), LocalizationManager::RUSSIAN);
        dropdown = engine::Ref<ComponentDropdown>(list);
        AppendComponent(list);
    }
};

class WidgetMenu : public ScrollableMenu {
public:
    engine::Ref<WidgetPanel> panels[2];
    void InitComponents() override {
        for (int column = 0; column < 2; ++column) {
            auto* p = engine::Scene::Get().CreateObject("WidgetPanel")->AddComponent<WidgetPanel>();
            p->choices = column == 1;
            p->CreateWithBox(
                this, column,
                column == 0 ? MenuBaseComponent::MENU_BOX_BLUE : MenuBaseComponent::MENU_BOX_BEIGE, 100);
            AddComponent(&p->Object(), column);
            GameEventManager::instance->Register(p);
            panels[column] = engine::Ref<WidgetPanel>(p);
        }
    }
};

// The texts a player can see under an object: active, visible, not transparent, not empty.
std::vector<std::string> VisibleTexts(const engine::SceneObject& root) {
    std::vector<engine::TextMesh*> meshes;
    root.GetComponentsInChildren(meshes);
    std::vector<std::string> out;
    for (const engine::TextMesh* mesh : meshes)
        if (mesh->Object().ActiveInHierarchy() && !mesh->Object().IsDestroyPending() && mesh->visible &&
            mesh->color.a > 0 && !mesh->text.empty())
            out.push_back(mesh->text);
    std::sort(out.begin(), out.end());
    return out;
}

// What the widget run saw.
struct WidgetRecord {
    double openedAt = -1;
    // The texts on screen at the first screenshot and after the language change.
    std::vector<std::string> before, after;
    // Where the script's touches go: the checkbox's box, the slider's knob, the dropdown's bar.
    engine::Vec3 checkboxAt, knobAt, dropdownAt;
    float knobAtEnd = 0;
    bool checkedAfterTap = true, checkedAtEnd = true;
    float levelAfterDrag = 0, levelAtEnd = 0;
    int languageAtEnd = -1, rebuilds = 0;
};

// Opens the widget menu once the world map is shown and records what the test checks.
class WidgetDriver : public engine::Behaviour {
public:
    WidgetRecord* record = nullptr;
    double beforeAt = 0, afterTapAt = 0, afterDragAt = 0, afterAt = 0;

    void Update(float dt) override {
        const GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showWorldMap) return;
        if (record->openedAt < 0) {
            record->openedAt = now;
            engine::SceneObject* object = engine::Scene::Get().CreateObject("WidgetMenu");
            const float hud = gm->GetHUDManager()->GetHudHeight();
            object->transform.localPosition = {0, static_cast<float>(engine::Screen::Height()) - hud, 0};
            auto* m = object->AddComponent<WidgetMenu>();
            m->Create(InputControlManager::SCROLLABLE_MENU_Z, 1, 0, 2);
            menu = engine::Ref<WidgetMenu>(m);
            GameManager::instance->showMenuStorage = true;
        }
        WidgetMenu* m = menu.Get();
        WidgetPanel* choices = m ? m->panels[1].Get() : nullptr;
        if (!choices) return;
        if (const ComponentCheckbox* box = choices->checkbox.Get()) {
            record->checkboxAt = box->iconObject->WorldPosition();
            record->checkedAtEnd = box->status;
            if (now < afterTapAt) record->checkedAfterTap = box->status;
        }
        if (const ComponentSlider* bar = choices->slider.Get()) {
            if (now < beforeAt) record->knobAt = bar->slider->WorldPosition();
            record->knobAtEnd = bar->slider->WorldPosition().x;
            record->levelAtEnd = bar->sliderPosition;
            if (now < afterDragAt) record->levelAfterDrag = bar->sliderPosition;
        }
        if (const ComponentDropdown* list = choices->dropdown.Get())
            record->dropdownAt = list->Object().WorldPosition();
        if (now < beforeAt) record->before = VisibleTexts(m->Object());
        if (now < afterAt) record->after = VisibleTexts(m->Object());
        record->languageAtEnd =
            LocalizationManager::instance ? LocalizationManager::instance->currentLanguageID : -1;
        record->rebuilds = choices->rebuilds + (m->panels[0] ? m->panels[0]->rebuilds : 0);
    }

private:
    engine::Ref<WidgetMenu> menu;
};

using shots::PixelAt;
using shots::Rgb;

using shots::Near;

class MenuScreensTest : public e2e::InProcessRunTest {
protected:
    MenuScreensTest() : InProcessRunTest("quorbel-menus-") {}
};

TEST_F(MenuScreensTest, AScrollingMenuAndAnOverlayOnTheWorldMapTakeTheirTouches) {
    const std::string script =
        "# the legal consent's \"yes\"\n"
        "@3s tap 1230 322\n"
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
    engine::RunOptions options = Options(script, 11.2, {});
    options.skipTutorials = true;
    options.screenshots = {{Shot("menu"), 5.0},
                           {Shot("scrolled"), 6.6},
                           {Shot("overlay"), 7.5},
                           {Shot("closed"), 9.2},
                           {Shot("map"), 10.5}};

    Record record;
    {
        engine::App app(options);
        ASSERT_TRUE(app.Init());
        RegisterGameComponents();
        EXPECT_EQ(app.Run([&record] {
            PrefabFactory::Create("Prefabs/Loader");
            engine::Scene::Get().CreateObject("MenuDriver")->AddComponent<MenuDriver>()->record = &record;
        }),
                  0);
    }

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

// The value of every key of a language file, and the numbers the widget menu shows in that
// language's grouping.
std::vector<std::string> ExpectedTexts(const std::string& file, const std::vector<std::string>& numbers) {
    std::ifstream in(engine::Assets::Root() + "/Languages/" + file + ".xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out = numbers;
    if (const auto language = LocalizationManager::ParseLanguage(text))
        for (const std::string& key : kWidgetKeys)
            for (const auto& kv : language->textKeyValueList)
                if (kv.key == key) out.push_back(kv.value);
    return out;
}

TEST_F(MenuScreensTest, EveryWidgetIsLaidOutTakesItsTouchesAndSwitchesToGerman) {
    // Column 1 from the top: the dropdown, the checkbox, the slider, the grid, the picture.
    const std::string script =
        "# the legal consent's \"yes\"\n"
        "@3s tap 1230 322\n"
        "# the checkbox's box\n"
        "@5s tap 1064 752\n"
        "# the slider's knob, dragged right\n"
        "@5.5s drag 1447 656 1647 656 0.5s\n"
        "# the dropdown opens, then its third row: German\n"
        "@7s tap 1600 830\n"
        "@7.6s tap 1600 600\n";
    engine::RunOptions options = Options(script, 9, {});
    options.skipTutorials = true;
    options.lang = "en";
    options.screenshots = {
        {Shot("widgets"), 4.8}, {Shot("changed"), 6.6}, {Shot("open"), 7.4}, {Shot("german"), 8.6}};

    WidgetRecord record;
    {
        engine::App app(options);
        ASSERT_TRUE(app.Init());
        RegisterGameComponents();
        EXPECT_EQ(app.Run([&record] {
            auto* driver = engine::Scene::Get().CreateObject("WidgetDriver")->AddComponent<WidgetDriver>();
            driver->record = &record;
            driver->beforeAt = 4.8;
            driver->afterTapAt = 5.3;
            driver->afterDragAt = 6.5;
            driver->afterAt = 8.8;
            PrefabFactory::Create("Prefabs/Loader");
        }),
                  0);
    }
    // The menu opened on the world map after the consent.
    ASSERT_GT(record.openedAt, 3.0);
    ASSERT_LT(record.openedAt, 3.9);
    // The script's touches land on the widgets (the menu hangs below the HUD, whose height may
    // move it a little): in the checkbox's box, on the slider's knob, on the dropdown's bar, and
    // on its third row once open.
    EXPECT_LT(std::abs(record.checkboxAt.x - 1064), 32);
    EXPECT_LT(std::abs(record.checkboxAt.y - 752), 32);
    EXPECT_LT(std::abs(record.knobAt.x - 1447), ComponentSlider::GRAB_DISTANCE);
    EXPECT_LT(std::abs(record.knobAt.y - 656), 40);
    EXPECT_LT(record.dropdownAt.x, 1600);
    EXPECT_GT(record.dropdownAt.y + 128, 830);
    EXPECT_LT(record.dropdownAt.y, 830);
    EXPECT_EQ(static_cast<int>(std::floor((record.dropdownAt.y - 600) / 80)), 2);
    // The tap flipped the checkbox, the drag moved the knob right with the finger (less the click
    // tolerance it took to become a drag), and both stayed so through the rebuild in German.
    EXPECT_FALSE(record.checkedAfterTap);
    EXPECT_FALSE(record.checkedAtEnd);
    EXPECT_GT(record.levelAfterDrag, 0.25f + 100 / 496.0f);
    EXPECT_LE(record.levelAfterDrag, 0.25f + 200 / 496.0f);
    EXPECT_FLOAT_EQ(record.levelAtEnd, record.levelAfterDrag);
    EXPECT_GT(record.knobAtEnd, record.knobAt.x + 100);
    // German was chosen, stored, and both panels built their widgets again.
    EXPECT_EQ(record.languageAtEnd, LocalizationManager::GERMAN);
    EXPECT_EQ(record.rebuilds, 2);
    std::ifstream prefs(dir / "data" / "preferences.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("\"language_selected\": 0"), std::string::npos) << stored;

    // Every text on screen was English before and is German after, numbers grouped the German way.
    const std::vector<std::string> english = ExpectedTexts("English", {"1,234,567", "500 +", "500", "20"});
    const std::vector<std::string> german = ExpectedTexts("German", {"1.234.567", "500 +", "500", "20"});
    const auto in = [](const std::vector<std::string>& set, const std::string& t) {
        return std::find(set.begin(), set.end(), t) != set.end();
    };
    ASSERT_GE(record.before.size(), 17u);
    EXPECT_EQ(record.after.size(), record.before.size());
    for (const std::string& t : record.before) EXPECT_TRUE(in(english, t)) << "before: " << t;
    for (const std::string& t : record.after) EXPECT_TRUE(in(german, t)) << "after: " << t;
    for (const char* t :
         {"Mehr", "Material kaufen", "Kristalle", "1.234.567", "Kaufen", "Abbrechen", "Neu starten",
          "Benachrichtigungen", "Stufe", "Sprache", "Deutsch", "Kostenlos erweitern"})
        EXPECT_TRUE(in(record.after, t)) << t;

    // What the player saw: the checkbox's box turned from checked (green) to empty (light grey), the
    // knob (white) moved right along the bar, the open list's rows covered the grid, and the German
    // screen is drawn.
    const engine::Image widgets = Load("widgets"), changed = Load("changed"), open = Load("open"),
                        germanShot = Load("german");
    ASSERT_EQ(widgets.width, 1920);
    const Rgb checkedBox{80, 190, 90}, emptyBox{210, 210, 210}, knob{240, 240, 235}, row{40, 80, 160};
    EXPECT_TRUE(Near(PixelAt(widgets, 1050, 740), checkedBox));
    EXPECT_TRUE(Near(PixelAt(changed, 1050, 740), emptyBox));
    EXPECT_TRUE(Near(PixelAt(widgets, 1447, 640), knob));
    EXPECT_FALSE(Near(PixelAt(changed, 1447, 640), knob));
    EXPECT_TRUE(Near(PixelAt(changed, static_cast<int>(record.knobAtEnd), 640), knob));
    EXPECT_FALSE(Near(PixelAt(changed, 1500, 505), row));
    EXPECT_TRUE(Near(PixelAt(open, 1500, 505), row));
    EXPECT_TRUE(Near(PixelAt(germanShot, 1050, 740), emptyBox));
    EXPECT_FALSE(Near(PixelAt(germanShot, 1500, 505), row));
}

}  // namespace
