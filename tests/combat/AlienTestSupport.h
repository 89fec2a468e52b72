#pragma once

// A mission with its units: the squad fixture (player record, weapons, crafting, hints, tutorials,
// a 16 x 16 plain map of 4032 x 4032 units with the squad at its centre, the alien and projectile
// managers) plus the
// sound, effects, loot and mission-object managers and the level records, with a level definition
// of the test's own as the running one. Frame runs the mission managers in the main loop's order.

#include <memory>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Projectile.h"
#include "combat/units/ProjectileManager.h"
#include "core/SoundManager.h"
#include "state/LevelProgressManager.h"
#include "tests/combat/MissionTestSupport.h"
#include "tests/combat/SquadTestSupport.h"

namespace combattest {

class AlienTest : public SquadTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        SquadTest::SetUp();
        gm->levelDataManager = std::make_unique<LevelDataManager>();
        gm->levelDataManager->Init();
        gm->levelProgressManager = std::make_unique<LevelProgressManager>();
        gm->levelProgressManager->Init(gm->levelDataManager.get());
        gm->soundManager = FromTemplate<SoundManager>(PrefabFactory::SOUND_MANAGER);
        ASSERT_TRUE(gm->soundManager);
        gm->soundManager->Create();
        gm->fxManager = FromTemplate<FXManager>(PrefabFactory::FX_MANAGER);
        gm->lootManager = FromTemplate<LootManager>(PrefabFactory::LOOT_MANAGER);
        gm->missionObjectManager = FromTemplate<MissionObjectManager>(PrefabFactory::MISSION_OBJECT_MANAGER);
        ASSERT_TRUE(gm->fxManager && gm->lootManager && gm->missionObjectManager);
        gm->fxManager->Init();
        gm->lootManager->Init();
        gm->missionObjectManager->Init();
        // Crits are possible once the combat tutorial is done.
        gm->tutorialManager->combatTutorialCleared = true;
        PlayerData& pd = *gm->playerData;
        pd.currentLevelData = &level;
        pd.currentLevelArea = 0;
        pd.currentLevelStage = 0;
        pd.currentPlayfieldLevel = 1;
        pd.currentLevelTimer = 180;
        level.maxAmount = 0;  // nothing spawns unless a test asks for it
        aliens = gm->alienManager.Get();
        projectiles = gm->projectileManager.Get();
        aliens->Init();
        // The playfield reads the test's map through the game's map reader.
        gm->mapManager = engine::Ref<MapManager>(maps);
        squad = &MakeSquad();
        for (int i = 0; i < SoundManager::SFX_SLOT_COUNT; ++i) ArmSound(static_cast<SoundManager::SFX>(i));
    }

    // A unit made as the spawner makes one: AlienData::Create at (x, y), its view under the map
    // holder, in the alien list.
    Alien* Spawn(AlienData::AlienKind k, float x, float y, int lvl = 1) {
        AlienData ad;
        ad.Create(k, lvl, x, y);
        Alien* view = aliens->CreateAlien(ad);
        aliens->AddAlien(view);
        return view;
    }
    // One frame of the mission managers (engine behaviours first, the end of the frame last).
    void Frame(float dt = kDt) {
        engine::Scene::Get().Update(dt);
        projectiles->Update(dt);
        aliens->Update(dt);
        gm->lootManager->Update(dt);
        gm->fxManager->Update(dt);
        gm->missionObjectManager->Update(dt);
        engine::Scene::Get().EndFrame();
    }
    void FramesFor(float seconds, float dt = kDt) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
    }
    // The projectile views' records in flight.
    Projectile* LastProjectile() {
        return projectiles->projectileList.empty() ? nullptr : projectiles->projectileList.back().Get();
    }
    // Whether the effect started since it was last asked about.
    bool Played(SoundManager::SFX sfx) {
        const bool played = gm->soundManager->sfxLastPlayTime[static_cast<size_t>(sfx)] == 0;
        ArmSound(sfx);
        return played;
    }
    void ArmSound(SoundManager::SFX sfx) { gm->soundManager->sfxLastPlayTime[static_cast<size_t>(sfx)] = 1; }
    // Moves the whole squad (heroes and centre) so that its centre is at (x, y).
    void SquadAt(float x, float y) {
        for (HeroData& hd : squad->squadData) Place(hd, x, y);
        squad->x = x;
        squad->y = y;
    }

    LevelDataManager::LevelData level;
    AlienManager* aliens = nullptr;
    ProjectileManager* projectiles = nullptr;
    Squad* squad = nullptr;
};

}  // namespace combattest
