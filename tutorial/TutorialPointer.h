#pragma once

#include "engine/scene/Component.h"

// The swinging hand that screens, the world map and the playfield place next to the element a
// tutorial asks the player to use. The hand sprite is not made yet.
class TutorialPointer : public engine::Behaviour {
public:
    // Which visibility rule a pointer follows, named after where it points.
    enum class PointerLocation : int {
        NONE = 0,
        LEVEL_SELECTION = 1,
        KITCHEN = 2,
        WORKSHOP = 3,
        HOME = 4,
        STORAGE = 5,
        SHOP = 6,
        TUTORIAL_DIALOG = 7,
        FAMILY_DAD = 8,
        FAMILY_MOM = 9,
        FAMILY_DAUGHTER = 10,
        ATTACK_NORMAL = 11,
        ATTACK_SPECIAL = 12,
        MOVEMENT_STICK = 13,
        RECIPE_PRODUCE = 14,
        RECIPE_PRODUCED_EXIT_BUILDING = 15,
        RECIPE_INFO = 16,
        RECIPE_UPGRADE = 17,
        WEAPON_INFO = 18,
        WEAPON_UPGRADE = 19,
        WEAPON_SELECT = 20,
        FAMILY_INFO = 21,
        FREE_PRODUCTION_SLOT = 22,
        CRAFTING_INFO = 23,
        CRAFTING_BUY = 24,
        CRAFTING_ASSIGN = 25,
    };

    // Stores the direction (degrees about the view axis) and the rule; the swing range becomes
    // 25 and the hand starts at scale 0.
    void Create(float rot, PointerLocation pl);

    // From now on the hand is visible exactly when b, whatever its own rule says.
    void SetManualToggle(bool b);
    // Removes the hand for good; until the hand is drawn there is nothing to fade, so its object
    // goes at the end of the frame.
    void TriggerRemoveMe();

    // Direction of the hand in degrees.
    float rotation = 0;
    // Swing amplitude in the parent's units; owners may set it right after Create.
    float pointingRange = 25;
    // Which visibility rule applies.
    PointerLocation pointerLocation = PointerLocation::NONE;
    // Visibility, 0 to 1; the hand's scale is 0.8 x this.
    float arrowStatus = 0;
    // The owner decides the visibility, and what it decided.
    bool manualToggleActive = false;
    bool manualToggle = false;
    // The hand is being removed.
    bool removeMe = false;
};
