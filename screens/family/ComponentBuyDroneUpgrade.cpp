/*
 * Builds and runs one purchase card, either for a drone attribute or, when craftingData is set,
 * for a crafting item. Build makes the texts, pictures and buttons at the origin, measures them,
 * derives the card's height and then places everything; Create runs it once the members it reads
 * are set. After that the card changes in two ways: RefreshTexts rewrites it in place when the
 * level-up animation asks for it, and Recreate tears it down and builds it for another item. The
 * buttons are given events to send, and no purchase is booked here.
 */
#include "screens/family/ComponentBuyDroneUpgrade.h"

#include <algorithm>

#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBox.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using namespace familywidgets;
using EventType = GameEventManager::EventType;
using Attr = DroneUpgradeData::Attributes;

// Same order as costValue and the index given to Stock: alien tech, then normal, rare and
// legendary material. Reordering one of them means reordering all.
const char* const kCostIcons[4] = {"GFX/HUD/icon_alientech3_96", "GFX/HUD/icon_alientech_yellow_96",
                                   "GFX/HUD/icon_alientech_blue_96", "GFX/HUD/icon_alientech_purple_96"};

// Points into the player record, so it is fetched anew for each use instead of being stored. Null
// without a record, which the callers test.
DroneUpgradeData* Drone() {
    PlayerData* pd = Record();
    return pd ? &pd->droneUpgradeData : nullptr;
}

int Stars() {
    PlayerData* pd = Record();
    return pd ? pd->totalStarsCollected : 0;
}

// The mean damage of the heroes' selected weapons, which the bomb, turret and decoy texts read.
float AverageWeaponDamage() {
    PlayerData* pd = Record();
    WeaponManager* wm = GM() ? GM()->GetWeaponManager() : nullptr;
    if (!pd || !wm) return 0;
    // The ids start at 0, so a hero without upgrade data enters the mean with weapon id 0.
    std::array<int, 3> ids{};
    for (int i = 0; i < 3; ++i)
        if (HeroUpgradeData* h = pd->GetHeroUpgradeData(i)) ids[static_cast<size_t>(i)] = h->weaponSelectedID;
    return CraftingData::GetAverageWeaponDamage(*wm, ids);
}

// The average damage is worked out on each call, so the text follows the weapons selected at that
// moment.
std::string ValueAt(const CraftingData& cd, int level) {
    return cd.GetFullValueDescription(level, AverageWeaponDamage());
}

ToggleSpritePrefab* Toggle(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
}

engine::ObjectHandle MakeBox(engine::SceneObject* parent, float w, float h, engine::Vec3 p) {
    auto* box = PrefabFactory::CreateWith<TiledBox>(PrefabFactory::TILED_BOX);
    if (!box) return {};
    box->Create({"HUD/9patch_box_blue_192"}, w, h, 0);
    box->Object().SetParent(parent);
    box->Object().transform.localPosition = p;
    box->Object().transform.localScale = {1, 1, 1};
    return box->Object().Handle();
}

// A tutorial hand at a button of the card, turned by rot degrees (0 points right), at p in the
// button's units. The buttons sit on the card's bottom edge, and a tall card reaches down to the
// screen's edge, so the hands point at the buttons from beside them, where they stay in view.
engine::ObjectHandle MakePointer(engine::SceneObject* parent, TutorialPointer::PointerLocation pl, float rot,
                                 engine::Vec3 p) {
    auto* pointer = PrefabFactory::CreateWith<TutorialPointer>(PrefabFactory::TUTORIAL_POINTER);
    if (!pointer || !parent) return {};
    pointer->Create(rot, pl);
    pointer->pointingRange = 15;
    pointer->Object().SetParent(parent);
    pointer->Object().transform.localPosition = p;
    return pointer->Object().Handle();
}

}  // namespace

// Each amount gets a plus sign when a later one is above zero, so the visible entries read as a
// sum. Costs {5, 0, 3, 0} give "5 +", "0 +", "3" and "0"; LayOutCosts hides the zero entries,
// which leaves "5 + 3". For the last entry the searched range is empty, so it gets no sign.
std::array<std::string, 4> ComponentBuyDroneUpgrade::CostTexts(const std::array<int, 4>& costs) {
    std::array<std::string, 4> texts;
    for (size_t i = 0; i < 4; ++i) {
        texts[i] = HUDManager::GetNumberText(costs[i]);
        if (std::any_of(costs.begin() + static_cast<long>(i) + 1, costs.end(), [](int c) { return c > 0; }))
            texts[i] += " +";
    }
    return texts;
}

void ComponentBuyDroneUpgrade::Create(MenuBaseComponent* p, Attr a, CraftingData* cd, float fs, float w,
                                      float sp, float sc) {
    panel_ = p;
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    // Crafting data wins over the attribute. From here on a non-null craftingData marks a crafting
    // card, and dAtt counts only without it.
    dAtt = cd ? Attr::NONE : a;
    craftingData = cd;
    spacer = sp;
    scale = sc > 0 ? sc : 1;
    width = w;
    fontSize = fs;
    // One above the panel's own touch depth; the card's buttons are all made with this value.
    touchZ_ = (p ? p->ScreenTouchBaseZ() : 0) + 1;
    Build();
}

// A requirement of 0 or 1 star uses a fixed sentence; from 2 on the number is put into the text.
// Without crafting data the requirement counts as 0.
std::string ComponentBuyDroneUpgrade::LockedText() const {
    const int req = craftingData ? craftingData->GetStarRequirement() : 0;
    if (req < 2) return GameTexts::GetText("CRAFTING_LOCKED_FIRST_DESC");
    return GameTexts::Replace(GameTexts::GetText("CRAFTING_LOCKED_DESC"), "$NUMBER",
                              HUDManager::GetNumberText(req));
}

// visualAttributePoints is zero-based: a crafting item at level 3 holds 2 and reads level 3, and
// one at level 0 holds -1 and gets the available or locked text instead. Build and RefreshTexts
// therefore set it before they call this.
std::string ComponentBuyDroneUpgrade::CurrentLevelText() const {
    if (visualAttributePoints >= 0)
        return GameTexts::GetText("LEVEL") + " " + HUDManager::GetNumberText(visualAttributePoints + 1);
    return GameTexts::GetText(craftingData && craftingData->unlocked ? "CRAFTING_AVAILABLE"
                                                                     : "CRAFTING_LOCKED");
}

// The shown level is points + 1, so the next is points + 2: an item at level 3 holds 2 and reads 4
// here. Only crafting items are tested for a maximum.
std::string ComponentBuyDroneUpgrade::NextLevelText() const {
    if (craftingData && craftingData->level >= CraftingData::MAX_LEVEL)
        return GameTexts::GetText("CRAFTING_MAX");
    return GameTexts::GetText("LEVEL") + " " + HUDManager::GetNumberText(visualAttributePoints + 2);
}

// The order of the tests matters. The maximum comes first, since no further level exists to
// describe. An item at level 0 shows what level 1 would give even when stars are missing, because
// the box beside it already tells about the lock. From level 1 on, missing stars replace the next
// value with the locked text.
std::string ComponentBuyDroneUpgrade::NextValueText() const {
    if (!craftingData) return Drone() ? Drone()->GetValueDescription(dAtt, true) : std::string();
    const CraftingData& cd = *craftingData;
    if (cd.level >= CraftingData::MAX_LEVEL) return GameTexts::GetText("CRAFTING_MAX_DESC");
    if (cd.level == 0) return ValueAt(cd, 1);
    if (Stars() < cd.GetStarRequirement()) return LockedText();
    return ValueAt(cd, cd.level + 1);
}

// A drone upgrade costs alien tech alone, so its other three entries are 0 and LayOutCosts leaves
// them out.
void ComponentBuyDroneUpgrade::SetCosts() {
    if (craftingData)
        costValue = {craftingData->GetAlientechCraftingCosts(), craftingData->GetNormalCraftingCosts(),
                     craftingData->GetRareCraftingCosts(), craftingData->GetLegendaryCraftingCosts()};
    else
        costValue = {Drone() ? Drone()->GetUpgradePrice(dAtt) : 0, 0, 0, 0};
}

// Works in two passes, because the card's height depends on the measured texts and y is counted up
// from the bottom edge: first everything is made at x = y = 0 and measured, then placed from the
// top down. Recreate calls it again on the same object, so whatever is made here must either be
// destroyed there or, like the arrows, be guarded against a second creation.
void ComponentBuyDroneUpgrade::Build() {
    engine::SceneObject* self = &Object();
    const float s = spacer, fs = fontSize, T = GameManager::DEFAULT_TEXT_SIZE;
    DroneUpgradeData* drone = Drone();
    CraftingData* cd = craftingData;

    // Headline and picture.
    headlineText = MakeText(self, cd ? cd->GetHeadline() : (drone ? drone->GetHeadline(dAtt) : std::string()),
                            fs * 1.3f, {0, 0, -0.1f}, engine::TextAnchor::UPPER_LEFT);
    headerHeight = Measured(headlineText).y;
    // Distance from the card's top edge to the top of the picture and the description.
    const float b = headerHeight + s;
    imageString = "GFX/" + (cd ? cd->gfxLarge : DroneUpgradeData::GetDroneGFX(dAtt));
    visualAttributePoints = cd ? cd->level - 1 : (drone ? drone->GetAttribute(dAtt) : 0);
    droneIcon = MakeSprite(imageString, self, {0, 0, -0.1f}, imageScale);
    const engine::Vec2 size = MenuSprites::SizeOf(droneIcon.Get());
    imageWidth = size.x;
    imageHeight = size.y;
    // The scaled picture with one spacer on either side; the description gets the width that is
    // left.
    totalImageWidth = imageWidth * imageScale + 2 * s;

    // Description beside the picture.
    descriptionText =
        MakeText(self, cd ? cd->GetDescription() : (drone ? drone->GetDescription(dAtt) : std::string()), fs,
                 {0, 0, -0.1f}, engine::TextAnchor::UPPER_LEFT, engine::TextAlignment::LEFT,
                 PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, (width - s - totalImageWidth) / T);
    descriptionHeight = std::max(imageHeight + 2 * s, Measured(descriptionText).y + s);

    // The present and the next level.
    const float boxWrap = (0.5f * width - 2 * s) / T;
    currentLevelText =
        MakeText(self, CurrentLevelText(), fs * 1.2f, {0, 0, -0.2f}, engine::TextAnchor::UPPER_LEFT);
    const float hc = Measured(currentLevelText).y;
    std::string present;
    if (!cd)
        present = drone ? drone->GetValueDescription(dAtt, false) : std::string();
    else if (cd->level >= 1)
        present = ValueAt(*cd, cd->level);
    else
        present = cd->unlocked ? GameTexts::GetText("CRAFTING_AVAILABLE_DESC") : LockedText();
    // The wrap width fits the box. With width 1000 and spacer 16 the box is 492 wide and the text
    // 468: it starts 16 inside the left edge and ends 8 before the right one.
    currentDescriptionText =
        MakeText(self, present, fs, {0, 0, -0.2f}, engine::TextAnchor::UPPER_LEFT,
                 engine::TextAlignment::LEFT, PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, boxWrap);
    // The three spacers are half a one above the title, one and a half between title and text, and
    // one below the text. The placement further down uses the same split, so both have to change
    // together.
    currentBoxHeight = hc + Measured(currentDescriptionText).y + 3 * s;
    nextLevelText = MakeText(self, NextLevelText(), fs * 1.2f, {0, 0, -0.2f}, engine::TextAnchor::UPPER_LEFT);
    const float hn = Measured(nextLevelText).y;
    nextDescriptionText =
        MakeText(self, NextValueText(), fs, {0, 0, -0.2f}, engine::TextAnchor::UPPER_LEFT,
                 engine::TextAlignment::LEFT, PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, boxWrap);
    nextBoxHeight = hn + Measured(nextDescriptionText).y + 3 * s;
    // Both boxes take the taller one's height, which keeps their edges level and gives the cost
    // row a single line to hang from.
    boxHeight = std::max(currentBoxHeight, nextBoxHeight);
    currentBox = MakeBox(self, (width - s) / 2, boxHeight, {0, 0, -0.1f});
    nextBox = MakeBox(self, (width - s) / 2, boxHeight, {0, 0, -0.1f});

    // The cost row.
    SetCosts();
    const std::array<std::string, 4> texts = CostTexts(costValue);
    // All four entries are made, zero costs included, so that RefreshTexts can fill in an amount
    // that appears at a later level without creating objects.
    for (size_t i = 0; i < 4; ++i) {
        costPriceText[i] = MakeText(self, texts[i], fs, {0, 0, -0.1f}, engine::TextAnchor::MIDDLE_LEFT,
                                    engine::TextAlignment::LEFT, PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, 0,
                                    AFFORDABLE_FACE, AFFORDABLE_OUTLINE);
        const engine::Vec2 m = Measured(costPriceText[i]);
        textHeightCosts[i] = m.y;
        textWidthCosts[i] = m.x;
        costIcon[i] = MakeSprite(kCostIcons[i], self, {0, 0, -0.1f}, 0.5f);
        // Matches the affordable colours the text was just made with. UpdateVisualAffordable
        // recolours only on a difference from this flag, so a wrong start value would leave a
        // wrong colour standing.
        costVisualAffordable[i] = true;
    }

    // The buy button.
    const float bw = (width - s) / 2;
    // As wide as a level box and 112 tall; the height formula below reserves the same 112, and the
    // caption's centre at 56 is half of it.
    upgradeButton = MakeBarButton(self, {0, 0, -0.3f}, BLUE_BAR, bw, 112, scale, touchZ_, 0.07f);
    upgradeButtonText = MakeText(
        upgradeButton.bar.Get(), GameTexts::GetText(cd && cd->level == 0 ? "CRAFT" : "DRONE_IMPROVE"), fs,
        {bw / 2, 56, -0.1f}, engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER);
    if (PurchaseDefaultButton* button = upgradeButton.Get()) {
        if (upgradeButtonText.Get()) button->AddSwitchableComponent(upgradeButtonText.Get());
        if (cd) {
            button->SetClickEvent(EventType::GAME_EVENT_START_BUY_CRAFTING_UPGRADE, cd);
            // Missing stars are named first, since more resources would not help while the star
            // requirement is unmet.
            button->SetDisabledClickText(GameTexts::GetText(Stars() < cd->GetStarRequirement()
                                                                ? "INFO_PURCHASE_STARS_MISSING"
                                                                : "INFO_PURCHASE_ALIEN_RESOURCES_MISSING"));
        } else {
            button->SetClickEvent(EventType::GAME_EVENT_START_BUY_DRONE_UPGRADE, dAtt);
            button->SetDisabledClickText(GameTexts::GetText("INFO_PURCHASE_ALIEN_TECH_MISSING"));
        }
    }
    SetEnabled(upgradeButton, IsPurchaseAvailable());

    TutorialManager* tm = Tutorials();
    // The hands appear only while the turret quest is the current one and this card shows the auto
    // turret itself.
    const bool turretQuest =
        cd && tm && tm->currentTutorialQuest == TutorialData::TutorialQuest::TUTORIAL_QUEST_CRAFT_TURRET &&
        cd->craftingType == CraftingData::CraftingType::HELPER_AUTO_TURRET;
    if (cd) {
        // The equip button: equips at once when opened from the family screen, else asks who.
        hasEquipButton = true;
        equipButton = MakeBarButton(self, {0, 0, -0.3f}, BLUE_BAR, bw, 112, scale, touchZ_, 0.07f);
        equipButtonText =
            MakeText(equipButton.bar.Get(), GameTexts::GetText("EQUIP"), fs, {bw / 2, 56, -0.1f},
                     engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER);
        if (PurchaseDefaultButton* button = equipButton.Get()) {
            if (equipButtonText.Get()) button->AddSwitchableComponent(equipButtonText.Get());
            const bool family = GM() && GM()->showMenuFamily;
            button->SetClickEvent(
                family ? EventType::GAME_EVENT_EQUIP_ITEM_INSTANT : EventType::GAME_EVENT_OPEN_EQUIP_MENU,
                cd);
            button->SetDisabledClickText(GameTexts::GetText("INFO_CRAFTING_ITEM_NOT_PRODUCED"));
        }
        // Level 0 means the item has not been crafted yet, so there is nothing to equip.
        SetEnabled(equipButton, cd->level >= 1);
        if (turretQuest) {
            // The buy button is the right one: its hand points left from past the card's right
            // edge; the equip button's points right from past the left edge.
            tutorialPointerCraft =
                MakePointer(upgradeButton.object.Get(), TutorialPointer::PointerLocation::CRAFTING_BUY, 180,
                            {bw + HAND_OFFSET, 56, -0.5f});
            tutorialPointerEquip =
                MakePointer(equipButton.object.Get(), TutorialPointer::PointerLocation::CRAFTING_ASSIGN, 0,
                            {-HAND_OFFSET, 56, -0.5f});
        }
        auto* portrait = PrefabFactory::CreateWith<ToggleSpritePrefab>(PrefabFactory::TOGGLE_SPRITE_PREFAB);
        if (portrait) {
            // The pictures have to stay in the order of the hero ids 0, 1 and 2, because
            // UpdateUser passes the id straight on as the variation.
            portrait->Create("GFX/CombatHUD/UI_portrait_kid");
            portrait->AddVariation("GFX/CombatHUD/UI_portrait_dad");
            portrait->AddVariation("GFX/CombatHUD/UI_portrait_mom");
            portrait->Object().SetParent(self);
            portrait->Object().transform.localScale = {0.4f, 0.4f, 1};
            userIcon = portrait->Object().Handle();
        }

        // The arrows through the category, from the family screen only; made once.
        CraftingManager* cm = Crafting();
        // hasUpDownControl stays set through Recreate, which leaves the arrows alone; without that
        // test each step through the category would add another pair. With no neighbour in either
        // direction no arrows are made.
        if (GM() && GM()->showMenuFamily && cm && !hasUpDownControl &&
            (cm->GetNextCraftingIDByValue(*cd, true) || cm->GetNextCraftingIDByValue(*cd, false))) {
            hasUpDownControl = true;
            const struct {
                BarButton* button;
                engine::ObjectHandle* icon;
                const char* on;
                const char* off;
                bool up;
            } arrows[] = {
                {&downButton, &downButtonIcon, "GFX/HUD/button_swipe_left_132",
                 "GFX/HUD/button_swipe_left_inactive_132", false},
                {&upButton, &upButtonIcon, "GFX/HUD/button_swipe_right_132",
                 "GFX/HUD/button_swipe_right_inactive_132", true},
            };
            for (const auto& a : arrows) {
                *a.button = MakeBarButton(self, {0, 0, -0.1f}, {}, 128, 128, scale, touchZ_, 0.15f);
                auto* icon =
                    PrefabFactory::CreateWith<ToggleSpritePrefab>(PrefabFactory::TOGGLE_SPRITE_PREFAB);
                if (icon && a.button->object.Get()) {
                    icon->Create(a.on);
                    icon->AddVariation(a.off);
                    icon->Object().SetParent(a.button->object.Get());
                    icon->Object().transform.localPosition = {64, 64, -0.1f};
                    icon->Object().transform.localScale = {1, 1, 1};
                    *a.icon = icon->Object().Handle();
                    if (PurchaseDefaultButton* button = a.button->Get())
                        button->AddSwitchableComponent(&icon->Object());
                }
                // The event carries the direction: true from the right arrow, false from the left
                // one, the same flag GetNextCraftingIDByValue takes.
                if (PurchaseDefaultButton* button = a.button->Get())
                    button->SetClickEvent(EventType::GAME_EVENT_TOGGLE_CRAFT_ITEM_VIEW, a.up);
            }
            originButtonPosY = 0;  // set below, once the height is known
        }
    }

    // The four spacers are one under the headline and three between the boxes and the buttons,
    // around the cost row. A new row needs its height added here, or it will overlap the buttons
    // at the bottom.
    height = headerHeight + descriptionHeight + boxHeight + textHeightCosts[0] + 112 + 4 * s;
    const float H = height;
    const float y0 = H - b - descriptionHeight;
    // H is the card's top edge, and the lines below subtract from it. y0 is the top of the two
    // level boxes.
    MenuText::Place(headlineText, {0, H, -0.1f});
    if (engine::SceneObject* o = droneIcon.Get())
        o->transform.localPosition = {totalImageWidth / 2, H - b - imageHeight * imageScale / 2, -0.1f};
    MenuText::Place(descriptionText, {totalImageWidth + s / 2, H - b, -0.1f});
    MenuText::Place(currentLevelText, {s, y0 - s / 2, -0.2f});
    MenuText::Place(currentDescriptionText, {s, y0 - hc - 2 * s, -0.2f});
    if (engine::SceneObject* o = currentBox.Get()) o->transform.localPosition = {0, y0 - boxHeight, -0.1f};
    MenuText::Place(nextLevelText, {1.5f * s + width / 2, y0 - s / 2, -0.2f});
    MenuText::Place(nextDescriptionText, {1.5f * s + width / 2, y0 - hn - 2 * s, -0.2f});
    if (engine::SceneObject* o = nextBox.Get())
        o->transform.localPosition = {width / 2 + s / 2, y0 - boxHeight, -0.1f};
    // Put into the height formula this comes to 112 + 1.5 * s, so the row's middle lies one and a
    // half spacers above the buttons. The value is kept in a member because RefreshTexts lays the
    // row out again without a rebuild.
    costRowY_ = y0 - (boxHeight + textHeightCosts[0] + 1.5f * s);
    LayOutCosts(costRowY_);
    if (engine::SceneObject* o = userIcon.Get())
        o->transform.localPosition = {0.25f * width, costRowY_, -0.1f};
    // Forgets the user shown before, so that UpdateUser picks the face for a holder 0 to 2 on the
    // new portrait even when the last build showed the same one.
    visualUserID = HeroData::HeroID(-1);
    UpdateUser();
    // Starts at the left edge of the right-hand box, so the buy button stands under the next
    // level.
    if (engine::SceneObject* o = upgradeButton.object.Get())
        o->transform.localPosition = {width / 2 + s / 2, 0, -0.3f};
    if (engine::SceneObject* o = equipButton.object.Get()) o->transform.localPosition = {s / 2, 0, -0.3f};
    levelUp.startHeight = LEVEL_UP_START_HEIGHT;
    levelUp.animationTime = LEVEL_UP_ANIMATION_TIME;
    // Needs the picture made above, and has to be repeated in every build because Recreate
    // destroys that picture.
    levelUp.Create(droneIcon.Get());
    if (hasUpDownControl) {
        // 0 means not yet set. The first build stores half its height as the distance from the
        // top, and later builds keep it: with a first height of 800 the arrows sit at 400, and on
        // a card of 900 at 500, still 400 below the top. They thus hold their place under the
        // finger while the card's height changes.
        if (originButtonPosY == 0) originButtonPosY = H / 2;
        if (engine::SceneObject* o = upButton.object.Get())
            o->transform.localPosition = {width - 10, H - originButtonPosY, -0.1f};
        if (engine::SceneObject* o = downButton.object.Get())
            o->transform.localPosition = {-120, H - originButtonPosY, -0.1f};
        UpdateArrows();
    }
    // The prices were made in the affordable colours; this corrects the ones the stock does not
    // cover.
    UpdateVisualAffordable();
}

// Each arrow is enabled only while the category has an item in its direction, so the arrows at the
// ends do not lead nowhere. Build calls this, so it is renewed for each item Recreate shows.
void ComponentBuyDroneUpgrade::UpdateArrows() {
    CraftingManager* cm = Crafting();
    if (!hasUpDownControl || !craftingData || !cm) return;
    SetEnabled(upButton, cm->GetNextCraftingIDByValue(*craftingData, true) != nullptr);
    SetEnabled(downButton, cm->GetNextCraftingIDByValue(*craftingData, false) != nullptr);
}

// Centres the entries above zero around 0.78 of the width less two spacers, close to the middle of
// the buy button. With width 1000, spacer 16 and two texts 40 and 30 wide, the entries take 108
// and 98, together 206; the centre is about 755, so they start at about 652 and 760. Needs
// costValue and textWidthCosts up to date.
void ComponentBuyDroneUpgrade::LayOutCosts(float y) {
    const bool maxed = craftingData && craftingData->level >= CraftingData::MAX_LEVEL;
    const float s = spacer;
    float total = 0;
    for (size_t i = 0; i < 4; ++i)
        if (costValue[i] > 0) total += textWidthCosts[i] + 60 + s / 2;
    float x = 0.78f * (width - 2 * s) - total / 2;
    for (size_t i = 0; i < 4; ++i) {
        // At the maximum level there is nothing left to buy, so the whole row is hidden, whatever
        // the costs say.
        const bool shown = costValue[i] > 0 && !maxed;
        if (engine::SceneObject* o = costIcon[i].Get()) o->transform.localPosition = {x + 30, y, -0.1f};
        MenuText::Place(costPriceText[i], {x + 60 + s / 4, y, -0.1f});
        SetActive(costIcon[i], shown);
        SetActive(costPriceText[i], shown);
        // Hidden zero entries do not move x on, so they leave no gap between the visible ones.
        if (costValue[i] > 0) x += textWidthCosts[i] + 60 + s / 2;
    }
}

// Does nothing while the holder is unchanged, and nothing on a drone card, which has no portrait.
// An id outside 0 to 2 hides the portrait.
void ComponentBuyDroneUpgrade::UpdateUser() {
    if (!craftingData || !userIcon.Get()) return;
    const HeroData::HeroID user = craftingData->currentUser;
    if (user == visualUserID) return;
    visualUserID = user;
    const int u = static_cast<int>(user);
    SetActive(userIcon, u >= 0 && u < 3);
    if (u >= 0 && u < 3)
        if (ToggleSpritePrefab* t = Toggle(userIcon)) t->SetVariation(u);
}

// Shows another item on the same card. Expects crafting data: with null, Build would take the card
// for a drone attribute, and dAtt is NONE on a card made for crafting.
void ComponentBuyDroneUpgrade::Recreate(CraftingData* cd) {
    craftingData = cd;
    // The buttons are disposed while their objects still exist; the objects go in the list below.
    // The arrows are left out on purpose, since Build does not make them again.
    DisposeButton(upgradeButton);
    DisposeButton(equipButton);
    for (engine::ObjectHandle* h :
         {&headlineText, &droneIcon, &descriptionText, &currentLevelText, &nextLevelText,
          &currentDescriptionText, &nextDescriptionText, &currentBox, &nextBox, &userIcon,
          &levelUp.levelUpSpriteA, &levelUp.levelUpSpriteB, &upgradeButton.object, &equipButton.object,
          &tutorialPointerCraft, &tutorialPointerEquip})
        Destroy(*h);
    for (size_t i = 0; i < 4; ++i) {
        Destroy(costPriceText[i]);
        Destroy(costIcon[i]);
    }
    // Cleared so that no old handle survives if Build does not make the button again, as with the
    // equip button on a card without crafting data.
    upgradeButton = {};
    equipButton = {};
    hasEquipButton = false;
    Build();
    // The new item's texts may give another height, so the panel has to lay its contents out
    // again, and can do so only after Build has set it.
    if (panel_) panel_->ForceHeightCorrection();
}

// Only starts the animation. The new level's texts follow when levelUp.Update returns true, so the
// old ones stay on view until then.
void ComponentBuyDroneUpgrade::OnLevelUp(MenuComponentBuyDroneUpgrade*) { levelUp.OnLevelUp(); }

// An exact amount is enough for a drone upgrade. For crafting the manager decides, from the item,
// the stars and the alien tech in stock.
bool ComponentBuyDroneUpgrade::IsPurchaseAvailable() const {
    if (!craftingData) return Drone() && Drone()->alienTechAvailable >= Drone()->GetUpgradePrice(dAtt);
    const CraftingManager* cm = Crafting();
    return cm && cm->CanCraftNextLevel(*craftingData, Stars(), Stock(0));
}

void ComponentBuyDroneUpgrade::UpdateVisualAffordable() {
    for (size_t i = 0; i < 4; ++i) {
        const bool affordable = Stock(static_cast<int>(i)) >= costValue[i];
        // Skips prices whose state has not changed; this runs every frame, and a text should be
        // recoloured only when its price crosses the stock.
        if (affordable == costVisualAffordable[i]) continue;
        costVisualAffordable[i] = affordable;
        MenuText::SetColors(costPriceText[i], affordable ? AFFORDABLE_FACE : SHORT_FACE,
                            affordable ? AFFORDABLE_OUTLINE : SHORT_OUTLINE);
    }
}

// Brings the card up to date without rebuilding it: boxes, height and positions stay as Build
// measured them, and only the cost row is laid out anew.
void ComponentBuyDroneUpgrade::RefreshTexts() {
    DroneUpgradeData* drone = Drone();
    CraftingData* cd = craftingData;
    MenuText::SetText(headlineText,
                      cd ? cd->GetHeadline() : (drone ? drone->GetHeadline(dAtt) : std::string()));
    // Must come before the two level texts, which read it.
    visualAttributePoints = cd ? cd->level - 1 : (drone ? drone->GetAttribute(dAtt) : 0);
    MenuText::SetText(currentLevelText, CurrentLevelText());
    MenuText::SetText(nextLevelText, NextLevelText());
    if (!cd) {
        if (drone) {
            MenuText::SetText(currentDescriptionText, drone->GetValueDescription(dAtt, false));
            MenuText::SetText(nextDescriptionText, drone->GetValueDescription(dAtt, true));
        }
    } else {
        // Runs after a level was gained, so the item is at level 1 or more and has a present
        // value; for the same reason the button now offers an improvement instead of the first
        // crafting.
        MenuText::SetText(currentDescriptionText, ValueAt(*cd, cd->level));
        MenuText::SetText(nextDescriptionText, NextValueText());
        MenuText::SetText(upgradeButtonText, GameTexts::GetText("DRONE_IMPROVE"));
    }
    SetCosts();
    const std::array<std::string, 4> texts = CostTexts(costValue);
    for (size_t i = 0; i < 4; ++i) {
        MenuText::SetText(costPriceText[i], texts[i]);
        textWidthCosts[i] = Measured(costPriceText[i]).x;
    }
    // Comes after the loop because the row is centred by the new text widths.
    LayOutCosts(costRowY_);
    SetEnabled(upgradeButton, IsPurchaseAvailable());
    if (hasEquipButton && cd) SetEnabled(equipButton, cd->level >= 1);
    UpdateUser();
}

void ComponentBuyDroneUpgrade::Update(float dt) {
    // levelUp.Update returns true when the animation wants the new values on show, which ties the
    // change of text to the effect.
    if (levelUp.Update(dt)) RefreshTexts();
    UpdateVisualAffordable();
}

// Covers the arrows too, unlike Recreate, because here the card itself is given up.
void ComponentBuyDroneUpgrade::Dispose() {
    DisposeButton(upgradeButton);
    DisposeButton(equipButton);
    DisposeButton(upButton);
    DisposeButton(downButton);
}

// Get returns null for a button this card does not have, such as equip on a drone card, and those
// are skipped; Hide works the same way.
void ComponentBuyDroneUpgrade::Show() {
    for (BarButton* b : {&upgradeButton, &equipButton, &upButton, &downButton})
        if (PurchaseDefaultButton* p = b->Get()) p->Show();
}

void ComponentBuyDroneUpgrade::Hide() {
    for (BarButton* b : {&upgradeButton, &equipButton, &upButton, &downButton})
        if (PurchaseDefaultButton* p = b->Get()) p->Hide();
}
