// One frame of a mission's combat update, without rasterising: the player record, the playfield
// (controls, view, squad), projectiles, aliens, loot, effects, guard objects and collisions, in
// the main loop's order, then the engine's behaviours and the end of the frame. The mission is a
// seeded stage of the fourth area on its committed tile map, with the squad in the middle of the
// field and a crowd of aliens of the stage's pool around it; the crowd and the projectiles in
// flight are topped up between frames (outside the timing) so that every frame carries about the
// same load, and the heroes are healed there so that the mission never ends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MapManager.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "state/CraftingManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace {

using Kind = AlienData::AlienKind;
using PT = ProjectileTypes::ProjectileType;

constexpr float kDt = 1.0f / 60;
constexpr int kArea = 3, kStage = 4;

template <class T>
engine::Ref<T> FromTemplate(const std::string& path) {
    engine::SceneObject* object = PrefabFactory::Create(path);
    return object ? object->GetRef<T>() : engine::Ref<T>();
}

class CombatMission {
public:
    CombatMission(int aliens, int projectiles) : aliens_(aliens), projectiles_(projectiles) {
        engine::Log::SetEchoToStderr(false);
        engine::Scene::Get().Clear();
        engine::Assets::SetRoot(QUORBEL_ASSET_DIR);
        engine::TemplateLibrary::Get().ClearCache();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::Screen::SetSize(1920, 1080);
        engine::Random::Seed(2024);

        gm_ = std::make_unique<GameManager>();
        GameManager::instance = gm_.get();
        GameManager& gm = *gm_;
        gm.playerData = std::make_unique<PlayerData>();
        gm.playerData->Create(false);
        gm.weaponManager = std::make_unique<WeaponManager>();
        gm.weaponManager->Init();
        gm.craftingManager = std::make_unique<CraftingManager>();
        gm.craftingManager->Init();
        gm.hintManager = std::make_unique<HintManager>();
        gm.hintManager->Init();
        gm.tutorialManager = std::make_unique<TutorialManager>();
        gm.tutorialManager->InitTutorialManager();
        gm.tutorialManager->combatTutorialCleared = true;
        gm.levelDataManager = std::make_unique<LevelDataManager>();
        gm.levelDataManager->Init();
        gm.levelProgressManager = std::make_unique<LevelProgressManager>();
        gm.levelProgressManager->Init(gm.levelDataManager.get());
        gm.soundManager = FromTemplate<SoundManager>(PrefabFactory::SOUND_MANAGER);
        if (SoundManager* sm = gm.soundManager.Get()) sm->Create();
        gm.mapManager = FromTemplate<MapManager>(PrefabFactory::MAP_MANAGER);

        // The stage as the level flow starts it, with a population target of the benchmark's size.
        PlayerData& pd = *gm.playerData;
        pd.currentLevelArea = kArea;
        pd.currentLevelStage = kStage;
        pd.currentLevelArena = 0;
        pd.currentPlayfieldLevel = gm.levelDataManager->GetBaseDifficulty(kArea, kStage);
        level_ = *gm.levelDataManager->GetLevelData(kArea, kStage);
        level_.maxAmount = aliens;
        pd.currentLevelData = &level_;
        pd.PrepareLevel();

        gm.playfieldManager = FromTemplate<PlayfieldManager>(PrefabFactory::PLAYFIELD_MANAGER);
        pf_ = gm.playfieldManager.Get();
        pf_->Create();
        pf_->BuildTerrain();
        gm.alienManager = FromTemplate<AlienManager>(PrefabFactory::ALIEN_MANAGER);
        gm.projectileManager = FromTemplate<ProjectileManager>(PrefabFactory::PROJECTILE_MANAGER);
        gm.lootManager = FromTemplate<LootManager>(PrefabFactory::LOOT_MANAGER);
        gm.fxManager = FromTemplate<FXManager>(PrefabFactory::FX_MANAGER);
        gm.missionObjectManager = FromTemplate<MissionObjectManager>(PrefabFactory::MISSION_OBJECT_MANAGER);
        gm.alienManager->Init();
        gm.projectileManager->Init();
        gm.lootManager->Init();
        gm.fxManager->Init();
        gm.missionObjectManager->Init();
        gm.alienManager->SetSubCommanderSpawn();
        gm.alienManager->FillPool();
        gm.alienManager->SpawnMissionObjects();
        gm.alienManager->SpawnDestructables();
        gm.missionObjectManager->SpawnMissionObjects();
        gm.showPlayfield = true;

        for (const auto& entry : level_.enemyPool) kinds_.push_back(entry.first);
        if (kinds_.empty()) kinds_.push_back(Kind::FLESHY_1);
        // Half a minute of fighting, so that the field is in the middle of a battle.
        for (int i = 0; i < 30 * 60; ++i) {
            TopUp();
            Frame();
        }
    }
    ~CombatMission() {
        engine::Scene::Get().Clear();
        GameManager::instance = nullptr;
        gm_.reset();
        engine::Log::SetEchoToStderr(true);
    }
    CombatMission(const CombatMission&) = delete;
    CombatMission& operator=(const CombatMission&) = delete;

    // The mission part of the game manager's frame, then the engine's.
    void Frame() {
        GameManager& gm = *gm_;
        gm.playerData->Update(kDt);
        pf_->Update(kDt);
        gm.projectileManager->Update(kDt);
        gm.alienManager->Update(kDt);
        gm.lootManager->Update(kDt);
        gm.fxManager->Update(kDt);
        gm.missionObjectManager->Update(kDt);
        gm.hintManager->Update(kDt);
        pf_->ResolveCollisions(kDt);
        engine::Scene::Get().Update(kDt);
        engine::Scene::Get().EndFrame();
    }

    // Heals the heroes and brings the aliens and projectiles back to their numbers: new aliens on
    // a ring round the squad, a third of them hunting it; new shots from the heroes at aliens and
    // from aliens at the heroes.
    void TopUp() {
        Squad& squad = *pf_->squad;
        for (HeroData& hd : squad.squadData) {
            hd.life = hd.maxLife;
            hd.energy = hd.maxEnergy;
        }
        AlienManager& am = *gm_->alienManager;
        while (static_cast<int>(am.alienList.size()) < aliens_) {
            const float a = RandomRange::Real(0, 6.2832f), d = RandomRange::Real(300, 1400);
            const Kind k =
                kinds_[static_cast<size_t>(RandomRange::Below(0, static_cast<int>(kinds_.size())))];
            AlienData ad;
            ad.Create(k, gm_->playerData->currentPlayfieldLevel, squad.x + d * std::cos(a),
                      squad.y + d * std::sin(a));
            ad.squadAttracted = RandomRange::Below(0, 3) == 0;
            am.AddAlien(am.CreateAlien(ad));
        }
        ProjectileManager& pm = *gm_->projectileManager;
        for (size_t n = 0; static_cast<int>(pm.projectileList.size()) < projectiles_ &&
                           !am.alienList.empty() && n < static_cast<size_t>(projectiles_);
             ++n) {
            const Alien* target = am.alienList[n % am.alienList.size()].Get();
            if (!target) continue;
            const HeroData& hd = squad.squadData[(n / 2) % squad.squadData.size()];
            if (n % 2 == 0)
                pm.Create(PT::BULLET, hd, target->alienData.x, target->alienData.y);
            else
                pm.Create(PT::ALIEN_RANGED_SPIT, target->alienData, hd.x, hd.y);
        }
    }

    int Aliens() const { return static_cast<int>(gm_->alienManager->alienList.size()); }
    int Projectiles() const { return static_cast<int>(gm_->projectileManager->projectileList.size()); }
    int Killed() const { return gm_->alienManager->aliensKilled; }
    size_t Loot() const { return gm_->lootManager->lootList.size(); }

private:
    int aliens_, projectiles_;
    std::unique_ptr<GameManager> gm_;
    LevelDataManager::LevelData level_;
    PlayfieldManager* pf_ = nullptr;
    std::vector<Kind> kinds_;
};

// A combat frame with state.range(0) aliens on the field and state.range(1) projectiles in flight.
void BM_CombatFrame(benchmark::State& state) {
    CombatMission mission(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double aliens = 0, projectiles = 0, frames = 0;
    const int killedBefore = mission.Killed();
    for (auto _ : state) {
        state.PauseTiming();
        mission.TopUp();
        aliens += mission.Aliens();
        projectiles += mission.Projectiles();
        frames += 1;
        state.ResumeTiming();
        mission.Frame();
    }
    state.counters["aliens"] = aliens / frames;
    state.counters["projectiles"] = projectiles / frames;
    // Aliens killed per second of game time: the field is fighting, not standing.
    state.counters["kills/s"] = (mission.Killed() - killedBefore) / (frames * kDt);
    state.counters["loot"] = static_cast<double>(mission.Loot());
}
BENCHMARK(BM_CombatFrame)->Args({120, 150})->Args({240, 300})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
