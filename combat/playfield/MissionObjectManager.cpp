/*
 * Sets up the objects of a guard mission and runs them each frame. Spawning takes markers out of
 * the playfield's list, wraps a model in a view for each one and keeps references to the views.
 * Update first sorts the aliens into the zones and then lets the objects charge, so the balance
 * rests on this frame's positions. Finished objects stay in the list and are told apart by their
 * done flag. Init has to come before spawning, which only appends and counts up.
 */
#include "combat/playfield/MissionObjectManager.h"

#include <string>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/RandomRange.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"

void MissionObjectManager::Init() {
    // Only the references go here; the scene objects themselves are destroyed by Dispose.
    missionObjectList.clear();
    activeMissionObjects = 0;
}

void MissionObjectManager::SpawnMissionObjects() {
    const GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    // Set before the checks below, so currentLevel is also valid for missions that place no
    // objects.
    currentLevel = pd ? pd->currentLevelData : nullptr;
    if (!currentLevel || !pf) return;
    const int mission = static_cast<int>(currentLevel->commanderMissionType);
    if (mission < 40 || mission > 45 || currentLevel->commanderTargetValue <= 0) return;
    if (pd->currentLevelStage == LevelDataManager::ARENA_STAGE) return;
    const LevelProgressManager* lpm = gm->levelProgressManager.get();
    const LevelProgressManager::LevelStage* stage =
        lpm ? lpm->GetLevelStage(pd->currentLevelArea, pd->currentLevelStage) : nullptr;
    // A stage without a progress record counts as not yet rewarded.
    if (stage && stage->specialRewardCollected) return;

    const int target = currentLevel->commanderTargetValue;
    const int count = std::min(target, static_cast<int>(pf->missionMarkerList.size()));
    if (count < target) {
        engine::Log::Error("Guard mission : " + std::to_string(count) + " of " + std::to_string(target) +
                           " objects placed, the map has too few mission markers");
        // This writes to the level data shared through PlayerData, so other readers of the target
        // see the lower number too. A target of 5 with 3 markers becomes 3.
        currentLevel->commanderTargetValue = count;
    }
    // The six guard missions follow the order of the object types: 40 becomes RADIO_STATION (0),
    // 43 becomes SALES_BOOTH (3).
    const auto type = static_cast<MissionObjectData::MissionObjectType>(mission - 40);
    for (int i = 0; i < count; ++i) {
        const int pick = RandomRange::Below(0, static_cast<int>(pf->missionMarkerList.size()));
        const engine::Vec2 marker = pf->missionMarkerList[static_cast<size_t>(pick)];
        // Taking the marker out keeps two objects from sharing a place. Since count never exceeds
        // the number of markers, the list is not empty at any pick.
        pf->missionMarkerList.erase(pf->missionMarkerList.begin() + pick);

        MissionObjectData md;
        md.Create(type, marker.x, marker.y);
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::MISSION_OBJECT);
        MissionObject* view = object ? object->GetComponent<MissionObject>() : nullptr;
        if (!view) {
            if (object) object->Destroy();
            continue;
        }
        object->SetParent(pf->mapHolder.Get());
        // The local md only carries the values in; afterwards the live model is the view's
        // missionObjectData.
        view->Create(md, this);
        object->transform.localPosition = {md.x, md.y, PlayfieldManager::GetObjectZOrder(md.y)};
        object->transform.localScale = {1, 1, 1};
        missionObjectList.emplace_back(view);
        activeMissionObjects += 1;
    }
}

void MissionObjectManager::Dispose() {
    // A view may already be gone, in which case its reference gives null and is skipped.
    for (const engine::Ref<MissionObject>& ref : missionObjectList)
        if (MissionObject* mo = ref.Get()) mo->Object().Destroy();
    missionObjectList.clear();
}

// Until the aliens report themselves to the objects, the manager counts for them: an alien is
// in an object's zone while it stands inside it, is not growing and is not being removed.
void MissionObjectManager::CountAliens() {
    const GameManager* gm = GameManager::instance;
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    if (!am) return;
    for (const engine::Ref<MissionObject>& ref : missionObjectList) {
        MissionObject* mo = ref.Get();
        if (!mo) continue;
        MissionObjectData& md = mo->missionObjectData;
        // Each alien is added or removed anew every frame, which works because Add ignores
        // duplicates and Remove ignores absent ones. Aliens that have left alienList are not
        // visited here; the model's own pruning drops them once their view is gone or about to go.
        for (const engine::Ref<Alien>& a : am->alienList) {
            const Alien* alien = a.Get();
            if (!alien) continue;
            const AlienData& ad = alien->alienData;
            if (!alien->Object().IsDestroyPending() && !ad.removeMe && !ad.isGrowing &&
                md.IsInside(ad.x, ad.y))
                md.Add(ad);
            else
                md.Remove(ad);
        }
    }
}

void MissionObjectManager::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    if (gm && gm->IsPaused()) return;
    // Must run before the objects update, or they would charge by the previous frame's count.
    CountAliens();
    for (const engine::Ref<MissionObject>& ref : missionObjectList)
        if (MissionObject* mo = ref.Get()) mo->Update(dt);
}

MissionObjectData* MissionObjectManager::GetRandomActiveMissionObject() {
    const int n = static_cast<int>(missionObjectList.size());
    // Also keeps the modulo below from dividing by zero.
    if (n == 0) return nullptr;
    // Every position is looked at, from a random one on, so that any unfinished object is found.
    const int p = RandomRange::Below(0, n);
    // With four objects and p = 2 the order is 2, 3, 0, 1.
    for (int i = 0; i < n; ++i) {
        MissionObject* mo = missionObjectList[static_cast<size_t>((p + i) % n)].Get();
        if (mo && !mo->missionObjectData.done) return &mo->missionObjectData;
    }
    return nullptr;
}
