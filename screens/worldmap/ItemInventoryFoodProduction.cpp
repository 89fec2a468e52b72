/*
 * Shows one dish of a production queue as a card with a dish sprite, a plate and a countdown.
 * Create copies the dish and builds the parts, with the dish sprite at zero scale and the plate
 * transparent, and Update brings them in. Each Update first refreshes the copy from the live
 * queues, then derives sprite scale, timer text, fades and boost colour from it. The cached
 * display values must match what is on screen, because the timer text and its colour are rewritten
 * only when those values change.
 */
#include "screens/worldmap/ItemInventoryFoodProduction.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SpriteResourceManager.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

namespace {

// Font size of the timer per unit of inner scale, and its distance from the card's top edge.
constexpr float kTimerFontSize = 22;
constexpr float kTimerTopInset = 16;

// Without a game or player data the multiplier is 1, which the card treats as no boost.
float BoostMultiplier() {
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    return pd ? pd->GetProductionBoostMultiplier() : 1.0f;
}

engine::Color TimerColor(bool boosted) {
    return boosted ? ItemInventoryFoodProduction::BOOSTED_COLOR : MenuText::FACE_WHITE;
}

}  // namespace

// Scans every queue for the serial. The pointer leads into the manager's own lists, so use it at
// once and don't keep it across changes to them.
const FoodProductionData* ItemInventoryFoodProduction::LiveDish() const {
    const FoodProductionManager* fm =
        GameManager::instance ? GameManager::instance->GetFoodProductionManager() : nullptr;
    if (!fm) return nullptr;
    for (const FoodProductionManager::FoodProductionListWrapper& line : fm->foodProductionListList)
        for (const FoodProductionData& d : line.foodProductionList)
            if (d.serial == foodProductionData.serial) return &d;
    return nullptr;
}

// Works on the card's copy, so it still gives a value after the dish has left the queues.
float ItemInventoryFoodProduction::RemainingSeconds() const {
    return foodProductionData.GetProductionTime(BoostMultiplier());
}

void ItemInventoryFoodProduction::Create(const FoodProductionData& fpd, float w, float h, float tz) {
    BaseItem::Create(w, h, tz);
    foodProductionData = fpd;
    itemScale = {0, 0, 1};
    innerScale = w / ITEM_SIZE;
    scaleSpeed = SCALE_SPEED_INITIAL;
    // Full dish scale follows the card width: 130 units give an inner scale of 1 and a dish scale
    // of 0.5, 260 units give 2 and 1.
    itemMaxScale = innerScale * 0.5f;
    visualProductionBoosted = BoostMultiplier() > 1;
    dishTransperency = 0;

    if (engine::SceneObject* dish = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
        dish->SetParent(&Object());
        dish->transform.localPosition = {w * 0.5f, h * 0.5f, -0.2f};
        dish->transform.localScale = {0, 0, 1};
        if (auto* r = dish->GetComponent<engine::SpriteRenderer>())
            if (const SpriteResourceManager* srm =
                    GameManager::instance ? GameManager::instance->GetSRM() : nullptr)
                r->sprite = srm->GetDish(fpd.recipeData.imageGfx);
        itemIcon = dish->Handle();
    }
    if (engine::SceneObject* plate = MenuSprites::MakeSprite(PLATE, &Object(), {0, 0, -0.1f},
                                                             {innerScale, innerScale, 1}, {1, 1, 1, 0})) {
        itemDishIcon = plate->Handle();
        dishRenderer = plate->GetRef<engine::SpriteRenderer>();
    }
    // The cast drops the fraction, so 59.9 seconds show as 59. Update truncates in the same way,
    // which keeps the two values comparable.
    visualTimer = static_cast<int>(RemainingSeconds());
    MenuText::Style st;
    st.anchor = engine::TextAnchor::MIDDLE_CENTER;
    st.alignment = engine::TextAlignment::CENTER;
    st.face = TimerColor(visualProductionBoosted);
    st.outline = MenuText::OUTLINE_BLACK;
    st.fontSize = innerScale * kTimerFontSize;
    timerScale = {DEFAULT_TEXT_SCALE, DEFAULT_TEXT_SCALE, 1};
    timerText = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(),
                               HUDManager::CountdownToString(static_cast<float>(visualTimer)), st,
                               {w * 0.5f, h - kTimerTopInset * innerScale, -0.2f}, DEFAULT_TEXT_SCALE);
    timerAnimation = 1;
}

void ItemInventoryFoodProduction::Update(float dt) {
    // When the serial is no longer found, the copy keeps its last state and the animations below
    // run on from there.
    if (const FoodProductionData* live = LiveDish()) foodProductionData = *live;

    // The clamps stop the scale exactly at its limits. At speed 5 a full scale of 0.5 is reached
    // in 0.1 seconds, and a sold dish shrinks from it just as fast.
    if (!foodProductionData.productionSold) {
        if (itemScale.x < itemMaxScale)
            itemScale.x = itemScale.y = std::min(itemScale.x + dt * scaleSpeed, itemMaxScale);
    } else {
        itemScale.x = itemScale.y = std::max(itemScale.x - dt * scaleSpeed, 0.0f);
    }
    if (engine::SceneObject* icon = itemIcon.Get()) icon->transform.localScale = itemScale;

    const int t = static_cast<int>(RemainingSeconds());
    // Comparing whole seconds avoids rebuilding the text on each frame.
    if (t != visualTimer) {
        visualTimer = t;
        MenuText::SetText(timerText, HUDManager::CountdownToString(static_cast<float>(t)));
    }

    // At a fade speed of 4 the timer takes a quarter of a second to vanish: a factor of 0.5 gives
    // a text scale of 6 out of 12. The step that reaches 0 still writes the scale, so the text
    // ends fully collapsed.
    if (foodProductionData.productionDone) {
        if (timerAnimation > 0) {
            timerAnimation = std::max(timerAnimation - FADE_SPEED * dt, 0.0f);
            if (engine::SceneObject* text = timerText.Get())
                text->transform.localScale = {timerAnimation * timerScale.x, timerAnimation * timerScale.y,
                                              1};
        }
        if (dishTransperency > 0) dishTransperency = std::max(dishTransperency - FADE_SPEED * dt, 0.0f);
    } else if (dishTransperency < 1) {
        dishTransperency = std::min(dishTransperency + FADE_SPEED * dt, 1.0f);
    }
    if (engine::SpriteRenderer* r = dishRenderer.Get()) r->color = {1, 1, 1, dishTransperency};

    const bool boosted = BoostMultiplier() > 1;
    if (boosted != visualProductionBoosted) {
        visualProductionBoosted = boosted;
        MenuText::SetColors(timerText, TimerColor(boosted), MenuText::OUTLINE_BLACK);
    }
}
