#pragma once

// A mission without the rest of the game: a game manager holding only what the effects, loot and
// mission objects reach (player record, stage records, level definitions, weapons, sounds), a
// playfield made by its own Create on a plain map, and the managers made from their templates as
// the mission's loading makes them. Step runs one frame in the main loop's order.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tests/combat/CombatTestSupport.h"

namespace combattest {

template <class T>
engine::Ref<T> FromTemplate(const std::string& path) {
    engine::SceneObject* object = PrefabFactory::Create(path);
    return object ? object->GetRef<T>() : engine::Ref<T>();
}

// Built on the playfield fixture: its map reader becomes the game manager's.
class MissionTest : public PlayfieldTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        PlayfieldTest::SetUp();
        GameManager::instance = &gm;
        gm.mapManager = engine::Ref<MapManager>(maps);
        gm.playerData = std::make_unique<PlayerData>();
        gm.levelDataManager = std::make_unique<LevelDataManager>();
        gm.levelDataManager->Init();
        gm.levelProgressManager = std::make_unique<LevelProgressManager>();
        gm.levelProgressManager->Init(gm.levelDataManager.get());
        gm.weaponManager = std::make_unique<WeaponManager>();
        gm.weaponManager->Init();

        gm.soundManager = FromTemplate<SoundManager>(PrefabFactory::SOUND_MANAGER);
        ASSERT_TRUE(gm.soundManager);
        gm.soundManager->Create();
        pf = Make(Ground(12, 8));
        ASSERT_NE(pf, nullptr);
        gm.playfieldManager = engine::Ref<PlayfieldManager>(pf);
        gm.alienManager = FromTemplate<AlienManager>(PrefabFactory::ALIEN_MANAGER);
        gm.lootManager = FromTemplate<LootManager>(PrefabFactory::LOOT_MANAGER);
        gm.fxManager = FromTemplate<FXManager>(PrefabFactory::FX_MANAGER);
        gm.missionObjectManager = FromTemplate<MissionObjectManager>(PrefabFactory::MISSION_OBJECT_MANAGER);
        ASSERT_TRUE(gm.alienManager && gm.lootManager && gm.fxManager && gm.missionObjectManager);
        aliens = gm.alienManager.Get();
        loot = gm.lootManager.Get();
        fx = gm.fxManager.Get();
        missions = gm.missionObjectManager.Get();
        aliens->Init();
        loot->Init();
        fx->Init();
        missions->Init();
        sq = pf->squad.Get();
        ASSERT_NE(sq, nullptr);
        for (int i = 0; i < SoundManager::SFX_SLOT_COUNT; ++i) ArmSound(static_cast<SoundManager::SFX>(i));
    }
    void TearDown() override {
        PlayfieldTest::TearDown();
        GameManager::instance = nullptr;
    }

    // One frame: the engine's behaviours (floating numbers, sounds), then the mission managers in
    // the main loop's order, then the end of the frame. The aliens report themselves to the guard
    // objects every frame here (the alien manager staggers that over ten frames).
    void Step(float dt = kDt) {
        engine::Scene::Get().Update(dt);
        for (const engine::Ref<Alien>& a : aliens->alienList)
            if (Alien* alien = a.Get()) alien->alienData.CheckMissionObjects();
        loot->Update(dt);
        fx->Update(dt);
        missions->Update(dt);
        engine::Scene::Get().EndFrame();
    }
    void StepFor(float seconds, float dt = kDt) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Step(dt);
    }

    // Whether the effect started since it was last asked about (the repeat guard is re-armed, so
    // each call sees only what happened after the last one).
    bool Played(SoundManager::SFX sfx) {
        const bool played = gm.soundManager->sfxLastPlayTime[static_cast<size_t>(sfx)] == 0;
        ArmSound(sfx);
        return played;
    }
    void ArmSound(SoundManager::SFX sfx) { gm.soundManager->sfxLastPlayTime[static_cast<size_t>(sfx)] = 1; }

    // A stand-in alien of the kind at (x, y) in the alien manager's list.
    Alien* PlaceAlien(AlienData::AlienKind kind, float x, float y, int level = 0) {
        engine::SceneObject* o = engine::Scene::Get().CreateObject("Alien", pf->mapHolder.Get());
        Alien* a = o->AddComponent<Alien>();
        AlienData ad;
        ad.kind = kind;
        ad.level = level;
        ad.x = ad.prevX = x;
        ad.y = ad.prevY = y;
        a->Create(ad, aliens);
        aliens->alienList.emplace_back(a);
        return a;
    }

    GameManager gm;
    PlayfieldManager* pf = nullptr;
    Squad* sq = nullptr;
    AlienManager* aliens = nullptr;
    LootManager* loot = nullptr;
    FXManager* fx = nullptr;
    MissionObjectManager* missions = nullptr;
};

}  // namespace combattest
