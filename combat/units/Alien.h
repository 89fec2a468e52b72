#pragma once

#include <vector>

#include "combat/playfield/DecorationCollider.h"
#include "combat/playfield/PlayfieldFX.h"
#include "combat/units/AlienData.h"
#include "combat/units/WeaponData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class AlienImpactFX;
class AlienManager;
class ProjectileData;

// The scene object that shows one alien or playfield object: it runs its model's behaviour,
// picks the frame for walking, running, attacking, blinking, knock-back, breeding, raging,
// shielding, growing and exploding from the kind's sheets, mirrors the side row for the right
// facing, draws the health bar, the pack-leader star, the target crosshair and the flight shadow,
// tints raging units, fades dead ones out and hosts the impact effects of hits and elements.
//
// Sheets hold one row of frames per facing (down, up, side; the side row faces left).
//
// The alien manager drives it; the engine skips its Update (enabled is off).
class Alien : public engine::Behaviour {
public:
    // How the blink sheet is played.
    enum class BlinkMode : int { NONE = 0, SIMPLE = 1, DOUBLE = 2, SCRATCH = 3 };

    // --- constants ---
    // Height of a standard figure, map units; places the bar, star and crosshair.
    static constexpr float ALIEN_HEIGHT = 100;
    // The bar's size before the model's factors, and the fill's inset (pixels).
    static constexpr float DEFAULT_HEALTH_BAR_WIDTH = 64;
    static constexpr float DEFAULT_HEALTH_BAR_HEIGHT = 9;
    static constexpr float HEALTH_BAR_SPACER = 3;
    // Sizes at which a vegetable shows its next growth stage (99 is never reached).
    static constexpr float VEGGY_GROW_STATES[5] = {0.35f, 0.575f, 0.8f, 0.9f, 99};

    // The look of a kind: its images, figure height, sprite drop below the foot point, death
    // effect and animation values. Paths are resource paths; empty where the kind has none.
    struct KindLook {
        const char* walk = "";
        const char* run = "";
        const char* attack = "";
        const char* knockback = "";
        const char* blink = "";
        const char* special = "";
        const char* grow = "";
        const char* overlay = "";
        const char* underlay = "";
        // The single image of a kind without sheets.
        const char* sprite = "";
        float heightFactor = 1;
        float visualOffsetY = 24;
        PlayfieldFX::FXType deathAnimation = PlayfieldFX::FXType::NONE;
        // Walk cycle {0, 1, 0, 2} instead of {0, 1, 2}.
        bool walkSteps0102 = false;
        int attackFrames = 2;
        // Attack steps {0, 1, 2} (three attack frames) or {0, 1, 0} (sub-commanders).
        bool attackSteps012 = false;
        bool attackSteps010 = false;
        float walkSpeed = 0.15f;
        float scaleMultiplier = 1;
        BlinkMode blinkMode = BlinkMode::SIMPLE;
        // The UFO's six-frame spin.
        bool ufo = false;
    };
    static KindLook GetKindLook(AlienData::AlienKind k);

    Alien() { enabled = false; }

    // --- life cycle ---
    // Takes the model (its unit becomes this view) and the manager, and builds the figure, the
    // growth overlay of VEGGY_3 and the pack-leader star.
    void Create(const AlienData& ad, AlienManager* p);
    void Dispose() {}
    // Build the flight shadow and the health bar on first need.
    void CreateShadow();
    void CreateHealthBar();

    // --- per frame ---
    // The model's behaviour, then frame, mirroring, fade and tint, crosshair, bar, growth display,
    // placement and shadow; dt in seconds (slowed during a time freeze).
    void Update(float dt) override;

    // --- marks and effects ---
    // Shows or hides the crosshair of the squad's ranged target.
    void FlagAsTarget(bool t);
    // A projectile hit: the element's standard duration (lengthened by a damage-over-time
    // extender of the firing hero) for the next form.
    void CreateImpactFX(const ProjectileData& pd, WeaponData::Special ws, float dMultiplier);
    // Starts or lengthens the element's effect (lightning, acid, fire); dummies also get a wood
    // splinter and creatures a flesh hit. Nothing on a dead unit.
    void CreateImpactFX(WeaponData::Special ws, float duration, float dMultiplier);

    // --- rules ---
    // The frame of a walk step or attack step in a sheet with framesPerRow frames per facing row.
    static int SheetFrame(int frame, int facing, int framesPerRow) {
        return frame + std::min(facing, 2) * framesPerRow;
    }
    // The frame of the shield pose with t of full seconds left: 3, 2, 1, 0 over the first and the
    // last 0.4 s, 3 in between.
    static int ShieldFrame(float t, float full);

    // Child of the unit's object carrying the size scale and the vertical offset; parent of the
    // figure, bar, star, crosshair and impact effects.
    engine::ObjectHandle alienBaseObject;
    engine::ObjectHandle alienSprite;
    engine::ObjectHandle alienOverlay, alienUnderlay;
    engine::ObjectHandle alienPackLeaderStar;
    engine::SpritePtr mySprite;
    std::vector<engine::SpritePtr> tilesAlienSpriteWalk, tilesAlienSpriteRun, tilesAlienSpriteAttack,
        tilesAlienSpriteGrow, tilesAlienSpriteKnockback, tilesAlienSpriteBlink, tilesAlienSpriteSpecial,
        tilesAlienSpriteOverlay, tilesAlienSpriteUnderlay;
    engine::Ref<engine::SpriteRenderer> alienSpriteRenderer;
    // The running element effects.
    engine::Ref<AlienImpactFX> fireFX, lightningFX, acidFX;
    bool hasFireFX = false, hasLightningFX = false, hasAcidFX = false;
    // Which sheets exist and are not empty.
    bool hasGrowAnimation = false, hasWalkAnimation = false, hasRunAnimation = false,
         hasBlinkAnimation = false;
    BlinkMode blinkMode = BlinkMode::SIMPLE;
    // The model, owned here.
    AlienData alienData;
    engine::Ref<AlienManager> parent;
    // The crosshair, the bar's background and fill, the flight shadow.
    engine::ObjectHandle targetFlagSprite;
    engine::ObjectHandle healthBarOuter, healthBarInner;
    engine::ObjectHandle shadowSprite;
    bool hasShadow = false, showShadow = false;
    float alphaShadow = 0;
    // The sprite is drawn this far below the foot point.
    float visualOffsetY = 0;
    // Blink clock of a growing vegetable.
    float growBlinkTimer = 0;
    // Opacity: 1 alive, fading to 0 after death.
    float alphaFade = 1;
    bool hasTargetFlag = false;
    // The unit is marked as the squad's ranged target.
    bool targetFlagActive = false;
    float targetFlagTimer = 0;
    bool hasHealthBar = false;
    float healthBarWidthMultiplier = 1, healthBarHeightMultiplier = 1;
    // Fill shown (1 full), easing down to the true fraction; the bar's opacity factor.
    float visualHealthBarStatus = 1;
    float healthBarFadeStatus = 0;
    bool healthBarMaxStatusReached = false;
    bool hasGrowthOverlay = false;
    // Height of the figure relative to ALIEN_HEIGHT, and the kind's extra drawing scale.
    float heightFactor = 1;
    float scaleMultiplier = 1;
    // Growth stage shown (vegetables 0 to 4, eggs 0 or 1); the rage tint is on.
    int visualState = 0;
    bool visualRage = false;
    // Walk and special-frame clock, the UFO's spin clock, the blink clock and FLESHY_2's run-burst
    // clock (seconds).
    float animationTimer = 0;
    float ufoAnimationTimer = 0;
    float blinkTimer = 0;
    float screamRunTimer = 0;
    // Effect played at death.
    PlayfieldFX::FXType deathAnimation = PlayfieldFX::FXType::NONE;
    // The sprite is mirrored.
    bool invertSpriteStatus = false;
    // A playfield collider belongs to this unit (bound props), removed at death.
    bool hasConnectedCollider = false;
    engine::Ref<DecorationCollider> connectedCollider;
    // Frame sequences of one walk cycle and one attack, frames per row of the walk, knock-back
    // and attack sheets, and seconds per walk step and attack frame.
    std::vector<int> animationWalkSteps{0, 1, 2};
    std::vector<int> animationAttackSteps{0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    int animationWalkFrames = 3;
    int animationKnockbackFrames = 1;
    float animationWalkSpeed = 0.15f;
    float animationAttackSpeed = 0.15f;
    int animationAttackFrames = 2;

private:
    bool isUfo_ = false;
    void ChooseFrame(float dt);
    // The bar's fill and opacity run on the unscaled frame time (dt where there is none).
    void UpdateHealthBar(float dt);
    // The vertical correction of the growth display (and sets the base's scale).
    float UpdateGrowth(float dt);
    void SetFrame(const std::vector<engine::SpritePtr>& sheet, int frame);
    void SetFigureColor(engine::Color c);
};
