#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseItem.h"

class HeroUpgradeData;
class WeaponData;

// The card of one weapon in an item grid: a blueprint (background by rarity) with the weapon's
// picture, damage, energy cost, three info icons and its level plate, a frame while the weapon's
// hero carries it, a pulsing "new" badge for a newly gained weapon and an "upgrade" badge while the
// next level is affordable. A weapon for sale also gets a buy strip with its crystal price below.
// Both buttons send GAME_EVENT_SHOW_UPGRADE_WEAPON with the weapon; the card changes nothing.
//
// The blueprint is laid out in a 320 x 224 unit space scaled to the card's width.
class ItemInventoryWeapon : public BaseItem {
public:
    static constexpr float BLUEPRINT_WIDTH = 320;
    static constexpr float BLUEPRINT_HEIGHT = 224;
    // The upgrade badge grows and shrinks at this many scale units per second, to 0.5.
    static constexpr float BADGE_SPEED = 6;

    // The blueprint background of a rarity, below "GFX/HUD/".
    static std::string BackgroundFor(int rarity);
    // Damage as the card shows it: rounded half to even.
    static int RoundedDamage(float damage);

    // --- life cycle ---
    // Builds the card for wd, w x h card units, input depth tz, touch scale s.
    void Create(WeaponData* wd, float w, float h, float tz, float s);
    void Dispose() override;
    // Level, damage, equipped frame and both badges follow the records.
    void Update(float dt) override;

    // --- parts ---
    engine::ObjectHandle weaponButton;
    engine::ObjectHandle weaponBackgroundBox;
    engine::ObjectHandle weaponIcon, weaponIconT6;
    engine::ObjectHandle weaponDamageText;
    engine::ObjectHandle weaponEnergyIcon, wepaonEnergyText;
    std::array<engine::ObjectHandle, 3> weaponInfoIcon;
    engine::ObjectHandle levelIcon, levelText;
    engine::ObjectHandle weaponEquippedOwner;
    engine::ObjectHandle newBadge, upgradeBadge;
    engine::ObjectHandle tutorialPointer;
    bool hasTutorialPointer = false;
    engine::ObjectHandle startButton, startButtonBackground, startButtonText, startButtonIcon;

    // --- state ---
    WeaponData* weaponData = nullptr;
    float touchScale = 1;
    // Height of the buy strip and the gap above it; 0 when not for sale.
    float buttonHeight = 0;
    float buttonSpacer = 4;
    int visualLevel = 0;
    int visualDamage = 0;
    std::string visualEnergy;
    float buttonScaleX = 1, buttonScaleY = 1;
    float weaponBackgroundHeight = 0, weaponBackgroundWidth = 0;
    float overScale = 0.14f;
    float buttonOffsetX = 0;
    bool forSale = false;
    bool isEquipped = false;
    bool hasNewBadge = false;
    int shineFXCount = 0;
    bool hasUpgradeBadge = false;
    // 0..1.
    float upgradeBatchStatus = 0;
    // Seconds the new badge has pulsed.
    float animT = 0;
    HeroUpgradeData* weaponOwner = nullptr;

private:
    void BuildBlueprint();
    void BuildBuyStrip();
    void CheckForTutorialPointer();
};
