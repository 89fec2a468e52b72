#pragma once

#include <vector>

#include "combat/playfield/PlayfieldFX.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class AlienData;
class HeroData;

// Runs the short animated effects of a mission (explosions, impacts, shock waves, bursts, death
// splashes, heal particles): creates each on the playfield's map holder, advances it once per
// main-loop frame and destroys it when it has played. A large explosion spreads into rings of
// smaller ones, and the two explosion sounds each have a cool-down. The effect objects are never
// handed to the callers.
//
// The game manager drives Update; the engine skips it (enabled is off).
class FXManager : public engine::Behaviour {
public:
    // Cool-down of either explosion sound after it has started, seconds.
    static constexpr float EXPLOSION_MIN_DELAY = 0.25f;

    FXManager() { enabled = false; }

    // --- life cycle ---
    // Empties the effect list.
    void Init();
    // Disposes and destroys every effect, first to last, and empties the list.
    void Dispose();

    // --- per frame ---
    // Advances every effect (a tenth as fast during the playfield's time freeze), destroys the
    // finished ones and runs the sound cool-downs down by the same step; dt in seconds.
    void Update(float dt) override;

    // --- requests ---
    // An effect at ground point (x, y) with height h, start delay d seconds and uniform scale.
    void AddFX(PlayfieldFX::FXType ft, float x, float y, float h, float d, float scale = 1);
    // An effect that follows the alien, oY units above its ground position.
    void AddFX(PlayfieldFX::FXType ft, const AlienData& ad, float d, float oY, float scale = 1);
    // An effect that follows the hero (the rising heal and energy particles).
    void AddFX(PlayfieldFX::FXType ft, const HeroData& hd, float d, float oY, float scale = 1);
    // An explosion of radius r: one effect at the point, and from r 100 on rings of further ones
    // on the ground ellipse around it, each ring a little later; plays the type's explosion sound
    // unless it is cooling down.
    void AddExplosion(PlayfieldFX::FXType fxType, float x, float y, float h, float r);
    // A TOXIC_SUICIDE effect at the point with the flesh-splash sound; r is not used.
    void AddToxicSuicide(float x, float y, float h, float r);

    // The effects on the field, in creation order; the manager owns them.
    std::vector<engine::Ref<PlayfieldFX>> fxList;
    // Cool-downs of the EXPLOSION and EXPLOSION_AS sounds, seconds: a sound may start only while
    // its value is below 0; both keep falling below 0.
    float explosionSFXPlayerDelay = 0;
    float explosionSFXAlienDelay = 0;

private:
    // A new effect object from its template; null (logged by the factory) when it is missing.
    static PlayfieldFX* MakeEffect();
    // Gives a set-up effect its delay, puts it under the map holder at (x, y) with the depth of
    // ground height groundY and the scale, and keeps it last in the list.
    void Attach(PlayfieldFX& fx, float x, float y, float groundY, float d, float scale);
};
