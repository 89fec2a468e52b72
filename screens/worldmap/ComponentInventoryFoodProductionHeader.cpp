/*
 * Shows the head of a production line: title, remaining time with a cook icon, a speed-up button
 * and a finish-now button with its price in crystals. Create measures and builds the parts and
 * notes the displayed values in the visual fields; Update compares these with the production
 * manager and the player record and touches only what differs. The layout runs leftwards from the
 * right edge, so the width of the time text decides where the cook icon and the finish button
 * stand. Without a game manager, time and price count as 0 and a speed-up as possible.
 */
#include "screens/worldmap/ComponentInventoryFoodProductionHeader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "screens/worldmap/ItemInventoryFoodProduction.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/TiledBar.h"

namespace {

using EventType = GameEventManager::EventType;

// Height added to the title's, the raise of the cook icon, the extra gap left of the finish-now
// button, the inset of its icon and the buttons' extra content size.
constexpr float kTitlePadding = 24;
constexpr float kCookIconRaise = 4;
constexpr float kFinishGap = 20;
constexpr float kIconInset = 4;
constexpr float kButtonOverScale = 0.15f;
constexpr float kButtonDrop = 24;

const PlayerData* Player() {
    return GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
}
const FoodProductionManager* Production() {
    return GameManager::instance ? GameManager::instance->GetFoodProductionManager() : nullptr;
}

}  // namespace

// Every type other than PRODUCTION_1 counts as the second line.
int ComponentInventoryFoodProductionHeader::LineOf(WorldMapSelectable::SelectableType st) {
    return st == WorldMapSelectable::SelectableType::PRODUCTION_1 ? 0 : 1;
}

// The icon shows the step after the stored multiplier: 1 gives 2 and 2 gives 3. The lower bound
// catches a stored 0, which would give 1, and the upper bound keeps to MAX_SPEED_ICON.
int ComponentInventoryFoodProductionHeader::NextSpeedIcon(float storedMultiplier) {
    const int n = static_cast<int>(std::nearbyint(storedMultiplier)) + 1;
    return std::clamp(n, 2, MAX_SPEED_ICON);
}

// Common factor of the button and icon sizes, so that they grow with the title. It is 1.13 at the
// default header size and 0.565 at half of it. Needs fontSizeAntiScale, which Create sets.
float ComponentInventoryFoodProductionHeader::K() const { return fontSize * fontSizeAntiScale; }

// Left edge of the finish button at full size. From the right edge it leaves room for the speed-up
// button, the time text, the cook icon, three spacers, the extra gap and the button itself. With
// width 1000, text 200, buttons 140 and 164, an icon drawn 55 wide and spacers of 10 it is 1000 -
// 200 - 140 - 164 - 20 - 55 - 10 - 20 = 391.
float ComponentInventoryFoodProductionHeader::FinishButtonX() const {
    return width - productionTextWidth - adsButtonWidth - finishButtonWidth - 2 * iconSpacer -
           iconWidth * finishIconScale - iconSpacer - kFinishGap;
}

DefaultButton* ComponentInventoryFoodProductionHeader::Button(const engine::ObjectHandle& h) const {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<DefaultButton>() : nullptr;
}

TiledBar* ComponentInventoryFoodProductionHeader::Bar(const engine::ObjectHandle& h) const {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<TiledBar>() : nullptr;
}

void ComponentInventoryFoodProductionHeader::Create(MenuBaseComponent* p, const std::string& text, float fs,
                                                    float /*s*/, float ts, float w,
                                                    WorldMapSelectable::SelectableType st) {
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    fontSize = fs;
    touchScale = ts;
    width = w;
    selectableType = st;
    // Must come before the first K(), and the sizes below before any text or button is placed,
    // because the positions are computed from them.
    fontSizeAntiScale = 1.13f / GameManager::DEFAULT_HEADER_SIZE;
    const float k = K();
    finishIconScale = 0.55f * k;
    adsIconScale = 0.5f * k;
    // Only the 80 scales with the font, the 24 is fixed: k = 1 gives a height of 104 and k = 0.5
    // gives 64.
    buttonHeight = 80 * k + 24;
    finishButtonWidth = 164 * k;
    adsButtonWidth = 140 * k;
    const int line = LineOf(st);
    const FoodProductionManager* fm = Production();
    const PlayerData* pd = Player();
    // The cast drops the fraction just as the floor in Update does for times from 0 up, so the
    // first Update finds no difference that isn't there.
    visualProductionTime = fm ? static_cast<int>(fm->GetTotalProductionTime(line)) : 0;
    visualProductionBoosted = pd && pd->GetProductionBoostMultiplier() > 1;
    const float tz = (p ? p->ScreenTouchBaseZ() : 0) + 1;
    const float ts12 = GameManager::DEFAULT_TEXT_SIZE;

    MenuText::Style title;
    title.outline = MenuText::OUTLINE_BLACK;
    title.fontSize = fs;
    headerText =
        MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), text, title, {0, 0, -0.1f}, ts12);
    // The title is made at y = 0 to learn its height, then centred in the padded row. The time
    // text and the cook icon use the same middle line, so the height has to be known before them.
    height = MenuText::Measure(headerText, ts12).y + kTitlePadding;
    MenuText::Place(headerText, {0, height * 0.5f, -0.1f});

    MenuText::Style time;
    time.anchor = engine::TextAnchor::MIDDLE_RIGHT;
    time.alignment = engine::TextAlignment::RIGHT;
    time.face = visualProductionBoosted ? ItemInventoryFoodProduction::BOOSTED_COLOR : MenuText::FACE_WHITE;
    time.outline = MenuText::OUTLINE_BLACK;
    time.fontSize = 0.9f * fs;
    productionTimeText =
        MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(),
                       HUDManager::CountdownToLongString(static_cast<float>(visualProductionTime)), time,
                       {w - adsButtonWidth - iconSpacer, height * 0.5f, -0.1f}, ts12);
    // The text is anchored at its right end and grows to the left, so its width is what moves the
    // parts beside it. FinishButtonX reads this field too.
    productionTextWidth = MenuText::Measure(productionTimeText, ts12).x;
    if (engine::SceneObject* icon =
            MenuSprites::MakeSprite(COOK_ICON, &Object(), {}, {finishIconScale, finishIconScale, 1}))
        productionTimeIcon = icon->Handle();
    PlaceTimeIcon(productionTextWidth);

    // The speed-up button.
    const bool possible = !pd || pd->productionBoostTime < PlayerData::MAX_PRODUCTION_BOOST_TIME;
    // At the limit only the bar's picture changes to the inactive one; the button keeps its click
    // event.
    visualProductionBoostPossible = possible;
    if (engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON)) {
        button->SetParent(&Object());
        button->transform.localPosition = {w - adsButtonWidth, -kButtonDrop * k, -0.1f};
        adsButton = button->Handle();
        if (auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR)) {
            bar->Create({BAR, BAR_INACTIVE}, adsButtonWidth, buttonHeight, possible ? 0 : 1);
            bar->Object().SetParent(button);
            bar->Object().transform.localPosition = {0, 0, 0};
            adsButtonBackground = bar->Object().Handle();
            visualProductionSpeed = NextSpeedIcon(pd ? pd->productionBoostMultiplier : 1);
            if (engine::SceneObject* icon = MenuSprites::MakeSprite(
                    SPEED_ICON + std::to_string(visualProductionSpeed) + "x", &bar->Object(),
                    {adsButtonWidth * 0.5f + kIconInset, buttonHeight * 0.5f, -0.1f},
                    {adsIconScale, adsIconScale, 1}))
                adsButtonIcon = icon->Handle();
            if (auto* b = button->GetComponent<DefaultButton>()) {
                b->CreateDynamic(&bar->Object(), adsButtonWidth, buttonHeight, ts, tz);
                b->SetContentHolderExtraSizeMultiplier(kButtonOverScale);
                // The building's type travels with the event, so a receiver can tell which line is
                // meant.
                b->SetClickEvent(EventType::GAME_EVENT_START_WATCH_ADS_MENU, st);
            }
        }
    }

    // The finish-now button.
    visualCrystalCosts = fm ? fm->GetTotalProductionCrystalCosts(line) : 0;
    // A price below 1 starts the button at scale 0, that is, unseen. From then on Update grows or
    // shrinks it by the remaining time, not by the price.
    finishButtonScale = visualCrystalCosts < 1 ? 0.0f : 1.0f;
    if (engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON)) {
        button->SetParent(&Object());
        finishButton = button->Handle();
        if (auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR)) {
            bar->Create({BAR}, finishButtonWidth, buttonHeight, 0);
            bar->Object().SetParent(button);
            bar->Object().transform.localPosition = {0, 0, 0};
            finishButtonBackground = bar->Object().Handle();
            if (engine::SceneObject* icon = MenuSprites::MakeSprite(CRYSTAL_ICON, &bar->Object(), {},
                                                                    {finishIconScale, finishIconScale, 1}))
                finishButtonIcon = icon->Handle();
            MenuText::Style cost;
            cost.outline = MenuText::OUTLINE_BLACK;
            cost.fontSize = COST_FONT_SIZE;
            finishButtonText = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &bar->Object(),
                                              std::to_string(visualCrystalCosts), cost, {}, ts12);
            PlaceCostAndIcon();
            if (auto* b = button->GetComponent<DefaultButton>()) {
                b->CreateDynamic(&bar->Object(), finishButtonWidth, buttonHeight, ts, tz);
                b->SetContentHolderExtraSizeMultiplier(kButtonOverScale);
                b->SetClickEvent(EventType::GAME_EVENT_START_FINISH_FOOD_PRODUCTION_MENU, st);
            }
        }
        // Needs productionTextWidth and finishButtonScale, both set above.
        PlaceFinishButton();
    }
}

// The width is a parameter because Update passes the fresh measure, while productionTextWidth may
// lag behind it within the tolerance.
void ComponentInventoryFoodProductionHeader::PlaceTimeIcon(float textWidth) {
    if (engine::SceneObject* icon = productionTimeIcon.Get())
        icon->transform.localPosition = {
            width - textWidth - iconWidth * finishIconScale * 0.5f - 2 * iconSpacer - adsButtonWidth,
            height * 0.5f + kCookIconRaise, -0.1f};
}

// Centres icon and price as a pair, 4 left of the button's middle. For a button 164 wide, a price
// 60 wide and an icon drawn 40 wide, the icon is at 82 - 30 - 4 = 48 and the text at 68, half an
// icon further right. Call it whenever the price text changes, since its width shifts both.
void ComponentInventoryFoodProductionHeader::PlaceCostAndIcon() {
    const float h = MenuText::Measure(finishButtonText, GameManager::DEFAULT_TEXT_SIZE).x * 0.5f;
    MenuText::Place(finishButtonText,
                    {finishButtonWidth * 0.5f - h + iconWidth * finishIconScale * 0.5f - kIconInset,
                     buttonHeight * 0.5f, -0.1f});
    if (engine::SceneObject* icon = finishButtonIcon.Get())
        icon->transform.localPosition = {finishButtonWidth * 0.5f - h - kIconInset, buttonHeight * 0.5f,
                                         -0.1f};
}

// Moves the button by half of the size it has lost, so it shrinks towards its centre and not into
// a corner. At scale 0.5 a button 164 wide moves 41 right and is drawn 82 wide, which leaves its
// middle at 82 as at full size.
void ComponentInventoryFoodProductionHeader::PlaceFinishButton() {
    engine::SceneObject* button = finishButton.Get();
    if (!button) return;
    const float s = finishButtonScale;
    button->transform.localScale = {s, s, 1};
    button->transform.localPosition = {FinishButtonX() + finishButtonWidth * (1 - s) * 0.5f,
                                       -kButtonDrop * K() + (1 - s) * buttonHeight * 0.5f, -0.1f};
}

void ComponentInventoryFoodProductionHeader::Update(float dt) {
    const FoodProductionManager* fm = Production();
    const PlayerData* pd = Player();
    const int line = LineOf(selectableType);
    const float ts12 = GameManager::DEFAULT_TEXT_SIZE;

    const int t = fm ? static_cast<int>(std::floor(fm->GetTotalProductionTime(line))) : 0;
    // Text and price are refreshed only when the whole second changes, which spares making and
    // measuring the text at every call. A price that changes within a second is picked up with the
    // next one.
    if (t != visualProductionTime) {
        visualProductionTime = t;
        const int c = fm ? fm->GetTotalProductionCrystalCosts(line) : 0;
        if (c != visualCrystalCosts) {
            visualCrystalCosts = c;
            MenuText::SetText(finishButtonText, std::to_string(c));
            PlaceCostAndIcon();
        }
        MenuText::SetText(productionTimeText, HUDManager::CountdownToLongString(static_cast<float>(t)));
        const float m = MenuText::Measure(productionTimeText, ts12).x;
        PlaceTimeIcon(m);
        // The width can change slightly from one second to the next. The cook icon follows each
        // refresh, but the finish button stays until the difference exceeds the tolerance, so it
        // doesn't jitter under the finger. The comparison is with the width last used for placing,
        // so small drifts add up and are not lost.
        if (std::fabs(productionTextWidth - m) > TEXT_WIDTH_TOLERANCE) {
            productionTextWidth = m;
            PlaceFinishButton();
        }
    }

    // Tested apart from the time, so the colour also changes when the displayed second does not.
    const bool boosted = pd && pd->GetProductionBoostMultiplier() > 1;
    if (boosted != visualProductionBoosted) {
        visualProductionBoosted = boosted;
        MenuText::SetColors(productionTimeText,
                            boosted ? ItemInventoryFoodProduction::BOOSTED_COLOR : MenuText::FACE_WHITE,
                            MenuText::OUTLINE_BLACK);
    }

    const int n = NextSpeedIcon(pd ? pd->productionBoostMultiplier : 1);
    // Only the sprite is exchanged; position and scale stay as Create set them.
    if (n != visualProductionSpeed) {
        visualProductionSpeed = n;
        if (engine::SceneObject* icon = adsButtonIcon.Get())
            if (auto* r = icon->GetComponent<engine::SpriteRenderer>())
                r->sprite = MenuSprites::Load(SPEED_ICON + std::to_string(n) + "x");
    }
    const bool possible = !pd || pd->productionBoostTime < PlayerData::MAX_PRODUCTION_BOOST_TIME;
    if (possible != visualProductionBoostPossible) {
        visualProductionBoostPossible = possible;
        if (TiledBar* bar = Bar(adsButtonBackground)) bar->SetVariation(possible ? 0 : 1);
    }

    // The scale moves by FINISH_BUTTON_SCALE_SPEED * dt towards 1 while time is left and towards 0
    // when none is. The clamps end exactly on 1 or 0, so the conditions then fail, the value stays
    // equal to before and the button is no longer placed anew.
    const float before = finishButtonScale;
    if (visualProductionTime > 0 && finishButtonScale < 1)
        finishButtonScale = std::min(finishButtonScale + FINISH_BUTTON_SCALE_SPEED * dt, 1.0f);
    else if (visualProductionTime <= 0 && finishButtonScale > 0)
        finishButtonScale = std::max(finishButtonScale - FINISH_BUTTON_SCALE_SPEED * dt, 0.0f);
    if (finishButtonScale != before) PlaceFinishButton();
}

// Reaches the two buttons only. Button gives null for an empty handle, so a header built in part
// is handled too, as in Show and Hide.
void ComponentInventoryFoodProductionHeader::Dispose() {
    if (DefaultButton* b = Button(adsButton)) b->Dispose();
    if (DefaultButton* b = Button(finishButton)) b->Dispose();
}

void ComponentInventoryFoodProductionHeader::Show() {
    if (DefaultButton* b = Button(adsButton)) b->Show();
    if (DefaultButton* b = Button(finishButton)) b->Show();
}

void ComponentInventoryFoodProductionHeader::Hide() {
    if (DefaultButton* b = Button(adsButton)) b->Hide();
    if (DefaultButton* b = Button(finishButton)) b->Hide();
}
