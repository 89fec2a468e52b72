#pragma once

#include <array>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class HeroData;
class HeroUpgradeData;
class Squad;

// The scene object that shows one family member in combat: the figure and its weapon as two
// stacked sprite layers, walking, attacking (with the daughter's spin), riding the drone, a red
// hit flash, the marker under the selected hero, the warning icon over the head, the reach of the
// daughter's and the mother's melee swings, and the level-up sequence that refills the hero.
//
// Sheets hold one row per facing (down, up, side; the side row faces left and is mirrored for
// right): 3 walk frames, 2 attack frames per row, and 2 transport frames.
//
// The model drives Update; the engine skips it (enabled is off).
class Hero : public engine::Behaviour {
public:
    // --- constants ---
    // Hit flash units per second.
    static constexpr float HIT_ANIMATION_SPEED = 4;
    // Depth of the warning icon, of the attack indicator, relative to their parents.
    static constexpr float WARNING_Z_OFFSET = -25;
    static constexpr float ATTACK_INDICATOR_Z_OFFSET = 0.1f;
    // Height from which the level-up flash falls, and the sequence's seconds.
    static constexpr float LEVEL_UP_START_HEIGHT = 800;
    static constexpr float LEVEL_UP_ANIMATION_TIME = 1.75f;
    // Height of the selection marker over the hero's point.
    static constexpr float SELECT_OFFSET_Y = 8;

    Hero() { enabled = false; }

    // --- life cycle ---
    // Links model and squad and builds the layers, marker, warning icon, indicator and flashes.
    void Create(HeroData* hd, Squad* p);

    // --- per frame ---
    // Pose and frame, indicator, mirroring, warning, hit flash, marker and level-up; dt in seconds.
    void Update(float dt) override;
    // Starts an attack animation of t seconds, style st (0 normal, 1 special).
    void OnAttack(float t, int st);

    // --- accessors ---
    void SetSelected(bool s) { isSelected = s; }
    int GetDirection() const { return direction; }
    void SetDirection(int d) { direction = d; }
    void SetAttackDirection(int d) { attackDirection = d; }
    float GetMovementSpeed() const { return movementSpeed; }
    void SetMovementSpeed(float ms) { movementSpeed = ms; }
    engine::Vec2 GetMovementVector() const { return movementVector; }
    // Stores the move (difX, difY) of dt seconds and its speed; above a speed of 10 the move also
    // sets the walking facing.
    void SetMovementVector(float difX, float difY, float dt);

    // --- rules ---
    // The frame index of a pose: walk frame row x 3 + step of {0, 1, 0, 2}, attack frame row x 2 +
    // 0/1; row = min(facing, 2). Out-of-range steps are clamped.
    static int WalkFrame(int facing, int step);
    static int AttackFrame(int facing, int beat);
    // The warning the hero should show (0 none, 1 critical health, 2 low energy, 3 energy nearly
    // empty, 4 weapon warm, 5 weapon hot, 6 low health) and whether a change from `current` to it
    // may happen at once.
    static int WantedWarning(const HeroData& hd);
    static bool IsImmediateWarningChange(int current, int wanted);

    // Figure and weapon-layer sheets (walk, attack), frame for frame alike, and the poses on the
    // drone.
    std::vector<engine::SpritePtr> tilesHeroSpriteWalk;
    std::vector<engine::SpritePtr> tilesHeroSpriteAttack;
    std::vector<engine::SpritePtr> tilesHeroWeaponWalk;
    std::vector<engine::SpritePtr> tilesHeroWeaponAttack;
    std::vector<engine::SpritePtr> tilesHeroSpriteTransport;
    // The figure and weapon layers and their renderers.
    engine::ObjectHandle heroSprite;
    engine::ObjectHandle heroWeapon;
    engine::Ref<engine::SpriteRenderer> heroSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> heroWeaponRenderer;
    // The model, owned by the squad, which outlives every frame of this view.
    HeroData* heroData = nullptr;
    // The hero's progression record (its level-up flag starts the level-up sequence).
    HeroUpgradeData* heroUpgradeData = nullptr;
    // The squad.
    engine::Ref<Squad> parent;
    // The figure stands this far below the hero's point (its sheets leave the room free).
    float visualOffsetY = 48;
    // Hit flash: 1 when the hero is hit, running down to 0.
    float isHitAnimation = 0;

    // The marker under the selected hero, the warning icon, the two level-up flashes and the
    // reach indicator (daughter and mother only).
    engine::ObjectHandle selectedSprite;
    engine::ObjectHandle warningSprite;
    engine::ObjectHandle levelUpSpriteA;
    engine::ObjectHandle levelUpSpriteB;
    engine::ObjectHandle attackIndicatorSprite;
    // Seconds left of the attack animation, and its style (0 normal, 1 special).
    float attackAnimationTime = 0;
    int attackAnimationStyle = 0;
    // The warning shown (see WantedWarning), the icon variation shown (kept while it shrinks),
    // the icon's size 0 to 0.6, seconds since the last change, and the bobbing clock.
    int warningState = 0;
    int visualWarningState = 0;
    float warningScaleTimer = 0;
    float warningChangeTimer = 0;
    float warningAnimationTimer = 0;
    // Clock of the level-up sequence.
    float levelUpAnimationTimer = 0;
    // Indicator clock, its length, its full scale (weapon range / 21.25), and the bearing it
    // points at.
    float attackIndicatorTime = 0;
    float attackIndicatorMaxTime = 0.3f;
    float attackIndicatorMaxScale = 0;
    float attackIndicatorAngle = 0;
    bool hasAttackIndicator = false;
    bool showAttackIndicator = false;
    // This hero is the one the player controls (set by the squad).
    bool isSelected = false;
    // The marker object is active, and its opacity 0 to 1.
    bool visualSelectedActive = false;
    float visualSelectedState = 0;
    // The level-up sequence runs, and its refill is done.
    bool levelUpAnimation = false;
    bool levelBonusTriggered = false;
    // Walk clock.
    float animationTimer = 0;

private:
    // Facing of walking and of the current attack: 0 down, 1 up, 2 left, 3 right.
    int direction = 0;
    int attackDirection = 0;
    // (|dx| + |dy|) / dt of the last move, and the move itself.
    float movementSpeed = 0;
    engine::Vec2 movementVector{0, 0};
    // The layers are mirrored now.
    bool invertSpriteStatus = false;
    static constexpr std::array<int, 4> animationWalkSteps{0, 1, 0, 2};
    static constexpr int animationWalkFrames = 3;
    static constexpr int animationShootFrames = 2;
    static constexpr float animationWalkSpeed = 0.15f;
    static constexpr float animationAttackSpeed = 0.15f;
    // 0, 1, 0, 1, ...: the attack beats, enough for attacks of up to 3.4 seconds.
    static constexpr int ATTACK_STEPS = 34;

    bool Carried() const;
    void UpdateIndicator(float dt);
    void UpdateWarning(float dt, bool mirrored);
    void UpdateMarker(float dt);
    // Runs the level-up sequence; returns the brightness it gives the figure (1 outside it).
    float UpdateLevelUp(float dt);
    static void Show(const std::vector<engine::SpritePtr>& sheet, int frame, engine::SpriteRenderer* r);
};
