#pragma once

#include <string>

#include "combat/units/HeroData.h"
#include "engine/scene/ObjectHandle.h"
#include "state/DroneUpgradeData.h"
#include "ui/BaseItem.h"

class CraftingData;

// A workshop card in the weapons building: one drone attribute (its level, value and an upgrade
// badge while alien tech covers the next level) or one crafting item (its level, effect value, the
// portrait of the hero carrying it and an upgrade badge while its next level can be paid). A card
// of a locked item shows a lock instead of its level. A tap sends
// GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CARD with the attribute (NONE on an item card) and the item
// (null on an attribute card); the card changes nothing.
//
// The blueprint is laid out in a 320 x 224 unit space scaled to the card's width.
class ItemDroneUpgrade : public BaseItem {
public:
    static constexpr float BLUEPRINT_WIDTH = 320;
    static constexpr float BLUEPRINT_HEIGHT = 224;
    // The badge grows and shrinks at this many scale units per second, to 0.5.
    static constexpr float BADGE_SPEED = 6;
    static constexpr float BADGE_MAX_SCALE = 0.5f;

    // The item's user as its portrait path; the pack leader's for anyone but the family.
    static std::string PortraitFor(HeroData::HeroID id);
    // Whether a card made now gets an upgrade badge: an attribute while alien tech reaches its
    // level number, an item while it is unlocked, below its top level and alien tech and the three
    // materials pay its next level.
    static bool BadgeAtCreation(DroneUpgradeData::Attributes ad, const CraftingData* cd);
    // Whether the badge grows this frame (else it shrinks): the attribute's price is covered, or the
    // item's stars, costs and level allow its next level.
    static bool BadgeGrows(DroneUpgradeData::Attributes ad, const CraftingData* cd);

    // An attribute card (ad not NONE, cd null) or an item card (ad NONE, cd set): w x h card units,
    // input depth tz, touch scale s.
    void Create(DroneUpgradeData::Attributes ad, CraftingData* cd, float w, float h, float tz, float s);
    void Dispose() override;
    // Level, value, carrier and badge follow the records.
    void Update(float dt) override;
    // The tutorial's hand on the auto turret's card during the crafting quest.
    void CheckForTutorialPointer();

    bool IsAttributeCard() const { return craftingData == nullptr; }

    // --- parts ---
    engine::ObjectHandle droneButton;
    engine::ObjectHandle droneBackgroundBox;
    engine::ObjectHandle droneUpgrade;
    engine::ObjectHandle droneUpgradeIcon;
    engine::ObjectHandle droneUpgradeText;
    engine::ObjectHandle equipOverlay;
    engine::ObjectHandle equipMember;
    HeroData::HeroID visualEquippedBy = HeroData::HeroID::NONE;
    engine::ObjectHandle levelIcon;
    engine::ObjectHandle levelText;
    engine::ObjectHandle levelLocked;
    engine::ObjectHandle upgradeBadge;
    bool hasUpgradeBadge = false;

    // --- state ---
    CraftingData* craftingData = nullptr;
    DroneUpgradeData::Attributes dAtt = DroneUpgradeData::Attributes::NONE;
    float touchScale = 1;
    std::string visualEffect;
    int visualLevel = 0;
    float droneBackgroundHeight = 0, droneBackgroundWidth = 0;
    float overScale = 0.14f;
    float buttonScaleX = 1, buttonScaleY = 1;
    // 0..1.
    float upgradeBatchStatus = 0;
    bool hasLevelText = false;
    bool hasTutorialPointer = false;
    engine::ObjectHandle tutorialPointer;

private:
    void ShowCarrier(HeroData::HeroID user);
    void SetLevelShown(int level);
};
