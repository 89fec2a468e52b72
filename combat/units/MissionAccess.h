#pragma once

#include "core/SoundManager.h"

class AlienManager;
class FXManager;
class GameManager;
class PlayerData;
class PlayfieldManager;
class ProjectileManager;
class Squad;

// The running mission's managers as the units reach them through the game manager; each is null
// outside a mission (and in tests that do without it).
namespace mission {

const GameManager* Game();
PlayfieldManager* Playfield();
Squad* CurrentSquad();
AlienManager* Aliens();
ProjectileManager* Projectiles();
FXManager* Effects();
PlayerData* Player();
// The player record's hard mode.
bool HardMode();
// A sound effect, and a screen shake of t seconds at intensity i.
void Play(SoundManager::SFX sfx);
void Shake(float t, float i);

}  // namespace mission
