#pragma once

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class Alien;
class AlienData;
class Hero;
class HeroData;

// One short animated effect on the playfield: an explosion or impact, a shock wave, an egg
// burst, a broken barrel, crate or dummy, an alien's death splash, or a heal or energy particle
// rising over a hero. Its look is a function of its progress p = played time / play time (size,
// opacity and animation frame by the type's group). It may wait a delay first, and may follow
// an alien or a hero; once that unit is gone it stays where it last was and plays on.
//
// The effects manager drives Update; the engine skips it (enabled is off).
class PlayfieldFX : public engine::Behaviour {
public:
    enum class FXType : int {
        NONE = 0,
        EXPLOSION = 1,
        EXPLOSION_AS = 2,
        TOXIC_EXPLOSION = 3,
        PLASMA_IMPACT = 4,
        TOXIC_SUICIDE = 5,
        SHOCKWAVE_START = 6,
        SHOCKWAVE_BASIC = 7,
        SHOCKWAVE_ELECTRIC = 8,
        SHOCKWAVE_DRAIN = 9,
        SHOCKWAVE_MULTISHOT = 10,
        SHOCKWAVE_FIRE = 11,
        SHOCKWAVE_COMMANDER_AOE = 12,
        SHOCKWAVE_HEAL = 13,
        SHOCKWAVE_END = 14,
        EGGSPLOSION = 15,
        EGGSPLOSION2 = 16,
        EGG_IMPACT = 17,
        BARREL_BURST = 18,
        CRATE_BIG_BURST = 19,
        CRATE_SMALL_BURST = 20,
        ALIEN_BOX_BURST = 21,
        DUMMY_BURST = 22,
        DUMMY_BURST_LARGE = 23,
        LIFE_HEAL = 24,
        ENERGY_HEAL = 25,
        DEATH_SPLASH_START = 26,
        DEATH_SPLASH_FLESH = 27,
        DEATH_SPLASH_FISH = 28,
        DEATH_SPLASH_VEGGY = 29,
        DEATH_SPLASH_COMMANDER = 30,
        DEATH_SPLASH_FLESH_TALL = 31,
        DEATH_SPLASH_FISH_TALL = 32,
        DEATH_SPLASH_VEGGY_TALL = 33,
        DEATH_SPLASH_COMMANDER_TALL = 34,
        DEATH_SPLASH_COMMANDER_EXTRA_TALL = 35,
        DEATH_SPLASH_END = 36,
        TOXIC_CLOUD = 37,
        HELPER_EXPLOSION = 38,
    };

    // The fixed look of a type: play time, size factor, graphics, sprite lift and depth shift.
    struct Look {
        // Seconds; 0 for the range markers, which never show.
        float playTime = 0;
        float sizeFactor = 1;
        // Resource path of the sheet (frames > 0) or of the single sprite (frames 0); empty: none.
        const char* path = "";
        int frames = 0;
        float visualOffsetY = 0;
        float drawOrderCorrectionY = 48;
    };
    // The look of a type; the empty look for the range markers and values outside the enumeration.
    static Look GetLook(FXType ft);
    // Shock waves are 7 to 13, death splashes 27 to 35.
    static bool IsShockwave(FXType ft);
    static bool IsDeathSplash(FXType ft);

    PlayfieldFX() { enabled = false; }

    // --- set-up ---
    // A point effect at ground point (x, y) and height h; invisible (size 0) until it first plays.
    void Create(FXType ft, float px, float py, float ph);
    // An effect that follows the alien, drawn oY units above its ground position.
    void Create(FXType ft, const AlienData& ad, float oY);
    // An effect that follows the hero: it sways and rises from the hero's position.
    void Create(FXType ft, const HeroData& hd, float oY);
    void SetDelay(float d) { delay = d; }

    // --- per frame ---
    // Follows, places, waits out the delay, then plays; sets removeMe when played. dt in seconds.
    void Update(float dt) override;
    // Nothing to release: the manager destroys the object.
    void Dispose() {}

    // Ground position in map units and height above it (height lifts the sprite, not the depth).
    float x = 0;
    float y = 0;
    float h = 0;
    // The child sprite object and its renderer.
    engine::ObjectHandle fxSprite;
    engine::Ref<engine::SpriteRenderer> fxSpriteRenderer;
    // Frames of an animated type (frame k is entry k), or the sprite of a single-image type.
    std::vector<engine::SpritePtr> fxAnimation;
    engine::SpritePtr mySprite;
    FXType fxType = FXType::NONE;
    // Seconds left to play, from maxTimer down to 0; the type's play time.
    float timer = 0;
    float maxTimer = 0;
    float scaleMultiplier = 1;
    // Subtracted from h when the sprite is lifted, and from y for the depth.
    float visualOffsetY = 0;
    float drawOrderCorrectionY = 48;
    // Set when played; the manager then destroys the effect.
    bool removeMe = false;
    // Seconds to wait before playing.
    float delay = 0;
    bool hasAnimation = false;
    int maxAnimationFrames = 0;
    // The alien or hero followed: their views, which report when the unit is gone.
    bool updateWithAlienData = false;
    engine::Ref<Alien> alienData;
    bool updateWithHeroData = false;
    engine::Ref<Hero> heroData;
    // Added to y for the object's position, not for its depth.
    float additionalOffsetY = 0;

    // --- what the sprite shows (kept for the tests and the view) ---
    // Uniform sprite scale, sprite opacity (0 to 1) and animation frame shown.
    float fxScale = 0;
    float fxAlpha = 1;
    int fxFrame = 0;

private:
    // The followed hero's position when last seen; a hero particle sways and rises from it.
    float heroX_ = 0;
    float heroY_ = 0;
    float heroH_ = 0;
    void Place();
    void Play(float dt);
    void Show();
};
