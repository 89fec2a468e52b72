/*
 * Draws one blueprint card for either a drone attribute or a crafting item; a null craftingData
 * marks the drone kind throughout. Create builds the button, plate, pictures and badge and
 * remembers the values it has shown. Update compares those remembered values with the live records
 * each frame and redraws just what differs, so upgrades and equipment changes made elsewhere
 * appear without a rebuild. Tapping the card changes nothing itself: it sends an event that opens
 * the crafting dialog. Create must run before Update, which does nothing until the button exists.
 */
#include "screens/family/ItemDroneUpgrade.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "screens/family/FamilyWidgets.h"
#include "screens/family/UpgradeParts.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using P = UpgradeParts;
using Attr = DroneUpgradeData::Attributes;
using EventType = GameEventManager::EventType;

constexpr const char* kPlate = "GFX/HUD/recipe_level_96x56";
constexpr const char* kPlateGlow = "GFX/HUD/recipe_level_glow_128x88";
constexpr const char* kLock = "GFX/Worldmap/worldmap_lock";
constexpr const char* kCraftBackground = "GFX/HUD/blueprint_craft_320x224";
constexpr const char* kDroneBackground = "GFX/HUD/blueprint_drone_320x224";
constexpr const char* kEquipped = "GFX/HUD/blueprint_equipped_craft_320x224";
constexpr const char* kBadge = "GFX/HUD/new_level2";

// Points into the player record, so it is fetched for each use rather than kept; null while there
// is no record.
const DroneUpgradeData* Drone() {
    const PlayerData* pd = familywidgets::Record();
    return pd ? &pd->droneUpgradeData : nullptr;
}

int AlienTech() { return Drone() ? Drone()->alienTechAvailable : 0; }

int Stars() {
    const PlayerData* pd = familywidgets::Record();
    return pd ? pd->totalStarsCollected : 0;
}

// Alien tech and all three materials cover the item's next level.
bool CostsCovered(const CraftingData& cd) {
    using familywidgets::Stock;
    return Stock(0) >= cd.GetAlientechCraftingCosts() && Stock(1) >= cd.GetNormalCraftingCosts() &&
           Stock(2) >= cd.GetRareCraftingCosts() && Stock(3) >= cd.GetLegendaryCraftingCosts();
}

ToggleSpritePrefab* ToggleOf(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
}

bool Carried(HeroData::HeroID id) { return id != HeroData::HeroID::NONE; }

}  // namespace

std::string ItemDroneUpgrade::PortraitFor(HeroData::HeroID id) {
    return familywidgets::CombatPortrait(static_cast<int>(id));
}

bool ItemDroneUpgrade::BadgeAtCreation(Attr ad, const CraftingData* cd) {
    if (!cd) {
        const DroneUpgradeData* drone = Drone();
        const int a = static_cast<int>(ad);
        // An attribute whose number falls outside the array gets no badge instead of reading past
        // its end.
        if (!drone || a < 0 || static_cast<size_t>(a) >= drone->attributes.size()) return false;
        return drone->alienTechAvailable >= drone->attributes[static_cast<size_t>(a)];
    }
    // An item at its top level has nothing left to buy, whatever the stocks.
    return cd->unlocked && cd->level < CraftingData::MAX_LEVEL && CostsCovered(*cd);
}

// Asked each frame by Update to decide whether the badge grows or shrinks. Items leave the whole
// decision to the crafting manager, which also weighs the player's stars.
bool ItemDroneUpgrade::BadgeGrows(Attr ad, const CraftingData* cd) {
    if (!cd) return Drone() && Drone()->GetUpgradePrice(ad) <= AlienTech();
    const CraftingManager* cm = familywidgets::Crafting();
    return cm && cm->CanCraftNextLevel(*cd, Stars(), AlienTech());
}

void ItemDroneUpgrade::Create(Attr ad, CraftingData* cd, float w, float h, float tz, float s) {
    BaseItem::Create(w, h, tz);
    craftingData = cd;
    // Item cards drop the attribute they were given, so dAtt and craftingData do not both name a
    // subject.
    dAtt = cd ? Attr::NONE : ad;
    hasLevelText = false;
    float pictureY = 100;
    std::string picture, icon;
    if (cd) {
        visualLevel = cd->level;
        visualEffect = cd->GetPrimaryValueString();
        picture = cd->gfxLarge;
        icon = cd->GetCategoryIconGFX();
        // A locked item shows a padlock where its level would be.
        hasLevelText = cd->unlocked;
        pictureY = 120;
    } else {
        const DroneUpgradeData* drone = Drone();
        // Attributes are stored from 0 but shown from 1, so an untouched attribute reads as level
        // 1. Update applies the same + 1, and the two must agree or the card would redraw at once.
        visualLevel = (drone ? drone->GetAttribute(dAtt) : 0) + 1;
        visualEffect = drone ? drone->GetValueString(dAtt, 0) : std::string();
        picture = DroneUpgradeData::GetDroneGFX(dAtt);
        icon = DroneUpgradeData::GetIconGFX(dAtt);
        hasLevelText = true;
    }
    droneBackgroundWidth = w;
    buttonScaleX = w / BLUEPRINT_WIDTH;
    // The height follows from the width and the blueprint's proportions, not from h. A card at
    // half of BLUEPRINT_WIDTH gets a scale of 0.5 and half of BLUEPRINT_HEIGHT.
    droneBackgroundHeight = buttonScaleX * BLUEPRINT_HEIGHT;
    buttonScaleY = droneBackgroundHeight / BLUEPRINT_HEIGHT;
    touchScale = s;
    overScale = 0.14f;

    PurchaseDefaultButton* button = P::NewPurchaseButton(&Object(), {0, 0, -0.1f});
    // Without its button the card stays empty, and Update takes the missing handle as its sign to
    // do nothing.
    if (!button) return;
    droneButton = button->Object().Handle();
    // The button carries the scale, so the positions below are in unscaled blueprint units
    // whatever the card's size.
    button->Object().transform.localScale = {buttonScaleX, buttonScaleY, 1};
    droneBackgroundBox = P::Sprite(cd ? kCraftBackground : kDroneBackground, &button->Object(), {0, 0, 0}, 1);
    engine::SceneObject* bg = droneBackgroundBox.Get();

    // The level plate: plain, or glowing while the item is carried.
    if (auto* plate = PrefabFactory::CreateWith<ToggleSpritePrefab>(PrefabFactory::TOGGLE_SPRITE_PREFAB)) {
        plate->Create(kPlate);
        plate->AddVariation(kPlateGlow);
        plate->Object().SetParent(bg);
        plate->Object().transform.localPosition = {160, 202, -0.5f};
        plate->Object().transform.localScale = {1, 1, 1};
        levelIcon = plate->Object().Handle();
    }
    // The number hangs on the plate and moves or hides with it, whereas the padlock hangs on the
    // background. Update later reads the padlock's presence as the mark of a locked card.
    if (hasLevelText)
        levelText =
            P::NumberLabel(levelIcon.Get(), visualLevel > 0 ? HUDManager::GetNumberText(visualLevel) : "", 34,
                           {2, 0, -0.1f}, engine::TextAnchor::MIDDLE_CENTER);
    else
        levelLocked = P::Sprite(kLock, bg, {160, 202, -0.6f}, 0.4f);
    // An unlocked item not crafted yet shows no level at all.
    if (hasLevelText && visualLevel == 0) {
        P::SetActive(levelIcon, false);
        P::SetActive(levelText, false);
    }
    if (cd) {
        equipOverlay = P::Sprite(kEquipped, bg, {0, 0, -0.4f}, 1);
        // Made even when nobody carries the item and then hidden, so ShowCarrier can later swap
        // the picture and show it.
        equipMember = P::Sprite(PortraitFor(cd->currentUser), bg, {256, 56, -0.5f}, 0.3f);
        visualEquippedBy = cd->currentUser;
        P::SetActive(equipOverlay, Carried(visualEquippedBy));
        P::SetActive(equipMember, Carried(visualEquippedBy));
        if (hasLevelText)
            if (ToggleSpritePrefab* t = ToggleOf(levelIcon))
                t->SetVariation(Carried(visualEquippedBy) ? 1 : 0);
    }
    hasUpgradeBadge = BadgeAtCreation(dAtt, cd);
    // Whether there is a badge at all is settled here; Update just sizes an existing one, and a
    // card built without it stays without.
    if (hasUpgradeBadge) upgradeBadge = P::Sprite(kBadge, bg, {256, 202, -0.5f}, 0.4f);
    droneUpgrade = P::Sprite("GFX/" + picture, bg, {100, pictureY, -0.2f}, 0.8f);
    droneUpgradeText =
        P::NumberLabel(bg, visualEffect, 32, {180, 124, -0.2f}, engine::TextAnchor::MIDDLE_LEFT);
    droneUpgradeIcon = P::Sprite(icon, bg, {200, 58, -0.2f}, 0.7f);

    // No price: the card never greys; the dialog it opens decides.
    button->CreateDynamic(bg, BLUEPRINT_WIDTH, BLUEPRINT_HEIGHT, buttonScaleX * touchScale, touchZ);
    button->SetContentHolderExtraSizeMultiplier(overScale);
    button->SetClickEvent(EventType::GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CARD, dAtt, craftingData);
}

// Level 0 gives an empty text instead of a zero, as in Create.
void ItemDroneUpgrade::SetLevelShown(int level) {
    MenuText::SetText(levelText, level > 0 ? HUDManager::GetNumberText(level) : "");
}

// Brings the overlay, the portrait and the plate's glow to the same state. A locked card has no
// level text, and its plate stays plain.
void ItemDroneUpgrade::ShowCarrier(HeroData::HeroID user) {
    visualEquippedBy = user;
    P::SetActive(equipOverlay, Carried(user));
    P::SetActive(equipMember, Carried(user));
    if (hasLevelText)
        if (ToggleSpritePrefab* t = ToggleOf(levelIcon)) t->SetVariation(Carried(user) ? 1 : 0);
    // With nobody carrying the item the portrait is hidden, so its old picture can stay until the
    // next carrier.
    if (Carried(user)) P::SetSpritePath(equipMember, PortraitFor(user));
}

// Runs each frame, yet text and pictures are touched only when a live value differs from the one
// last shown. The badge is animated every frame.
void ItemDroneUpgrade::Update(float dt) {
    if (!droneButton.Get()) return;
    if (!craftingData) {
        const DroneUpgradeData* drone = Drone();
        const int level = (drone ? drone->GetAttribute(dAtt) : 0) + 1;
        if (level != visualLevel) {
            visualLevel = level;
            visualEffect = drone ? drone->GetValueString(dAtt, 0) : std::string();
            MenuText::SetText(droneUpgradeText, visualEffect);
            SetLevelShown(level);
        }
    } else {
        CraftingData& cd = *craftingData;
        // A card built with a padlock does not follow the level, since it has no level text to
        // write to.
        if (cd.level != visualLevel && !levelLocked.Get()) {
            visualLevel = cd.level;
            visualEffect = cd.GetPrimaryValueString();
            MenuText::SetText(droneUpgradeText, visualEffect);
            SetLevelShown(visualLevel);
            // Undoes the hiding done in Create for an unlocked item at level 0: the first crafting
            // brings back plate and number.
            if (visualLevel >= 1) {
                P::SetActive(levelIcon, true);
                P::SetActive(levelText, true);
            }
        }
        if (cd.currentUser != visualEquippedBy) ShowCarrier(cd.currentUser);
        CheckForTutorialPointer();
    }
    if (!hasUpgradeBadge) return;
    // Scaled by the frame time, so the badge grows and shrinks at the same pace at any frame rate.
    // The clamps hold the status within 0 and 1: 0.95 with a step of 0.1 ends at 1, not 1.05.
    const float step = BADGE_SPEED * dt;
    upgradeBatchStatus = BadgeGrows(dAtt, craftingData) ? std::min(upgradeBatchStatus + step, 1.0f)
                                                        : std::max(upgradeBatchStatus - step, 0.0f);
    // A status of 0 scales the badge to nothing, which hides it without switching it off; 0.5
    // shows it at half of BADGE_MAX_SCALE.
    if (engine::SceneObject* badge = upgradeBadge.Get())
        badge->transform.localScale = {BADGE_MAX_SCALE * upgradeBatchStatus,
                                       BADGE_MAX_SCALE * upgradeBatchStatus, 1};
}

// Puts the tutorial hand on the turret's card while the quest to craft it is running. It is asked
// each frame because the quest may start after the card was built; the flag keeps it to a single
// hand.
void ItemDroneUpgrade::CheckForTutorialPointer() {
    if (hasTutorialPointer || !craftingData ||
        craftingData->craftingType != CraftingData::CraftingType::HELPER_AUTO_TURRET)
        return;
    const TutorialManager* tm = familywidgets::Tutorials();
    if (!tm || tm->currentTutorialQuest != TutorialData::TutorialQuest::TUTORIAL_QUEST_CRAFT_TURRET) return;
    engine::SceneObject* parent = droneButton.Get();
    if (!parent) return;
    auto* hand = PrefabFactory::CreateWith<TutorialPointer>(PrefabFactory::TUTORIAL_POINTER);
    if (!hand) return;
    hand->Create(90, TutorialPointer::PointerLocation::CRAFTING_INFO);
    hand->pointingRange = 25;
    hand->Object().SetParent(parent);
    hand->Object().transform.localPosition = {0.5f * width + 32, 16, -0.5f};
    hand->Object().transform.localScale = {0.8f, 0.8f, 1};
    tutorialPointer = hand->Object().Handle();
    // Set only once the hand exists, so a failed attempt is tried again on the next frame.
    hasTutorialPointer = true;
}

// The inner button is a component of its own and needs its own Dispose beside the base item's. The
// lookup gives null if Create stopped early, and then there is nothing more to do.
void ItemDroneUpgrade::Dispose() {
    BaseItem::Dispose();
    if (DefaultButton* b = P::ButtonOf(droneButton)) b->Dispose();
}
