/*
 * Builds and runs the card of one recipe: an upper part with dish, level, ingredients and upgrade
 * price, and a button below that sells an uncollected recipe or starts cooking a collected one.
 * Create lays everything out once and keeps the recipe's ID, through which later calls find the
 * live record. Update compares the record's level with the one shown and calls OnLevelUpdate on a
 * change, which rewrites the texts and ends in UpdateElements. UpdateElements rechecks the
 * warehouse for colours and the button's look. Badges and the tutorial pointer are handled in
 * Update, frame by frame.
 */
#include "screens/worldmap/ItemInventoryRecipe.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SpriteResourceManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/FoodProductionManager.h"
#include "state/LootStorage.h"
#include "state/PlayerData.h"
#include "state/RecipeData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/ShinyFX.h"
#include "ui/TiledBar.h"

namespace {

using EventType = GameEventManager::EventType;
using Quest = TutorialData::TutorialQuest;

constexpr float kTextScale = 12.25f;
constexpr float kFontSize = 34;
constexpr float kStartFontSize = 35;
constexpr float kDishScale = 0.675f;
constexpr float kBadgeScale = 0.5f;
constexpr float kIngredientIconScale = 0.475f;
constexpr float kIngredientIconX = 196;
constexpr float kIngredientTextX = 240;
constexpr float kIngredientStep = 45;
constexpr float kMoneyIconScale = 0.6f;
constexpr float kStartButtonX = 3;
constexpr float kButtonOverScale = 0.15f;
// The new badge's grow-in and pulse.
constexpr float kNewBadgeGrow = 0.2f;
constexpr float kNewBadgePulse = 0.075f;
constexpr float kShineSize = 5.5f;
constexpr float kShineScaleSpeed = 0.5f;

const std::string kBar = "HUD/default_blue_bar_128x88";
const std::string kBarInactive = "HUD/default_blue_bar_inactive_128x88";

// NONE and NORMAL share the default frame, and so does any value without a case of its own.
std::string FrameFor(RecipeData::Rarity r) {
    switch (r) {
        case RecipeData::Rarity::LEGENDARY:
            return "GFX/HUD/recipe_legendary_320x224";
        case RecipeData::Rarity::EXPERT:
            return "GFX/HUD/recipe_rare_320x224";
        case RecipeData::Rarity::NONE:
        case RecipeData::Rarity::NORMAL:
            break;
    }
    return "GFX/HUD/recipe_default_320x224";
}

GameManager* GM() { return GameManager::instance; }
const WarehouseManager* Warehouse() { return GM() ? GM()->GetWarehouseManager() : nullptr; }
TutorialManager* Tutorials() { return GM() ? GM()->GetTutorialManager() : nullptr; }
// A missing game or tutorial manager reads as no quest, so callers need no null check of their
// own.
Quest CurrentQuest() {
    const TutorialManager* tm = Tutorials();
    return tm ? tm->currentTutorialQuest : Quest::TUTORIAL_QUEST_NONE;
}

MenuText::Style Centered(float fs) {
    MenuText::Style st;
    st.anchor = engine::TextAnchor::MIDDLE_CENTER;
    st.alignment = engine::TextAlignment::CENTER;
    st.outline = MenuText::OUTLINE_BLACK;
    st.fontSize = fs;
    return st;
}

// Unlike Centered, this keeps the anchor and alignment that a new Style starts with.
MenuText::Style Left(float fs) {
    MenuText::Style st;
    st.outline = MenuText::OUTLINE_BLACK;
    st.fontSize = fs;
    return st;
}

void SetScale(const engine::ObjectHandle& h, float s) {
    if (engine::SceneObject* o = h.Get()) o->transform.localScale = {s, s, 1};
}

}  // namespace

// Looks the record up by ID on each call instead of storing a pointer. The result is null without
// a game or recipe manager, and callers that read the record return early on that.
RecipeData* ItemInventoryRecipe::Recipe() const {
    RecipeManager* rm = GM() ? GM()->GetRecipeManager() : nullptr;
    return rm ? rm->GetRecipeByID(recipeID) : nullptr;
}

TiledBar* ItemInventoryRecipe::StartBar() const {
    engine::SceneObject* o = startButtonBackground.Get();
    return o ? o->GetComponent<TiledBar>() : nullptr;
}

void ItemInventoryRecipe::Create(const RecipeData& rd, float w, float h, float tz, float ts) {
    BaseItem::Create(w, h, tz);
    recipeID = rd.uniqueID;
    visualLevel = rd.level;
    // Fixed at creation: it decides the button's icon, text and events, which are not rebuilt
    // later. A card has to be created again to switch from selling to cooking.
    forSale = !rd.collected;
    touchScale = ts;
    // The upper button is scaled by this factor, so everything inside its frame is placed in
    // reference units of CARD_WIDTH by CARD_HEIGHT, whatever the real card size.
    const float s = w / CARD_WIDTH;
    buttonScaleX = buttonScaleY = s;
    recipeBackgroundWidth = w;
    recipeBackgroundHeight = w * CARD_HEIGHT / CARD_WIDTH;
    // The button gets the height the upper card leaves, plus 4 units. With a card 280 high and an
    // upper part of 200 it is 84 high, and the upper part is then placed above that.
    buttonHeight = h - recipeBackgroundHeight + 4;
    const WarehouseManager* wm = Warehouse();
    // The events carry the table's own record, which the receivers look up again before use.
    RecipeData* record = Recipe();

    // The upper card.
    engine::SceneObject* frame = nullptr;
    if (engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::PURCHASE_DEFAULT_BUTTON)) {
        button->SetParent(&Object());
        button->transform.localPosition = {0, buttonHeight + buttonSpacer, -0.1f};
        button->transform.localScale = {s, s, 1};
        recipeButton = button->Handle();
        if ((frame = MenuSprites::MakeSprite(FrameFor(rd.rarity), button, {0, 0, 0}, {1, 1, 1})))
            recipeBackgroundBox = frame->Handle();
    }
    // All the upper contents are children of the frame, so without it none are made. The handles
    // stay unset and the ingredient lists empty, which the later methods tolerate.
    if (frame) {
        if (engine::SceneObject* dish = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
            dish->SetParent(frame);
            dish->transform.localPosition = {buttonOffsetX * offsetScaleX + 66,
                                             CARD_HEIGHT - 56 - buttonOffsetY * offsetScaleY, -0.1f};
            dish->transform.localScale = {kDishScale, kDishScale, 1};
            if (auto* r = dish->GetComponent<engine::SpriteRenderer>())
                if (const SpriteResourceManager* srm = GM() ? GM()->GetSRM() : nullptr)
                    r->sprite = srm->GetDish(rd.imageGfx);
            recipeFoodIcon = dish->Handle();
        }
        if (rd.isNew) {
            if (engine::SceneObject* badge = MenuSprites::MakeSprite(
                    "GFX/HUD/new", frame, {CARD_WIDTH * 0.8f, CARD_HEIGHT - 22, -0.1f},
                    {kBadgeScale, kBadgeScale, 1}))
                newBadge = badge->Handle();
            // Set even if the sprite could not be made; Update checks the handle before it touches
            // the badge.
            hasNewBadge = true;
        }
        if (engine::SceneObject* plate =
                MenuSprites::MakeSprite("GFX/HUD/recipe_level_96x56", frame, {160, 202, -0.1f}, {1, 1, 1})) {
            levelIcon = plate->Handle();
            // Levels count from 0 in the data and from 1 on screen, so level 0 reads as 1.
            levelText = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, plate,
                                       HUDManager::GetNumberText(rd.level + 1), Centered(kFontSize),
                                       {2, 0, -0.1f}, kTextScale);
        }
        // Each ingredient takes one row 45 units below the last, so the third row (index 2) sits
        // 90 units under the first.
        for (size_t i = 0; i < rd.ingredientList.size(); ++i) {
            const float y =
                CARD_HEIGHT - 42 - buttonOffsetY * offsetScaleY - kIngredientStep * static_cast<float>(i);
            engine::SceneObject* icon = MenuSprites::MakeSprite(
                "GFX/" + LootStorage::GetGFXFile(rd.ingredientList[i].lootType), frame,
                {kIngredientIconX, y, -0.2f}, {kIngredientIconScale, kIngredientIconScale, 1});
            // An empty handle is stored when the icon fails, so that index i means the same
            // ingredient in both lists and in the recipe's ingredientList.
            recipeIngredientIcon.push_back(icon ? icon->Handle() : engine::ObjectHandle());
            recipeIngredientText.push_back(MenuText::Make(
                PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, frame,
                HUDManager::GetNumberText(rd.GetLevelBasedIngredientAmount(static_cast<int>(i))),
                Left(kFontSize), {kIngredientTextX, y, -0.3f}, kTextScale));
        }
        MenuText::Style price = Centered(kFontSize);
        price.anchor = engine::TextAnchor::LOWER_CENTER;
        recipePriceText =
            MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, frame,
                           HUDManager::GetNumberText(rd.GetLevelBasedPrice()), price, {}, kTextScale);
        if (engine::SceneObject* money = MenuSprites::MakeSprite("GFX/HUD/icon_money_96", frame, {},
                                                                 {kMoneyIconScale, kMoneyIconScale, 1}))
            recipePriceIcon = money->Handle();
        // Both the price text and the money icon are created without a position and get it here,
        // so this call has to follow them.
        PlacePrice();
        if (auto* b = recipeButton.Get() ? recipeButton.Get()->GetComponent<DefaultButton>() : nullptr) {
            b->CreateDynamic(frame, recipeBackgroundWidth, recipeBackgroundHeight, ts, tz);
            b->SetContentHolderExtraSizeMultiplier(overScale);
            // The upper card opens the upgrade view for recipes on sale as well as for collected
            // ones.
            b->SetClickEvent(EventType::GAME_EVENT_SHOW_UPGRADE_RECIPE, record);
        }
    }

    // The start button.
    if (engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::PURCHASE_DEFAULT_BUTTON)) {
        button->SetParent(&Object());
        button->transform.localPosition = {kStartButtonX, 0, -0.1f};
        startButton = button->Handle();
        if (auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR)) {
            const bool cookable = wm && wm->CheckWarehouseForRecipe(rd);
            // Variation 1 is the inactive bar. It is used only for a collected recipe that can't
            // be cooked from the warehouse, which includes having no warehouse manager; a recipe
            // on sale starts with variation 0.
            bar->Create({kBar, kBarInactive}, w, buttonHeight, !forSale && !cookable ? 1 : 0);
            bar->Object().SetParent(button);
            bar->Object().transform.localPosition = {0, 0, 0};
            startButtonBackground = bar->Object().Handle();
            // This factor sets the icon's scale and also enters the text offset below, so the gap
            // follows the icon's size.
            const float f = forSale ? 0.7f : 0.625f;
            engine::SceneObject* icon =
                MenuSprites::MakeSprite(forSale ? "GFX/HUD/icon_crystal_96" : "GFX/HUD/icon_cook_96",
                                        &bar->Object(), {}, {f * s, f * s, 1});
            if (icon) startButtonIcon = icon->Handle();
            const std::string text =
                forSale ? HUDManager::GetNumberText(rd.GetPurchasePrice())
                        : HUDManager::CountdownToString(static_cast<float>(rd.GetLevelBasedDuration()));
            startButtonText = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &bar->Object(), text,
                                             Left(kStartFontSize), {}, kTextScale * s);
            // The text has to exist before it can be measured, so icon and text are placed
            // afterwards. With w = 300, s = 1, a text 100 wide and the cooking icon (f = 0.625),
            // b0 is 100, the text goes to 100 + 30 = 130 and the icon to 92.
            const float t = MenuText::Measure(startButtonText, kTextScale * s).x;
            const float b0 = w * 0.5f - t * 0.5f;
            MenuText::Place(startButtonText, {b0 + f * 96 * s * 0.5f, buttonHeight * 0.5f, -0.1f});
            if (icon)
                icon->transform.localPosition = {b0 - 8 * s, buttonHeight * 0.5f + (forSale ? 0.0f : 4.0f),
                                                 -0.1f};
            if (auto* b = button->GetComponent<PurchaseDefaultButton>()) {
                b->CreateDynamic(&bar->Object(), w, buttonHeight, ts, tz);
                b->SetContentHolderExtraSizeMultiplier(kButtonOverScale);
                if (forSale) {
                    b->SetClickEvent(EventType::GAME_EVENT_SHOW_UPGRADE_RECIPE, record);
                } else {
                    // On a collected recipe a click starts production and a long press shows the
                    // ingredients. A recipe on sale has no long press event.
                    b->SetClickEvent(EventType::GAME_EVENT_START_FOOD_PRODUCTION, record);
                    b->SetLongPressEvent(EventType::GAME_EVENT_SHOW_FOOD_PRODUCTION_INGREDIENTS, record);
                }
                b->AddSwitchableComponent(&bar->Object());
                if (engine::SceneObject* o = startButtonText.Get()) b->AddSwitchableComponent(o);
                if (icon) b->AddSwitchableComponent(icon);
            }
        }
    }
    // Runs last because it recolours the ingredient texts and sets the bar created above.
    UpdateElements();
}

// The price text stays centred at x = 190.8 and the icon moves left by half the text width, which
// keeps the gap between them constant. A price 60 wide puts the icon at 160 - 30 - 2 = 128. Call
// this after every change of the price text.
void ItemInventoryRecipe::PlacePrice() {
    const float q = MenuText::Measure(recipePriceText, kTextScale).x;
    MenuText::Place(recipePriceText, {160 + 2 + 28.8f, buttonOffsetY * offsetScaleY * 0.5f + 11, -0.4f});
    if (engine::SceneObject* money = recipePriceIcon.Get())
        money->transform.localPosition = {160 - q * 0.5f - 2, buttonOffsetY * offsetScaleY * 0.5f + 36.8f,
                                          -0.3f};
}

// Disposes both buttons through their DefaultButton component. A button that was never made, or is
// already gone, has an empty handle and is skipped.
void ItemInventoryRecipe::Dispose() {
    if (engine::SceneObject* o = startButton.Get())
        if (auto* b = o->GetComponent<DefaultButton>()) b->Dispose();
    if (engine::SceneObject* o = recipeButton.Get())
        if (auto* b = o->GetComponent<DefaultButton>()) b->Dispose();
}

// Brings the card in line with the warehouse. Update calls it only through OnLevelUpdate, so a
// change of stock alone does not reach the colours from there.
void ItemInventoryRecipe::UpdateElements() {
    const RecipeData* rd = Recipe();
    const WarehouseManager* wm = Warehouse();
    if (!rd) return;
    for (size_t i = 0; i < recipeIngredientText.size(); ++i) {
        // Without a warehouse manager every ingredient counts as missing.
        const bool enough = wm && wm->CheckWarehouseForIngredient(*rd, static_cast<int>(i));
        MenuText::SetColors(recipeIngredientText[i], enough ? MenuText::FACE_WHITE : MISSING_FACE,
                            enough ? MenuText::OUTLINE_BLACK : MISSING_OUTLINE);
    }
    // Cards for sale are left out because their bar does not depend on the stock.
    if (!forSale)
        if (TiledBar* bar = StartBar()) bar->SetVariation(wm && wm->CheckWarehouseForRecipe(*rd) ? 0 : 1);
    // Outside the upgrade quest the pointer is taken down and its conditions are tested again, so
    // it returns only if cooking is still possible and slot 0 is still free. The removal must come
    // first, since CheckForTutorialPointer does nothing while a pointer is marked as present.
    // During the upgrade quest the pointer stays until the level changes.
    if (hasTutorialPointer && CurrentQuest() != Quest::TUTORIAL_QUEST_UPGRADE_RECIPES) {
        RemovePointer();
        CheckForTutorialPointer();
    }
}

// Rewrites every text that depends on the level. Update stores the new level in visualLevel before
// calling, so one level change leads to one call, and one step of quest progress.
void ItemInventoryRecipe::OnLevelUpdate() {
    const RecipeData* rd = Recipe();
    if (!rd) return;
    for (size_t i = 0; i < recipeIngredientText.size(); ++i)
        MenuText::SetText(recipeIngredientText[i],
                          HUDManager::GetNumberText(rd->GetLevelBasedIngredientAmount(static_cast<int>(i))));
    MenuText::SetText(recipePriceText, HUDManager::GetNumberText(rd->GetLevelBasedPrice()));
    MenuText::SetText(levelText, HUDManager::GetNumberText(rd->level + 1));
    // The new price may be wider or narrower, so the icon needs a new place once the text is set.
    PlacePrice();
    // A card for sale shows its purchase price here instead of the cooking time, so its text is
    // left alone.
    if (!forSale)
        MenuText::SetText(startButtonText,
                          HUDManager::CountdownToString(static_cast<float>(rd->GetLevelBasedDuration())));
    // A level change during the upgrade quest counts as one step of progress. The pointer for this
    // quest is put up only while the progress is 0 or less.
    if (CurrentQuest() == Quest::TUTORIAL_QUEST_UPGRADE_RECIPES) {
        if (TutorialManager* tm = Tutorials()) tm->AddQuestProgress(1);
        RemovePointer();
    }
    UpdateElements();
}

// Asks the pointer to remove itself and forgets it at once, without waiting for it to go. Clearing
// the flag lets CheckForTutorialPointer make a new one straight away.
void ItemInventoryRecipe::RemovePointer() {
    if (engine::SceneObject* o = tutorialPointer.Get())
        if (auto* p = o->GetComponent<TutorialPointer>()) p->TriggerRemoveMe();
    tutorialPointer = {};
    hasTutorialPointer = false;
}

// Puts up at most one pointer, and only on the card of recipe 1. It runs each frame from Update,
// so the early return keeps the usual case cheap.
void ItemInventoryRecipe::CheckForTutorialPointer() {
    const RecipeData* rd = Recipe();
    if (!rd || rd->uniqueID != 1 || hasTutorialPointer) return;
    const Quest q = CurrentQuest();
    const WarehouseManager* wm = Warehouse();
    const FoodProductionManager* fm = GM() ? GM()->GetFoodProductionManager() : nullptr;
    engine::SceneObject* parent = nullptr;
    engine::Vec3 at;
    float scale = 1;
    TutorialPointer::PointerLocation where = TutorialPointer::PointerLocation::NONE;
    float range = 0;
    // The cooking hint needs the quest, enough ingredients and a free slot 0 together, so the
    // player is never pointed at a dish that can't be started.
    if (q == Quest::TUTORIAL_QUEST_PRODUCE_FOOD && wm && wm->CheckWarehouseForRecipe(*rd) && fm &&
        fm->IsProductionSlotAvailable(0)) {
        parent = startButton.Get();
        at = {width * 0.5f + buttonOffsetX, -68, -0.5f};
        where = TutorialPointer::PointerLocation::RECIPE_PRODUCE;
        range = 15;
    } else if (q == Quest::TUTORIAL_QUEST_UPGRADE_RECIPES && Tutorials() &&
               Tutorials()->tutorialQuestProgress <= 0) {
        // The upgrade hint hangs on the upper card, whose click opens the upgrade view, and is
        // drawn at 0.8 of the normal size.
        parent = recipeButton.Get();
        at = {width * 0.5f + buttonOffsetX, 16, -0.5f};
        scale = 0.8f;
        where = TutorialPointer::PointerLocation::RECIPE_INFO;
        range = 25;
    }
    // Covers both cases: no hint is due, or the button it would hang on does not exist.
    if (!parent) return;
    auto* pointer = PrefabFactory::CreateWith<TutorialPointer>(PrefabFactory::TUTORIAL_POINTER);
    if (!pointer) return;
    pointer->Create(90, where);
    pointer->pointingRange = range;
    pointer->Object().SetParent(parent);
    pointer->Object().transform.localPosition = at;
    pointer->Object().transform.localScale = {scale, scale, 1};
    tutorialPointer = pointer->Object().Handle();
    // Set only after the pointer was really made, so a failed creation is tried again in the next
    // Update.
    hasTutorialPointer = true;
}

// Holds back the upgrade badge of three recipes by the highest difficulty beaten. At 0 the recipes
// 1, 3 and 9 are withheld, at 1 the recipes 3 and 9, at 2 only recipe 9, and from 3 on none.
// Missing player data counts as 0.
bool ItemInventoryRecipe::UpgradeBadgeWithheld(const RecipeData& rd) const {
    const PlayerData* pd = GM() ? GM()->GetPlayerData() : nullptr;
    const int beaten = pd ? pd->highestDifficultyBeaten : 0;
    if (beaten >= 3) return false;
    return rd.uniqueID == 9 || (rd.uniqueID == 1 && beaten < 1) || (rd.uniqueID == 3 && beaten < 2);
}

// Does nothing while the recipe can't be found. The pointer is not const because the shine
// animation below clears a flag in the record itself.
void ItemInventoryRecipe::Update(float dt) {
    RecipeData* rd = Recipe();
    if (!rd) return;
    if (rd->level != visualLevel) {
        visualLevel = rd->level;
        OnLevelUpdate();
    }

    if (hasNewBadge) {
        if (rd->isNew) {
            animT += dt;
            // The badge starts enlarged and settles within a second: the base scale is 0.7 at 0
            // seconds, 0.6 at 0.5 and 0.5 from 1 on. The pulse adds up to 0.075, and the absolute
            // value of the sine keeps it from shrinking the badge below that base.
            const float grow = animT < 1 ? kBadgeScale + kNewBadgeGrow * (1 - animT) : kBadgeScale;
            SetScale(newBadge, grow + kNewBadgePulse * std::fabs(std::sin(animT)));
            // The shine plays once. The counter blocks a second one on this card, and clearing the
            // flag in the shared record keeps a card created later for the same recipe from
            // repeating it.
            if (shineFXCount <= 0 && rd->isNewSpecialAnimation)
                if (auto* shine = PrefabFactory::CreateWith<ShinyFX>(PrefabFactory::SHINY_FX)) {
                    shine->Create(kShineSize, 1);
                    shine->SetScaleSpeed(kShineScaleSpeed);
                    // As a child of the badge, the shine follows its pulse.
                    if (engine::SceneObject* badge = newBadge.Get()) shine->Object().SetParent(badge);
                    shine->Object().transform.localPosition = {0, 0, 0.1f};
                    shine->Object().transform.localScale = {1, 1, 1};
                    ++shineFXCount;
                    rd->isNewSpecialAnimation = false;
                }
        } else {
            // The badge is hidden, not destroyed. Dropping the flag ends this branch for good and
            // lets the upgrade badge appear in the same frame.
            if (engine::SceneObject* badge = newBadge.Get()) badge->SetActive(false);
            hasNewBadge = false;
        }
    }

    // The upgrade badge uses the same spot as the new badge, so it waits until that one is gone.
    // Dividing by the button scales turns the real card size back into reference units: 0.8 of
    // CARD_WIDTH, and CARD_HEIGHT - 22.
    if (rd->collected && !hasNewBadge && !UpgradeBadgeWithheld(*rd)) {
        // Levels count from 0, so MAX_LEVEL - 1 is the last one and has no upgrade to announce.
        if (rd->level < RecipeData::MAX_LEVEL - 1 && rd->CanAffordUpgrade()) {
            // The sprite is made once at zero scale and then kept. When the upgrade is no longer
            // affordable it shrinks to nothing, and the same sprite grows again later.
            if (!hasUpgradeBadge) {
                if (engine::SceneObject* frame = recipeBackgroundBox.Get())
                    if (engine::SceneObject* badge =
                            MenuSprites::MakeSprite("GFX/HUD/new_level2", frame,
                                                    {recipeBackgroundWidth * 0.8f / buttonScaleX,
                                                     recipeBackgroundHeight / buttonScaleY - 22, -0.1f},
                                                    {0, 0, 1}))
                        upgradeBadge = badge->Handle();
                hasUpgradeBadge = true;
            }
            // This factor runs between 0 and 1 and is multiplied by the badge scale of 0.5. A
            // change of direction carries on from the current value, so the badge does not jump.
            upgradeBatchStatus = std::min(upgradeBatchStatus + BADGE_SPEED * dt, 1.0f);
        } else if (hasUpgradeBadge) {
            upgradeBatchStatus = std::max(upgradeBatchStatus - BADGE_SPEED * dt, 0.0f);
        }
        if (engine::SceneObject* badge = upgradeBadge.Get())
            badge->transform.localScale = {kBadgeScale * upgradeBatchStatus, kBadgeScale * upgradeBatchStatus,
                                           1};
    }
    // Tested every frame because quest, stock and free slots can change without a level change on
    // this card.
    CheckForTutorialPointer();
}
