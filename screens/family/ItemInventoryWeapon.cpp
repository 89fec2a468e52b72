/*
 * Builds one weapon's card and keeps it in step with two records it points to: the weapon, and its
 * hero's upgrade data, which tells whether the weapon is carried. Create takes a snapshot of
 * level, damage, energy and sale state, sizes the blueprint from the card's width, then builds the
 * blueprint, the buy strip for a weapon on sale and, during two quests, a tutorial hand. Update
 * compares the records with the snapshot and rewrites texts and plate only where they differ. It
 * animates the badges in the same pass, the new badge first, because the upgrade badge waits until
 * that one is gone.
 */
#include "screens/family/ItemInventoryWeapon.h"

#include <algorithm>
#include <cmath>

#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "hud/HUDManager.h"
#include "screens/family/UpgradeParts.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/ShinyFX.h"
#include "ui/TiledBar.h"

namespace {

using P = UpgradeParts;
using EventType = GameEventManager::EventType;
using Quest = TutorialData::TutorialQuest;

constexpr const char* kPlate = "GFX/HUD/recipe_level_96x56";
constexpr const char* kPlateEquipped = "GFX/HUD/recipe_level_glow_128x88";

// Without a game or tutorial manager the answer is the NONE quest, so no card asks for the hand.
Quest CurrentQuest() {
    TutorialManager* tm = GameManager::instance ? GameManager::instance->GetTutorialManager() : nullptr;
    return tm ? tm->currentTutorialQuest : Quest::TUTORIAL_QUEST_NONE;
}

}  // namespace

std::string ItemInventoryWeapon::BackgroundFor(int rarity) {
    if (rarity == static_cast<int>(WeaponData::Rarity::EXPERT)) return "blueprint_rare_320x224";
    if (rarity == static_cast<int>(WeaponData::Rarity::LEGENDARY)) return "blueprint_legendary_320x224";
    return "blueprint_default_320x224";
}

// Ties go to the even neighbour under the default rounding mode: 2.5 shows as 2, 3.5 as 4.
int ItemInventoryWeapon::RoundedDamage(float damage) { return static_cast<int>(std::nearbyint(damage)); }

void ItemInventoryWeapon::Create(WeaponData* wd, float w, float h, float tz, float s) {
    BaseItem::Create(w, h, tz);
    weaponData = wd;
    // Without a weapon the card stays an empty base item; Update and the tutorial check return
    // early on the same null.
    if (!wd) return;
    visualLevel = wd->level;
    visualDamage = RoundedDamage(wd->GetDamage());
    visualEnergy = wd->GetEnergyAsString();
    forSale = !wd->collected;
    touchScale = s;
    buttonSpacer = 4;
    PlayerData* pd = P::Record();
    weaponOwner = pd ? pd->GetHeroUpgradeData(wd->user) : nullptr;
    // Settled before BuildBlueprint, which picks the level plate and the frame's visibility from
    // it. A weapon whose hero has no record counts as not equipped.
    isEquipped = weaponOwner && weaponOwner->weaponSelectedID == wd->uniqueID;

    weaponBackgroundWidth = w;
    buttonScaleX = w / BLUEPRINT_WIDTH;
    weaponBackgroundHeight = buttonScaleX * BLUEPRINT_HEIGHT;
    buttonScaleY = weaponBackgroundHeight / BLUEPRINT_HEIGHT;
    if (forSale) {
        // The strip takes what the blueprint leaves below it: w = 160 and h = 160 give a scale of
        // 0.5, a blueprint 112 high and a strip of 160 - 112 - 4 = 44. The blueprint then starts
        // at y = 44 + 4 = 48, so both values must be set before BuildBlueprint runs.
        buttonHeight = h - weaponBackgroundHeight - 4;
    } else {
        buttonSpacer = 0;
        buttonHeight = 0;
    }
    overScale = 0.14f;
    buttonOffsetX = 0.07f * w;
    BuildBlueprint();
    if (forSale) BuildBuyStrip();
    CheckForTutorialPointer();
}

void ItemInventoryWeapon::BuildBlueprint() {
    const WeaponData& wd = *weaponData;
    PurchaseDefaultButton* button = P::NewPurchaseButton(&Object(), {0, buttonHeight + buttonSpacer, -0.1f});
    if (!button) return;
    weaponButton = button->Object().Handle();
    button->Object().transform.localScale = {buttonScaleX, buttonScaleY, 1};
    weaponBackgroundBox =
        P::Sprite("GFX/HUD/" + BackgroundFor(static_cast<int>(wd.rarity)), &button->Object(), {0, 0, 0}, 1);
    engine::SceneObject* bg = weaponBackgroundBox.Get();
    if (wd.isNew) {
        newBadge = P::Sprite("GFX/HUD/new", bg, {256, 202, -0.1f}, 0.5f);
        hasNewBadge = true;
    }
    levelIcon = P::Sprite(isEquipped ? kPlateEquipped : kPlate, bg, {160, 202, -0.1f}, 1);
    // Levels are stored from 0 and shown from 1, so a stored level 0 reads 1; Update writes the
    // label the same way.
    levelText = P::NumberLabel(levelIcon.Get(), HUDManager::GetNumberText(wd.level + 1), 34, {2, 0, -0.1f},
                               engine::TextAnchor::MIDDLE_CENTER);
    // The frame is made even for a weapon nobody carries, so that Update only has to switch it on
    // or off.
    weaponEquippedOwner = P::Sprite("GFX/Menu/blueprint_equipped4_320x224", bg, {0, 0, -0.05f}, 1);
    P::SetActive(weaponEquippedOwner, isEquipped);
    weaponIcon = P::WeaponSprite(wd.gfxFileIcon, bg, {90, 134, -0.2f},
                                 wd.user == HeroData::HeroID::DAUGHTER ? 0.615f : 0.65f);
    if (wd.hasStoreDependency)
        weaponIconT6 = P::Sprite("GFX/HUD/blueprint_T6_underlay_02", bg, {86, 135, -0.1f}, 1);
    weaponDamageText = P::NumberLabel(bg, HUDManager::GetNumberText(visualDamage), 42, {156, 148, -0.2f},
                                      engine::TextAnchor::MIDDLE_LEFT);
    const std::array<std::string, 3> icons{wd.GetInfoIconSpecial(), wd.GetInfoIconEffect(),
                                           wd.GetInfoIconUlti()};
    // The icons sit at x = 80, 160 and 240, evenly across the 320 units.
    for (size_t i = 0; i < 3; ++i)
        weaponInfoIcon[i] = P::Sprite(icons[i], bg, {80.0f + 80.0f * static_cast<float>(i), 56, -0.1f}, 0.7f);
    wepaonEnergyText =
        P::NumberLabel(bg, visualEnergy, 28, {186, 110, -0.2f}, engine::TextAnchor::MIDDLE_LEFT);
    weaponEnergyIcon = P::Sprite("GFX/Menu/icon_energy_bw_64", bg, {167, 110, -0.1f}, 0.45f);

    // The size is given in blueprint units, so the touch scale also carries buttonScaleX; the buy
    // strip is measured in card units and passes touchScale alone.
    button->CreateDynamic(bg, BLUEPRINT_WIDTH, BLUEPRINT_HEIGHT, buttonScaleX * touchScale, touchZ);
    button->SetContentHolderExtraSizeMultiplier(overScale);
    button->SetClickEvent(EventType::GAME_EVENT_SHOW_UPGRADE_WEAPON, weaponData);
}

void ItemInventoryWeapon::BuildBuyStrip() {
    PurchaseDefaultButton* button = P::NewPurchaseButton(&Object(), {3, 0, -0.1f});
    if (!button) return;
    startButton = button->Object().Handle();
    TiledBar* bar =
        P::Bar(&button->Object(), {P::BAR_BLUE, P::BAR_BLUE_INACTIVE}, width, buttonHeight, {0, 0, 0});
    engine::SceneObject* barObject = bar ? &bar->Object() : nullptr;
    startButtonBackground = barObject ? barObject->Handle() : engine::ObjectHandle();
    startButtonIcon = P::Sprite("GFX/HUD/icon_crystal_96", barObject, {0, 0, -0.1f}, 0.7f * buttonScaleX);
    startButtonText = P::NumberLabel(barObject, HUDManager::GetNumberText(weaponData->GetPurchasePrice()), 35,
                                     {0, 0, -0.1f}, engine::TextAnchor::MIDDLE_LEFT);
    if (engine::SceneObject* t = startButtonText.Get())
        t->transform.localScale = {GameManager::DEFAULT_TEXT_SIZE * buttonScaleX,
                                   GameManager::DEFAULT_TEXT_SIZE * buttonScaleX, 1};
    // Icon and price centred as one group.
    const float tw = P::Size(startButtonText).x * buttonScaleX;
    // For a width of 160, a scale of 0.5 and a text width of 40, left is 80 - 20 = 60: the price
    // starts at 76.8 and the icon is placed at 56.
    const float left = 0.5f * width - 0.5f * tw;
    P::Move(startButtonText, {left + 33.6f * buttonScaleX, 0.5f * buttonHeight, -0.1f});
    P::Move(startButtonIcon, {left - 8 * buttonScaleX, 0.5f * buttonHeight, -0.1f});
    button->CreateDynamic(barObject, width, buttonHeight, touchScale, touchZ);
    button->SetContentHolderExtraSizeMultiplier(0.15f);
    button->SetClickEvent(EventType::GAME_EVENT_SHOW_UPGRADE_WEAPON, weaponData);
    button->AddSwitchableComponent(barObject);
    button->AddSwitchableComponent(startButtonText.Get());
    button->AddSwitchableComponent(startButtonIcon.Get());
}

// Runs once, at the end of Create, because the hand hangs from weaponButton, which BuildBlueprint
// makes. A quest that begins later adds no hand to a card already built.
void ItemInventoryWeapon::CheckForTutorialPointer() {
    if (hasTutorialPointer || !weaponData) return;
    const Quest q = CurrentQuest();
    const bool asked = (weaponData->uniqueID == 2 && q == Quest::TUTORIAL_QUEST_UPGRADE_WEAPONS) ||
                       (weaponData->uniqueID == 5 && q == Quest::TUTORIAL_QUEST_NEW_WEAPON);
    engine::SceneObject* parent = weaponButton.Get();
    if (!asked || !parent) return;
    auto* hand = PrefabFactory::CreateWith<TutorialPointer>(PrefabFactory::TUTORIAL_POINTER);
    if (!hand) return;
    hand->Create(90, TutorialPointer::PointerLocation::WEAPON_INFO);
    hand->pointingRange = 25;
    hand->Object().SetParent(parent);
    hand->Object().transform.localPosition = {0.5f * width + buttonOffsetX, 16, -0.5f};
    hand->Object().transform.localScale = {0.8f, 0.8f, 1};
    tutorialPointer = hand->Object().Handle();
    hasTutorialPointer = true;
}

void ItemInventoryWeapon::Dispose() {
    BaseItem::Dispose();
    if (DefaultButton* b = P::ButtonOf(weaponButton)) b->Dispose();
    // The strip's button exists only on a card built for sale, and forSale keeps its value from
    // Create.
    if (forSale)
        if (DefaultButton* b = P::ButtonOf(startButton)) b->Dispose();
}

void ItemInventoryWeapon::Update(float dt) {
    if (!weaponData) return;
    WeaponData& wd = *weaponData;
    const int d = RoundedDamage(wd.GetDamage());
    // The rounded damage is compared, so a change too small to alter the shown number rewrites
    // nothing. The energy text is read again only together with these two.
    if (wd.level != visualLevel || d != visualDamage) {
        visualLevel = wd.level;
        visualDamage = d;
        visualEnergy = wd.GetEnergyAsString();
        MenuText::SetText(weaponDamageText, HUDManager::GetNumberText(d));
        MenuText::SetText(levelText, HUDManager::GetNumberText(wd.level + 1));
        MenuText::SetText(wepaonEnergyText, visualEnergy);
    }
    const bool e = weaponOwner && weaponOwner->weaponSelectedID == wd.uniqueID;
    if (e != isEquipped) {
        isEquipped = e;
        P::SetSpritePath(levelIcon, e ? kPlateEquipped : kPlate);
        P::SetActive(weaponEquippedOwner, e);
    }
    if (hasNewBadge) {
        if (wd.isNew) {
            animT += dt;
            // The badge starts at 0.7 and settles within a second, while the sine adds up to
            // 0.075: at 0.5 s it is 0.6 + 0.036, about 0.64. From then on it swings between 0.5
            // and 0.575.
            const float pulse =
                (animT < 1 ? 0.5f + 0.2f * (1 - animT) : 0.5f) + 0.075f * std::fabs(std::sin(animT));
            if (engine::SceneObject* badge = newBadge.Get()) badge->transform.localScale = {pulse, pulse, 1};
            if (shineFXCount <= 0 && wd.isNewSpecialAnimation) {
                if (auto* shine = PrefabFactory::CreateWith<ShinyFX>(PrefabFactory::SHINY_FX)) {
                    shine->Create(5.5f, 1);
                    shine->SetScaleSpeed(0.5f);
                    shine->Object().SetParent(newBadge.Get());
                    shine->Object().transform.localPosition = {0, 0, 0.1f};
                    shine->Object().transform.localScale = {1, 1, 1};
                }
                // Counted even if the prefab could not be made, so a card tries the shine once.
                // Clearing the flag on the weapon's own record keeps other cards of that weapon
                // from repeating it.
                shineFXCount += 1;
                wd.isNewSpecialAnimation = false;
            }
        } else {
            // Only BuildBlueprint sets hasNewBadge, so the badge does not come back on this card.
            // The upgrade badge may appear in this same frame.
            P::SetActive(newBadge, false);
            hasNewBadge = false;
        }
    }
    // The new badge and the upgrade badge share one spot.
    if (forSale || !wd.collected || hasNewBadge) return;
    // The top level is GetMaxLevel() - 1, as levels count from 0: with a maximum of 5, level 3 can
    // still get the badge and level 4 cannot.
    if (wd.level < wd.GetMaxLevel() - 1 && wd.CanAffordUpgrade()) {
        if (!upgradeBadge.Get()) {
            // Made on first need at scale 0, so it grows from nothing; afterwards it is kept and
            // only scaled.
            upgradeBadge = P::Sprite("GFX/HUD/new_level2", weaponBackgroundBox.Get(), {256, 202, -0.1f}, 0);
            hasUpgradeBadge = true;
        }
        // The status runs from 0 to 1 and the drawn scale is half of it. A frame of 0.05 s adds
        // 0.3, or 0.15 of scale, and the full size is reached after a sixth of a second.
        upgradeBatchStatus = std::min(upgradeBatchStatus + BADGE_SPEED * dt, 1.0f);
    } else {
        // A badge that was never made has nothing to shrink.
        if (!upgradeBadge.Get()) return;
        upgradeBatchStatus = std::max(upgradeBatchStatus - BADGE_SPEED * dt, 0.0f);
    }
    if (engine::SceneObject* badge = upgradeBadge.Get())
        badge->transform.localScale = {0.5f * upgradeBatchStatus, 0.5f * upgradeBatchStatus, 1};
}
