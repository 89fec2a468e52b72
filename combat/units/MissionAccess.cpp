/*
 * Gives the unit code one null-tolerant route from the game manager singleton to the mission's
 * managers. Each lookup starts at Game() and tests it before reading a member, so a caller has to
 * test just the pointer it gets back. Hard mode reads false, and sounds and shakes are dropped,
 * when the object behind them is absent.
 */
#include "combat/units/MissionAccess.h"

#include "combat/playfield/FXManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "state/PlayerData.h"

namespace mission {

const GameManager* Game() { return GameManager::instance; }

PlayfieldManager* Playfield() {
    const GameManager* gm = Game();
    return gm ? gm->playfieldManager.Get() : nullptr;
}

// The squad hangs off the playfield, not the game manager, so a null at either step ends the
// lookup in null.
Squad* CurrentSquad() {
    PlayfieldManager* pf = Playfield();
    return pf ? pf->squad.Get() : nullptr;
}

AlienManager* Aliens() {
    const GameManager* gm = Game();
    return gm ? gm->alienManager.Get() : nullptr;
}

ProjectileManager* Projectiles() {
    const GameManager* gm = Game();
    return gm ? gm->projectileManager.Get() : nullptr;
}

FXManager* Effects() {
    const GameManager* gm = Game();
    return gm ? gm->fxManager.Get() : nullptr;
}

PlayerData* Player() {
    const GameManager* gm = Game();
    return gm ? gm->playerData.get() : nullptr;
}

bool HardMode() {
    const PlayerData* pd = Player();
    return pd && pd->hardMode;
}

void Play(SoundManager::SFX sfx) {
    const GameManager* gm = Game();
    if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr) sm->PlaySFX(sfx);
}

void Shake(float t, float i) {
    if (PlayfieldManager* pf = Playfield()) pf->ScreenShake(t, i);
}

}  // namespace mission
