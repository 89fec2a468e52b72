#pragma once

// A mission without the rest of the game: a game manager outside any scene holding a new game's
// player record, weapons, crafting, hints and tutorials, a playfield built by the same Create the
// game runs (which makes the squad), and the alien and projectile managers; plus helpers that put
// aliens on the field the way the spawner will.

#include <memory>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingManager.h"
#include "state/PlayerData.h"
#include "tests/combat/CombatTestSupport.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace combattest {

class SquadTest : public PlayfieldTest {
protected:
    void SetUp() override {
        PlayfieldTest::SetUp();
        gm = std::make_unique<GameManager>();
        GameManager::instance = gm.get();
        gm->playerData = std::make_unique<PlayerData>();
        gm->playerData->Create(false);
        gm->playerData->currentLevelTimer = 180;
        gm->weaponManager = std::make_unique<WeaponManager>();
        gm->weaponManager->Init();
        gm->craftingManager = std::make_unique<CraftingManager>();
        gm->craftingManager->Init();
        gm->hintManager = std::make_unique<HintManager>();
        gm->hintManager->Init();
        gm->hintManager->generalHintCooldown = -1;
        gm->tutorialManager = std::make_unique<TutorialManager>();
        gm->tutorialManager->InitTutorialManager();
        engine::SceneObject* am = engine::Scene::Get().CreateObject("AlienManager");
        gm->alienManager = engine::Ref<AlienManager>(am->AddComponent<AlienManager>());
        gm->alienManager->Init();
        engine::SceneObject* pm = engine::Scene::Get().CreateObject("ProjectileManager");
        gm->projectileManager = engine::Ref<ProjectileManager>(pm->AddComponent<ProjectileManager>());
        gm->projectileManager->Init();
    }
    void TearDown() override {
        engine::Scene::Get().Clear();
        GameManager::instance = nullptr;
        gm.reset();
        PlayfieldTest::TearDown();
    }

    // A 16 x 16 map of plain ground with the squad at its centre (2016, 2016).
    Squad& MakeSquad() {
        pf = Make(Ground(16, 16));
        gm->playfieldManager = engine::Ref<PlayfieldManager>(pf);
        return *pf->squad;
    }

    // An alien of the kind with hp of maxHp on the ground at (x, y), in the alien list.
    Alien* AddAlien(float x, float y, float hp = 100, float maxHp = 100,
                    AlienData::AlienKind kind = AlienData::AlienKind::FLESHY_1) {
        AlienData ad;
        ad.kind = kind;
        ad.x = x;
        ad.y = y;
        ad.hp = hp;
        ad.maxHp = maxHp;
        Alien* alien = engine::Scene::Get().CreateObject("Alien")->AddComponent<Alien>();
        alien->Create(ad, gm->alienManager.Get());
        gm->alienManager->alienList.push_back(engine::Ref<Alien>(alien));
        return alien;
    }

    // The workshop item of a type, set to a level.
    CraftingData& Item(CraftingData::CraftingType type, int level) {
        for (CraftingData& cd : gm->craftingManager->craftingList)
            if (cd.craftingType == type) {
                cd.level = level;
                return cd;
            }
        ADD_FAILURE() << "no item of type " << static_cast<int>(type);
        return gm->craftingManager->craftingList[0];
    }

    // The records of the projectiles in flight, as a copy taken now; ClearShots destroys them.
    std::vector<ProjectileData>& Shots() {
        shots_.clear();
        for (const engine::Ref<Projectile>& p : gm->projectileManager->projectileList)
            if (const Projectile* view = p.Get()) shots_.push_back(view->projectileData);
        return shots_;
    }
    void ClearShots() { gm->projectileManager->Dispose(); }

    // Puts every hero at a point, with its previous position and no move pending.
    static void Place(HeroData& hd, float x, float y) {
        hd.x = hd.prevX = x;
        hd.y = hd.prevY = y;
    }

    std::unique_ptr<GameManager> gm;
    PlayfieldManager* pf = nullptr;

private:
    std::vector<ProjectileData> shots_;
};

}  // namespace combattest
