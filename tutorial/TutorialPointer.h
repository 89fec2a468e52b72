#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "tutorial/TutorialData.h"

// The swinging hand that screens, the world map and the playfield place next to the element a
// tutorial asks the player to use. Its owner creates it and leaves it there; every frame the
// pointer decides by its location's rule (or the owner's manual toggle) whether it should be
// seen, and fades in or out within a third of a second. The hand is a child object of the
// pointer, reached through a handle only.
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

    // What the visibility rules look at, gathered from the game once per check.
    struct Facts {
        // The tutorial manager's active quest and its progress.
        TutorialData::TutorialQuest quest = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
        int questProgress = 0;
        // The tutorial screen is up; the result screen is shown.
        bool tutorialScreen = false;
        bool resultScreen = false;
        // The player record's highest difficulty beaten.
        int highestDifficultyBeaten = 0;
        // The warehouse holds the ingredients of the recipes with ids 1 and 3.
        bool recipe1Ready = false;
        bool recipe3Ready = false;
        // The first kitchen's queue has room; its free slots; its slot count.
        bool freeSlot = false;
        int slotsAvailable = 0;
        int storageSlots = 0;
        // The cash covers the dearest next weapon level of the squad.
        bool affordWeaponUpgrade = false;
        // Productions started since the last mission ended.
        int postMissionProduction = 0;
        // The weapon-upgrade tutorial and the turret quest are solved.
        bool upgradeWeaponsSolved = false;
        bool craftTurretSolved = false;
        // A hero has an improvement to spend.
        bool heroImprovementAvailable = false;
        // Screens that are open.
        bool upgradeScreen = false;
        bool confirmDialog = false;
        bool droneUpgradeScreen = false;
        bool equipScreen = false;
        // The auto-turret's crafting entry exists, and its level (0: not crafted yet).
        bool turretKnown = false;
        int turretLevel = 0;
        // The combat drill: the squad has been moved, the squad index of the hero the drill asks
        // for (-1 for none), and whether that hero is the selected one.
        bool tutorialMovementUsed = false;
        int requestedHero = -1;
        bool requestedHeroSelected = false;
    };

    // --- life cycle ---
    // Stores the direction (degrees about the view axis) and the rule, sets the swing range to
    // 25 and makes the hand as a child, turned by rot and invisible at scale 0. The swing's phase
    // depends on rot, so that hands pointing at right angles swing in opposite phase.
    void Create(float rot, PointerLocation pl);

    // --- per frame ---
    // Swings the hand along its direction and fades it toward the rule's verdict; destroys the
    // pointer once a removal has faded it out.
    void Update(float dt) override;

    // --- owner's controls ---
    // From now on the hand is visible exactly when b, whatever its own rule says.
    void SetManualToggle(bool b);
    // Fades the hand out for good; the pointer destroys its own object once it is invisible.
    void TriggerRemoveMe();

    // --- visibility ---
    // The rule of this pointer's location on the current game state, or the manual toggle.
    bool CheckVisibleCondition() const;
    // The rule of a location on the given facts; no manual toggle.
    static bool VisibleByRule(PointerLocation pl, const Facts& f);
    // The facts of the current game; absent managers count as nothing there.
    static Facts GatherFacts();

    // Full swings per second times 2 pi; fade per second; the hand's scale when fully visible.
    static constexpr float SWING_SPEED = 5;
    static constexpr float FADE_SPEED = 3;
    static constexpr float HAND_SCALE = 0.8f;
    // The hand's sprite.
    static constexpr const char* HAND_SPRITE = "GFX/Tutorial/hand_pointer_256";

    // The hand object, a child of the pointer, and its sprite renderer.
    engine::ObjectHandle arrow;
    engine::Ref<engine::SpriteRenderer> arrowComponent;
    // The hand's current local scale and offset (the swing), parent units.
    engine::Vec3 arrowScale{0, 0, 1};
    engine::Vec3 arrowPosition{0, 0, 0};
    // Visibility, 0 to 1; the hand's scale is HAND_SCALE x this.
    float arrowStatus = 0;
    // Swing clock, seconds.
    float arrowTimer = 0;
    // Fading out for removal, and to be destroyed once faded out.
    bool moveOut = false;
    bool removeMe = false;
    // Direction of the hand in degrees, counter-clockwise.
    float rotation = 0;
    // Swing amplitude in the parent's units; owners may set it right after Create.
    float pointingRange = 25;
    // The owner decides the visibility, and what it decided.
    bool hasManualToggle = false;
    bool manualToggle = false;
    // Which visibility rule applies.
    PointerLocation pointerLocation = PointerLocation::NONE;
};
