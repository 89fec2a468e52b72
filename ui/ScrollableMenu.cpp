/*
 * Builds a full-screen menu of side-by-side columns and scrolls each one on its own. Create lets
 * the base class lay out the columns, adds holders, divider, blocker and exit button, and calls
 * InitComponents before the tiles, because the number of tile rows depends on the content height
 * known by then. MoveContentPosition merely stores a speed; Update turns it into an offset, clamps
 * it, moves the column's holder and lets the speed decay. The parts are reached through handles
 * and looked up at each use, so one that was never made or is gone is skipped.
 */
#include "ui/ScrollableMenu.h"

#include <algorithm>
#include <cmath>

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/BlockingLayer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuColumnHolder.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapManager.h"

namespace {

const char* const kGradientSecond = "GFX/HUD/bg_gradient_orange3_64x256";
const char* const kGradient = "GFX/HUD/bg_gradient_orange4_64x256";
const char* const kDivider = "GFX/HUD/hud_64x1000_spacer3";
const char* const kTile = "GFX/HUD/tile_texture2_bg_alpha25_512";
const char* const kFiller = "GFX/HUD/white32x32_center";
const char* const kExitIcon = "GFX/HUD/button_x_orange_hud_88x104";
// The filler's colours: the second column's, and every other column's.
constexpr engine::Color kFillerSecond{0.969f, 0.59f, 0.356f, 1};
constexpr engine::Color kFillerOther{0.659f, 0.361f, 0.251f, 1};
// Sizes of the background sprites, pixels.
constexpr float kGradientWidth = 64, kGradientHeight = 256, kDividerHeight = 1000, kTileSize = 512,
                kFillerSize = 32;
// Depths of the background inside a column: the gradient and filler behind the tiles, the tiles
// behind the panels.
constexpr float kGradientZ = 1, kTileZ = 0.9f;

}  // namespace

// --- life cycle ---

void ScrollableMenu::Create(float tz, float s, float o, int mColumn) {
    // The base runs first: the code below reads menuColumns, offsetX, width, scale and totalWidth
    // straight after it.
    BaseMenu::Create(tz, s, o, mColumn);
    const int mc = menuColumns;
    scrollSpeed.assign(mc, 0);
    totalMoveX.assign(mc, 0);
    totalMoveY.assign(mc, 0);
    const int screenW = engine::Screen::Width(), screenH = engine::Screen::Height();
    const float H = static_cast<float>(screenH);

    engine::SceneObject* content = MenuSprites::MakeEmpty(&Object(), {0, 0, 0});
    contentHolder = content ? content->Handle() : engine::ObjectHandle();
    for (int i = 0; i < mc; ++i) {
        contentPosition[i] = {offsetX[i], 0, WorldMapManager::MENU_Z};
        engine::SceneObject* holder = PrefabFactory::Create(PrefabFactory::MENU_COLUMN_HOLDER);
        // A column whose holder could not be made keeps its slot without an object; the code that
        // uses menuHolder tests for that.
        if (!holder) continue;
        holder->SetParent(content);
        holder->transform.localPosition = contentPosition[i];
        holder->transform.localScale = {1, 1, 1};
        menuHolder[i] = holder->Handle();
        if (MenuColumnHolder* column = holder->GetComponent<MenuColumnHolder>())
            column->Init(this, i, offsetX[i], width[i]);
        // The gradient covers the column and the half gap on its left over one screen height.
        const float x0 = i == 0 ? 0 : -COLUMN_SPACE_X * scale;
        // A sprite's scale is the wanted size divided by its pixel size: a totalWidth of 1920 with
        // 2 columns gives an x scale of 1920 / 2 / 64 = 15.
        MenuSprites::MakeSprite(
            i == 1 ? kGradientSecond : kGradient, holder, {x0, 0, kGradientZ},
            {totalWidth / static_cast<float>(mc) / kGradientWidth, H / kGradientHeight, 1});
    }
    // One factor for both axes keeps the divider's proportions. With H 1080 and an upper HUD of
    // 120 it is 960 / 1000 = 0.96, and the divider's y is 60 - 540 = -480, the middle of the 960
    // pixels below the HUD.
    const float dividerScale = (H - upperHudHeight) / kDividerHeight;
    if (engine::SceneObject* divider = MenuSprites::MakeSprite(
            kDivider, content,
            {static_cast<float>(screenW / 2), upperHudHeight * 0.5f - static_cast<float>(screenH / 2),
             WorldMapManager::MENU_Z},
            {dividerScale, dividerScale, 1}))
        devider = divider->Handle();

    // The columns' rectangles leave a strip of the gap between them free; this blocker behind them
    // keeps a tap there from reaching the world map under the menu.
    if (engine::SceneObject* blocker = PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)) {
        blocker->SetParent(&Object());
        backgroundBlockingLayer = blocker->Handle();
        if (BlockingLayer* layer = blocker->GetComponent<BlockingLayer>())
            layer->Create(0, 0, static_cast<float>(screenW), H, touchBaseZ + BLOCKER_OFFSET);
    }

    if (!dontShowExit) MakeExitButton();
    InitComponents();
    MakeBackgroundTiles();
}

void ScrollableMenu::MakeExitButton() {
    engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    if (!button) return;
    // A child of the common content object and not of a column holder, so the button stays in
    // place while the columns scroll. Its positive y lifts it above local y 0 into the HUD band.
    button->SetParent(contentHolder.Get());
    button->transform.localPosition = {totalWidth + 2 * notchSpacer - 176 * scale, 36 * scale, -0.1f};
    button->transform.localScale = {1.4f * scale, 1.4f * scale, 1};
    exitButton = button->Handle();
    engine::SceneObject* icon = MenuSprites::MakeSprite(kExitIcon, button, {0, 0, -0.1f}, {1, 1, 1});
    exitIcon = icon ? icon->Handle() : engine::ObjectHandle();
    if (DefaultButton* exit = button->GetComponent<DefaultButton>()) {
        exit->CreateDynamic(icon, 88, 104, scale, touchBaseZ + EXIT_BUTTON_OFFSET, 2.0f, true);
        exit->SetClickEvent(GameEventManager::EventType::GAME_EVENT_CLOSE_SCROLLABLE_MENU_START, -1.0f);
        exit->AddSwitchableComponent(icon);
    }

    const GameManager* gm = GameManager::instance;
    const TutorialManager* tutorials = gm ? gm->GetTutorialManager() : nullptr;
    // Tested just while the button is being made, so a quest that begins with the menu already
    // open adds no hand here. The icon is needed because the hand becomes its child.
    if (!icon || !tutorials ||
        tutorials->currentTutorialQuest != TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD)
        return;
    if (engine::SceneObject* hand = PrefabFactory::Create(PrefabFactory::TUTORIAL_POINTER)) {
        if (TutorialPointer* pointer = hand->GetComponent<TutorialPointer>()) {
            pointer->Create(90, TutorialPointer::PointerLocation::RECIPE_PRODUCED_EXIT_BUILDING);
            pointer->pointingRange = 15;
        }
        hand->SetParent(icon);
        hand->transform.localPosition = {12, -96, -0.5f};
        hand->transform.localScale = {0.8f, 0.8f, 1};
        tutorialPointer = hand->Handle();
    }
}

void ScrollableMenu::MakeBackgroundTiles() {
    const float W = static_cast<float>(engine::Screen::Width()),
                H = static_cast<float>(engine::Screen::Height());
    // Two tiles span one column's share of the width. With W 1920, no notch and 2 columns, slot is
    // 960, t is 960 / 1024 = 0.9375 and the tile edge e is 480 pixels.
    const float slot = (W - 2 * notchSpacer) / static_cast<float>(menuColumns);
    const float t = slot / (2 * kTileSize);
    const float e = kTileSize * t;
    for (int i = 0; i < menuColumns; ++i) {
        engine::SceneObject* holder = menuHolder[i].Get();
        if (!holder) continue;
        const float x0 = i == 0 ? 0 : -COLUMN_SPACE_X * scale;
        // Built once from the content height now; later growth of the panels does not rebuild it.
        const float f = contentHeight[i] + kTileSize / 2 * scale;
        // Rounded up so that the last row covers the remainder: f 1300 and e 480 give 2.71, so 3
        // rows. The half tile added to f yields a row even for an empty column.
        const int rows = static_cast<int>(std::ceil(f / e));
        // Positions are tile centres, hence the half tile in both directions: with t 0.9375 the
        // first tile sits at x0 + 240, -240.
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < 2; ++k)
                MenuSprites::MakeSprite(kTile, holder,
                                        {x0 + static_cast<float>(k) * e + kTileSize / 2 * t,
                                         -static_cast<float>(r) * e - kTileSize / 2 * t, kTileZ},
                                        {t, t, 1});
        // The gradient reaches one screen height down, and the filler continues from there. With f
        // 1300 and H 1080 the remaining 220 pixels get a sprite centred at -1080 - 110 = -1190
        // with a y scale of 220 / 32 = 6.875.
        if (f > H)
            MenuSprites::MakeSprite(kFiller, holder, {slot / 2 + x0, -H - (f - H) / 2, kGradientZ},
                                    {(W - 2 * notchSpacer) / 2 / kFillerSize, (f - H) / kFillerSize, 1},
                                    i == 1 ? kFillerSecond : kFillerOther);
    }
}

void ScrollableMenu::Dispose() {
    BaseMenu::Dispose();
    for (int i = 0; i < menuColumns; ++i)
        if (MenuColumnHolder* column = ColumnHolder(i)) column->Dispose();
    if (DefaultButton* exit = ExitButton()) exit->Dispose();
    if (BlockingLayer* blocker = BackgroundBlocker()) blocker->Dispose();
}

void ScrollableMenu::Hide() {
    BaseMenu::Hide();
    for (int i = 0; i < menuColumns; ++i)
        if (MenuColumnHolder* column = ColumnHolder(i)) column->Hide();
    if (DefaultButton* exit = ExitButton()) exit->Hide();
    if (BlockingLayer* blocker = BackgroundBlocker()) blocker->Hide();
}

void ScrollableMenu::Show() {
    BaseMenu::Show();
    for (int i = 0; i < menuColumns; ++i)
        if (MenuColumnHolder* column = ColumnHolder(i)) column->Show();
    if (DefaultButton* exit = ExitButton()) exit->Show();
    if (BlockingLayer* blocker = BackgroundBlocker()) blocker->Show();
}

// --- scrolling ---

void ScrollableMenu::Update(float dt) {
    // Limited before the base call, so the base class and the damping below work with the same
    // step.
    dt = MenuFrameTime(dt);
    BaseMenu::Update(dt);
    // (1 - dt)^3 with dt limited, so a long frame never turns the glide round.
    const float damping = std::pow(std::max(0.0f, 1 - dt), 3.0f);
    // Bounded by scrollSpeed as well, which is empty until Create has sized it.
    for (int j = 0; j < menuColumns && j < static_cast<int>(scrollSpeed.size()); ++j) {
        contentY[j] += scrollSpeed[j];
        // The lower limit must come last. Content shorter than the visible area makes the maximum
        // negative, and the second step then holds the column at 0. In a longer column with a
        // maximum of 600, an offset of 590 plus a speed of 25 stops at 600.
        contentY[j] = std::min(contentY[j], MaxContentY(j));
        contentY[j] = std::max(contentY[j], 0.0f);
        // The drawn position alone loses its fraction. contentY keeps it, so a slow glide still
        // adds up: 10.4, 10.8 and 11.2 are drawn at 10, 10 and 11.
        contentPosition[j].y = std::trunc(contentY[j]);
        if (engine::SceneObject* holder = menuHolder[j].Get())
            holder->transform.localPosition = contentPosition[j];
        // At dt 0.02 the factor is 0.98 cubed, about 0.94, so a speed of 20 becomes about 18.8.
        // Such a decay creeps towards 0 without soon reaching it, hence the cut-off below.
        scrollSpeed[j] *= damping;
        if (std::fabs(scrollSpeed[j]) > 0 && std::fabs(scrollSpeed[j]) < MIN_SCROLL_SPEED) scrollSpeed[j] = 0;
    }
}

float ScrollableMenu::MaxContentY(int mc) const {
    const float visible = static_cast<float>(engine::Screen::Height()) - upperHudHeight - lowerHudHeight;
    // Content of 1500, a spacing of 20 and 900 visible pixels give 620. The result may be
    // negative; Update's clamp deals with that, and another caller must do the same.
    return contentHeight[mc] + SPACE_Y * scale - visible;
}

void ScrollableMenu::MoveContentPosition(float dy, int mc) {
    if (!IsValidColumn(mc) || mc >= static_cast<int>(scrollSpeed.size())) return;
    // Replaces the speed instead of adding to it, so of several calls between two updates the last
    // one counts.
    scrollSpeed[mc] = InputControlManager::invertYAxis ? -dy : dy;
}

void ScrollableMenu::ResetScrollPosition() {
    std::fill(contentY.begin(), contentY.end(), 0.0f);
    std::fill(scrollSpeed.begin(), scrollSpeed.end(), 0.0f);
}

// --- parts ---

DefaultButton* ScrollableMenu::ExitButton() const {
    engine::SceneObject* button = exitButton.Get();
    return button ? button->GetComponent<DefaultButton>() : nullptr;
}

MenuColumnHolder* ScrollableMenu::ColumnHolder(int mc) const {
    // An index out of range yields null just like a missing holder, so callers need a single test.
    engine::SceneObject* holder =
        mc >= 0 && mc < static_cast<int>(menuHolder.size()) ? menuHolder[mc].Get() : nullptr;
    return holder ? holder->GetComponent<MenuColumnHolder>() : nullptr;
}

BlockingLayer* ScrollableMenu::BackgroundBlocker() const {
    engine::SceneObject* blocker = backgroundBlockingLayer.Get();
    return blocker ? blocker->GetComponent<BlockingLayer>() : nullptr;
}
