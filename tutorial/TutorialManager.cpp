/*
 * Runs the tutorial lessons: it picks the next one that fits the player's place and progress,
 * opens its screen, walks through its script and records it as played. Update drives everything
 * each frame, in the order running lesson, pending quest, selection, fade, drill. Script steps
 * either show a dialog, which reports back through TriggerTutorialDialogDone, or start a quest or
 * a drill that outlives the lesson. An unsolved quest holds back the selection of further lessons.
 * Progress lives in the solved lists and the per-level trigger lists, while the definitions are
 * rebuilt from the tables on start and after a load.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/WeaponManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "core/VisualBlockingLayer.h"
#include "engine/scene/SceneObject.h"
#include "state/LootStorage.h"
#include "state/PlayerData.h"
#include "state/SaveDataCheck.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialDialog.h"
#include "tutorial/TutorialTables.h"
#include "worldmap/WorldMapManager.h"
#include "worldmap/WorldMapSelectable.h"

namespace {

using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;
using EventType = GameEventManager::EventType;

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// May be null, so callers check it before use, or call MissionShown or OnWorldMap first, which are
// false without a game manager.
GameManager* Game() { return GameManager::instance; }

bool MissionShown() {
    const GameManager* gm = Game();
    return gm && gm->showPlayfield;
}

bool OnWorldMap() {
    const GameManager* gm = Game();
    return gm && gm->IsInWorldMap();
}

// The run was asked to treat every tutorial as played.
bool SkipTutorials() {
    const GameManager* gm = Game();
    return gm && gm->skipTutorials;
}

// A lesson opens only where its location says: a map lesson on the bare world map, a mission
// lesson in a mission.
bool AtItsPlace(const TutorialData& td) {
    switch (td.tutorialLocation) {
        case TutorialData::TutorialLocation::LOCATION_WORLDMAP:
            return OnWorldMap();
        case TutorialData::TutorialLocation::LOCATION_PLAYFIELD:
            return MissionShown();
        // A lesson without a place gets false here, so FindNextTutorial does not pick it.
        case TutorialData::TutorialLocation::LOCATION_NONE:
            break;
    }
    return false;
}

// The player is where the lesson can never open: a map lesson in a mission, a mission lesson on
// the world map.
bool AtOtherPlace(const TutorialData& td) {
    // This is not the opposite of AtItsPlace: while neither the map nor a mission is shown both
    // are false, and a selected lesson simply waits instead of going back to the table.
    const GameManager* gm = Game();
    switch (td.tutorialLocation) {
        case TutorialData::TutorialLocation::LOCATION_WORLDMAP:
            return MissionShown();
        case TutorialData::TutorialLocation::LOCATION_PLAYFIELD:
            return gm && gm->showWorldMap && !gm->showPlayfield;
        case TutorialData::TutorialLocation::LOCATION_NONE:
            break;
    }
    return false;
}

// The first production's ingredient, and how much of it the first tutorial makes sure of.
constexpr int kFirstProductionMinimum = 30;
// The amount handed to the warehouse when the stock is under the minimum: a stock of 29 gets the
// 90, a stock of 30 gets nothing.
constexpr int kFirstProductionTopUp = 90;
}  // namespace

TutorialManager::TutorialLevelList TutorialManager::TutorialLevelList::Create(
    TutorialData::TutorialEvent te) {
    TutorialLevelList list;
    list.tutorialEvent = te;
    return list;
}

// Keeps total in step with the length of triggerList. Duplicates are not filtered, so a caller
// that must avoid them compares first, as MergeLevelLists does.
void TutorialManager::TutorialLevelList::Add(int area, int level) {
    LevelTrigger t;
    t.area = area;
    t.level = level;
    triggerList.push_back(t);
    total += 1;
}

// Solves each unsolved trigger for this level and counts it once. Calling it again for the same
// level changes nothing, which keeps solved from passing total.
void TutorialManager::TutorialLevelList::Solve(int area, int level) {
    for (LevelTrigger& t : triggerList)
        if (t.area == area && t.level == level && !t.solved) {
            t.solved = true;
            solved += 1;
        }
}

TutorialManager::TutorialManager() = default;

TutorialManager::~TutorialManager() {
    // The layer is an object of its own in the scene, so it has to be disposed here. The reference
    // may already be empty, hence the check.
    if (VisualBlockingLayer* layer = visualBlockingLayerComponent.Get()) layer->Dispose();
}

// --- life cycle ---

void TutorialManager::InitTutorialManager() {
    // A new game starts from nothing: the definitions and every record of progress are dropped
    // before the tables are read.
    tutorials.clear();
    tutorialsSolved.clear();
    tutorialQuestsSolved.clear();
    tutorialConditions.clear();
    tutorialLevelListList.clear();
    currentTutorial = nullptr;
    AddTutorials(tutorialLevelListList);
    // The index must exist before SolveAllTutorials runs. Without it FindLevelList finds nothing,
    // and lessons with level triggers would land in tutorialsSolved instead of having their
    // triggers solved.
    CopyToTutorialLevelListDict();
    if (GameManager::DEBUG_SKIP_COMBAT_TUTORIAL) DebugSolveAllCombatTutorials();
    if (SkipTutorials()) SolveAllTutorials();
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// The order of adding is the order of priority, because FindNextTutorial takes the first lesson
// that fits: base game lessons come before stage lessons, each in table order.
void TutorialManager::AddTutorials(std::vector<TutorialLevelList>& tlList) {
    for (auto& td : TutorialTables::BaseGameTutorials()) AddTutorial(std::move(td), tlList);
    for (auto& td : TutorialTables::StageTutorials()) AddTutorial(std::move(td), tlList);
}

// Takes ownership of the definition. A lesson with level triggers also gets a list that tracks
// each level separately; this is built first, since td is empty once it has been moved into
// tutorials.
void TutorialManager::AddTutorial(std::unique_ptr<TutorialData> td, std::vector<TutorialLevelList>& tlList) {
    if (!td) return;
    if (!td->levelTrigger.empty()) {
        TutorialLevelList list = TutorialLevelList::Create(td->tutorialEvent);
        for (const LevelTrigger& t : td->levelTrigger) list.Add(t.area, t.level);
        tlList.push_back(std::move(list));
    }
    tutorials.push_back(std::move(td));
}

// Maps each event to an index rather than a pointer, so the vector may reallocate without leaving
// a stale address. It has to be called again after lists are added, removed or reordered.
void TutorialManager::CopyToTutorialLevelListDict() {
    tutorialLevelListDictionary.clear();
    for (size_t i = 0; i < tutorialLevelListList.size(); ++i)
        tutorialLevelListDictionary[tutorialLevelListList[i].tutorialEvent] = i;
}

// Null means that the lesson has no level list and is tracked in tutorialsSolved instead. The
// pointer goes into the vector, so it must not be kept across a change to tutorialLevelListList.
TutorialManager::TutorialLevelList* TutorialManager::FindLevelList(TutorialData::TutorialEvent te) {
    const auto it = tutorialLevelListDictionary.find(te);
    if (it == tutorialLevelListDictionary.end() || it->second >= tutorialLevelListList.size()) return nullptr;
    return &tutorialLevelListList[it->second];
}

// --- saving ---

void TutorialManager::PrepareSaveGame() {
    // A map lesson that has handed out its quest counts as played in the file, with what its end
    // unlocks: a restart in the moment before it would have counted must not play it and hand its
    // quest out again. The run goes on as before; the lesson's end then records nothing more.
    if (!currentTutorial || currentTutorial->playedRecorded || !currentTutorial->ScriptDone() ||
        currentTutorialQuest == TQ::TUTORIAL_QUEST_NONE ||
        currentTutorial->tutorialLocation != TutorialData::TutorialLocation::LOCATION_WORLDMAP)
        return;
    // The order matters: FinishTutorial returns at once when playedRecorded is set, so the flag
    // goes up last. From then on CheckForNextTutorial skips the recording and the later
    // FinishTutorial call does nothing.
    RecordTutorialPlayed();
    FinishTutorial();
    currentTutorial->playedRecorded = true;
}

void TutorialManager::CleanUpAfterPrepareJSON() {}

void TutorialManager::PostLoadGame() {
    // The definitions come fresh from the tables, and only the progress is kept from the save.
    // currentTutorial points into tutorials, so it must be cleared along with them.
    tutorials.clear();
    currentTutorial = nullptr;
    // Without saved lists the merge below takes over the fresh ones, in which every level trigger
    // is unsolved, so those lessons play again.
    if (GameManager::DEBUG_INFINITE_MISSION_TUTORIALS) tutorialLevelListList.clear();
    std::vector<TutorialLevelList> fresh;
    AddTutorials(fresh);
    MergeLevelLists(fresh);
    if (SkipTutorials()) SolveAllTutorials();

    // The screen of the run that saved is gone, and a drill it had armed is armed again, from its
    // start, in the next mission.
    tutorialScreen = false;
    scriptStatus = 0;
    visualBlockingLayer = {};
    visualBlockingLayerComponent = {};
    DisarmDrill();

    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Example: a saved list has 1/1 solved and 1/2 unsolved, so total is 2 and solved is 1. The table
// now has 1/2 and 1/3. Adding 1/3 makes total 3, then dropping 1/1 leaves total 2 and solved 0. A
// saved list whose event is not among the fresh ones stays as it is.
void TutorialManager::MergeLevelLists(const std::vector<TutorialLevelList>& fresh) {
    // Bring each saved list into line with the definitions: triggers that the table no longer has
    // go, new ones come in unsolved.
    for (const TutorialLevelList& def : fresh) {
        bool found = false;
        for (TutorialLevelList& saved : tutorialLevelListList) {
            if (saved.tutorialEvent != def.tutorialEvent) continue;
            found = true;
            // tmpAvailable is a scratch mark for this merge. It is cleared first so that a value
            // left from before cannot keep an outdated trigger.
            for (LevelTrigger& t : saved.triggerList) t.tmpAvailable = false;
            for (const LevelTrigger& d : def.triggerList) {
                bool matched = false;
                for (LevelTrigger& t : saved.triggerList)
                    if (t.area == d.area && t.level == d.level) {
                        t.tmpAvailable = true;
                        matched = true;
                    }
                if (!matched) {
                    saved.Add(d.area, d.level);
                    // The new trigger needs the mark too, or the erase below would remove it
                    // again.
                    saved.triggerList.back().tmpAvailable = true;
                }
            }
            // The test also lowers the counters. That works because erase_if calls it exactly once
            // for each element.
            std::erase_if(saved.triggerList, [&saved](const LevelTrigger& t) {
                if (t.tmpAvailable) return false;
                saved.total -= 1;
                if (t.solved) saved.solved -= 1;
                return true;
            });
        }
        if (!found) tutorialLevelListList.push_back(def);
    }
    CopyToTutorialLevelListDict();
}

// Checks the loaded values before the rest of the code relies on them: enum values, the counters
// of each level list, and the numbers of a quest or drill in progress.
bool TutorialManager::CheckLoaded(SaveDataCheck& check) const {
    for (const TE e : tutorialsSolved) check.ExpectMember(e, "tutorialsSolved");
    for (const TQ q : tutorialQuestsSolved) check.ExpectMember(q, "tutorialQuestsSolved");
    for (const TutorialData::TutorialCondition c : tutorialConditions)
        check.ExpectMember(c, "tutorialConditions");
    for (const TutorialLevelList& list : tutorialLevelListList) {
        check.ExpectMember(list.tutorialEvent, "tutorialLevelListList.tutorialEvent");
        // total may not exceed the number of triggers, and solved may not exceed total, since Add,
        // Solve and the merge count up and down from these values.
        check.ExpectRange(list.total, 0, static_cast<long long>(list.triggerList.size()),
                          "tutorialLevelListList.total");
        check.ExpectRange(list.solved, 0, list.total, "tutorialLevelListList.solved");
    }
    check.ExpectMember(currentTutorialQuest, "currentTutorialQuest");
    check.ExpectMember(addDelayedCondition, "addDelayedCondition");
    check.ExpectMember(tutorialDummySpawnHeroID, "tutorialDummySpawnHeroID");
    check.ExpectMember(tutorialDummySpawnTriggerCondition, "tutorialDummySpawnTriggerCondition");
    check.ExpectMember(tutorialDummySpawnAssociatedQuest, "tutorialDummySpawnAssociatedQuest");
    // A NaN would stall the manager without an error: every comparison with it is false, so an end
    // delay of NaN would never drop below 0 and its quest would never be solved.
    for (const float f : {tutorialQuestEndDelay, scriptStatus, addDelayedConditionTimer, tutorialDummySpawnX,
                          tutorialDummySpawnY, tutorialDummySpawnWidth, tutorialDummySpawnHeight})
        check.Expect(std::isfinite(f), "tutorial numbers are finite");
    return check.Ok();
}

// --- per frame ---

void TutorialManager::Update(float dt) {
    GameManager* gm = Game();
    // Stays true only if neither a lesson nor a quest is in the way. A lesson that ends in this
    // frame leaves it true, so the next one can be picked without losing a frame.
    bool select = true;
    if (currentTutorial) {
        if (CheckForNextTutorial(dt)) {
            // FinishTutorial reads currentTutorial to know what to unlock, so the pointer is
            // cleared only afterwards.
            FinishTutorial();
            currentTutorial = nullptr;
        } else if (!tutorialScreen && currentTutorial->scriptCounter == 0 && AtOtherPlace(*currentTutorial)) {
            // A lesson that has not opened yet and finds the player at the other place (a mission
            // started before a map lesson's start delay ran out) goes back to the table: the
            // lessons of this place play, and it comes again where it belongs.
            currentTutorial = nullptr;
        } else {
            if (!tutorialScreen && gm && gm->MayStartTutorialScreen() && AtItsPlace(*currentTutorial)) {
                // The start delay runs only while a screen may open and the player is at the right
                // place. For a lesson whose parts have all been shown AddTutorialLayer returns at
                // once, so waiting for the end does not reopen the screen.
                currentTutorial->currentStartDelay -= dt;
                if (currentTutorial->currentStartDelay < 0) AddTutorialLayer();
            }
            select = false;
        }
    }
    if (select && currentTutorialQuest != TQ::TUTORIAL_QUEST_NONE) {
        // A quest that reached its target is solved once its end delay has run out, on the bare
        // world map or in a mission; until then no tutorial is selected.
        select = false;
        // Example: with a target of 5 the delay stands still at 4 and starts to run at 5. The
        // delay may run out while neither map nor mission is shown; the quest then waits for one
        // of them.
        if (tutorialQuestProgress >= tutorialQuestProgressMax) {
            tutorialQuestEndDelay -= dt;
            if (tutorialQuestEndDelay < 0 && (MissionShown() || OnWorldMap())) {
                AddTutorialQuestSolved(currentTutorialQuest);
                currentTutorialQuest = TQ::TUTORIAL_QUEST_NONE;
                // The drill belongs to the quest that has just ended. If it stayed available,
                // ArmDrill would start it again in a mission.
                tutorialDummySpawnAssociatedQuest = TQ::TUTORIAL_QUEST_NONE;
                tutorialDummySpawnAvailable = false;
                tutorialDummySpawnActivated = false;
                select = true;
            }
        }
    }
    if (select) {
        currentTutorial = FindNextTutorial();
        if (currentTutorial) {
            PrepareTutorial();
            // A lesson without a start delay opens in the frame it is picked. If a screen may not
            // open yet, the branch above tries again in later frames.
            if (currentTutorial->currentStartDelay <= 0 && gm && gm->MayStartTutorialScreen())
                AddTutorialLayer();
        }
    }
    UpdateScreenFade(dt);
    // Comes last so that a drill step applied earlier in this frame can be armed right away when a
    // mission is shown.
    ArmDrill();
}

// Moves scriptStatus between 0 and 1 at 2 per second, so a fade takes half a second, and the
// layer's alpha is half of it, at most 0.5. It rises while script parts are left, holds at 1, and
// falls once the script is done; reaching 0 closes the screen.
void TutorialManager::UpdateScreenFade(float dt) {
    if (!currentTutorial || currentTutorial->currentStartDelay > 0 || !tutorialScreen) return;
    const bool scriptLeft = !currentTutorial->ScriptDone();
    if (scriptLeft && scriptStatus < 1) {
        scriptStatus = std::min(1.0f, scriptStatus + 2 * dt);
        if (VisualBlockingLayer* layer = visualBlockingLayerComponent.Get())
            layer->SetAlpha(scriptStatus * 0.5f);
        return;
    }
    if (scriptLeft || currentTutorial->tutorialScript.empty() || scriptStatus <= 0) return;
    GameManager* gm = Game();
    // scriptStatus is at 1 only until the first step down, so the music fade is asked for at the
    // start of the fade-out and not in each of its frames.
    if (scriptStatus >= 1 &&
        (combatTutorialCleared || currentTutorial->tutorialEvent == TE::TUTORIAL_COMBAT_OUTRO) &&
        MissionShown())
        if (SoundManager* sound = gm ? gm->soundManager.Get() : nullptr) sound->FadeOutMusic();
    scriptStatus = std::max(0.0f, scriptStatus - 2 * dt);
    if (VisualBlockingLayer* layer = visualBlockingLayerComponent.Get()) layer->SetAlpha(scriptStatus * 0.5f);
    if (scriptStatus > 0) return;
    EndTutorialScreen();
}

// Closes the screen at the end of the fade, or at once from OnLoadingStarted. In the second case
// parts may be left, so the combat outro counts as completed only if its script is done.
void TutorialManager::EndTutorialScreen() {
    GameManager* gm = Game();
    scriptStatus = 0;
    if (currentTutorial && currentTutorial->tutorialEvent == TE::TUTORIAL_COMBAT_OUTRO &&
        currentTutorial->ScriptDone()) {
        combatTutorialCleared = true;
        if (gm && gm->hintManager) gm->hintManager->TriggerHint(HintManager::GeneralHint::GAMEPLAY);
        if (AnalyticsManager* analytics = gm ? gm->analyticsManager.Get() : nullptr)
            analytics->SendTutorialComplete();
    }
    // Undoes AddTutorialLayer: the layer goes and the game resumes, then the mission controls are
    // shown again.
    RemoveTutorialLayer();
    if (PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr) pf->showControlElements = true;
}

// Hands an available drill to the alien manager once per arming. It is called every frame, so a
// drill set up on the map waits here for the next mission, and a missing alien manager only means
// another try in the next frame.
void TutorialManager::ArmDrill() {
    if (!MissionShown() || !tutorialDummySpawnAvailable || tutorialDummySpawnActivated) return;
    // Game() needs no check here, because MissionShown has returned true.
    AlienManager* am = Game()->alienManager.Get();
    if (!am) return;
    am->SetDummySpawn(tutorialDummySpawnX, tutorialDummySpawnY, tutorialDummySpawnWidth,
                      tutorialDummySpawnHeight, tutorialDummySpawnHeroID, tutorialDummySpawnTargetAmount,
                      tutorialDummySpawnConcurrentTargets, tutorialDummySpawnSpecialAttack,
                      tutorialDummySpawnTriggerCondition);
    // A quest that is already running keeps its progress; one is started here only if there is
    // none.
    if (currentTutorialQuest == TQ::TUTORIAL_QUEST_NONE) {
        StartQuest(tutorialDummySpawnAssociatedQuest, tutorialDummySpawnTargetAmount);
    }
    tutorialDummySpawnActivated = true;
}

// Makes the drill ready to be armed again in the next mission, from its start. With 3 of 5 targets
// done the progress goes back to 0; with 5 of 5 it stays, so Update can still solve the quest. A
// running quest other than the drill's is not touched.
void TutorialManager::DisarmDrill() {
    if (!tutorialDummySpawnAvailable) return;
    tutorialDummySpawnActivated = false;
    if (currentTutorialQuest == tutorialDummySpawnTriggerCondition &&
        tutorialQuestProgress < tutorialQuestProgressMax)
        tutorialQuestProgress = 0;
}

// --- selection and the script ---

TutorialData* TutorialManager::FindNextTutorial() {
    const GameManager* gm = Game();
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (!pd) return nullptr;
    const bool mission = MissionShown(), worldMap = OnWorldMap();
    // The first lesson that passes every test wins, so table order decides between several that
    // fit. The pointer returned belongs to tutorials.
    for (const std::unique_ptr<TutorialData>& owned : tutorials) {
        TutorialData& td = *owned;
        if (Contains(tutorialsSolved, td.tutorialEvent)) continue;
        if (pd->GetHighestDifficultyBeaten() < td.minLevel) continue;
        if (pd->cash < td.minCash) continue;
        if (td.tutorialCondition != TutorialData::TutorialCondition::CONDITION_NONE &&
            !Contains(tutorialConditions, td.tutorialCondition))
            continue;
        // With a limit of 1 the lesson plays only while the counter is 0. FinishTutorial raises
        // the counter for every lesson that ends.
        if (tutorialsInRowCounter >= td.maxTutorialsInRow) continue;
        if (!AtItsPlace(td)) continue;
        if (!CheckLevelTrigger(*pd, td)) continue;
        if (!mission && !worldMap) continue;
        if (td.hasQuestSolvedCondition && !Contains(tutorialQuestsSolved, td.questSolvedCondition)) continue;
        // The definition itself holds the running state, such as the script counter and the
        // delays, so it is reset before each play. A lesson that was cut short or sent back would
        // otherwise go on from where it stopped.
        td.Reset();
        return &td;
    }
    return nullptr;
}

// A lesson without level triggers passes on the world map only. One with triggers needs a mission
// whose area and stage match an entry, and that entry must be unsolved; a level that is not listed
// gives false.
bool TutorialManager::CheckLevelTrigger(const PlayerData& pd, const TutorialData& td) const {
    if (td.levelTrigger.empty()) return OnWorldMap();
    if (!MissionShown()) return false;
    const auto it = tutorialLevelListDictionary.find(td.tutorialEvent);
    if (it == tutorialLevelListDictionary.end() || it->second >= tutorialLevelListList.size()) return false;
    for (const LevelTrigger& t : tutorialLevelListList[it->second].triggerList)
        if (t.level == pd.currentLevelStage && t.area == pd.currentLevelArea) return !t.solved;
    return false;
}

// Returns true when the current lesson is over and may be finished. After the last part the delay
// before the next lesson runs first, and it stands still while the game is paused. The frame in
// which it runs out still returns false, so the lesson is recorded on the following call.
bool TutorialManager::CheckForNextTutorial(float dt) {
    if (!currentTutorial || currentTutorial->tutorialScript.empty()) return true;
    if (!currentTutorial->ScriptDone()) return false;
    const GameManager* gm = Game();
    if (currentTutorial->currentDelayedNextTutorial > 0) {
        if (!(gm && gm->IsPaused())) currentTutorial->currentDelayedNextTutorial -= dt;
        return false;
    }
    if (!currentTutorial->playedRecorded) RecordTutorialPlayed();
    return true;
}

// A lesson with level triggers is recorded for the current level only: with triggers 1/1 and 1/2,
// playing it in 1/1 leaves 1/2 open, and it plays there again. Other lessons are recorded once for
// good.
void TutorialManager::RecordTutorialPlayed() {
    if (TutorialLevelList* list = FindLevelList(currentTutorial->tutorialEvent)) {
        const GameManager* gm = Game();
        if (const PlayerData* pd = gm ? gm->playerData.get() : nullptr)
            list->Solve(pd->currentLevelArea, pd->currentLevelStage);
    } else {
        tutorialsSolved.push_back(currentTutorial->tutorialEvent);
    }
}

// The production lesson needs its ingredient in the warehouse, so the stock is topped up when the
// lesson is picked, before its screen can open.
void TutorialManager::PrepareTutorial() {
    if (!currentTutorial || currentTutorial->tutorialEvent != TE::TUTORIAL_PRODUCE_FOOD) return;
    GameManager* gm = Game();
    WarehouseManager* wm = gm ? gm->warehouseManager.get() : nullptr;
    if (wm && wm->GetWarehouseLootCount(LootData::LootType::FLESH_1) < kFirstProductionMinimum)
        wm->AddLootToWarehouse(LootStorage(LootData::LootType::FLESH_1, kFirstProductionTopUp));
}

// Applies what the end of a lesson unlocks and counts it towards the lessons in a row. It runs
// when Update ends the lesson, or earlier from PrepareSaveGame; the playedRecorded check keeps the
// effects from being applied twice.
void TutorialManager::FinishTutorial() {
    // A lesson recorded as played before a save has had its end already.
    if (!currentTutorial || currentTutorial->playedRecorded) return;
    GameManager* gm = Game();
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    WorldMapManager* wmm = gm ? gm->worldMapManager.Get() : nullptr;
    using ST = WorldMapSelectable::SelectableType;
    switch (currentTutorial->tutorialEvent) {
        case TE::TUTORIAL_COMBAT_OUTRO:
            if (PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr) {
                pf->SelectSquadMember(0);
                pf->UpdateVSquadSelect();
            }
            break;
        case TE::TUTORIAL_START_LEVEL:
            if (wmm) wmm->UpdateWorldMapSelectable(ST::LEVEL_ZONE, 0);
            break;
        case TE::TUTORIAL_VISIT_SHOP:
            if (pd) pd->shopUnlocked = true;
            if (wmm) wmm->UpdateWorldMapSelectable(ST::SHOP);
            break;
        case TE::TUTORIAL_DUPLICATE_WEAPONS:
            if (pd) pd->duplicateWeaponsUnlocked = true;
            // A weapon the player can now buy a second copy of puts news on the shop.
            if (wmm && gm->weaponManager)
                for (const WeaponData& w : gm->weaponManager->weaponList) {
                    // Looks for a weapon not yet collected whose required weapon has been. One is
                    // enough to mark the shop.
                    if (w.collected || !w.hasStoreDependency) continue;
                    const WeaponData* dep = gm->weaponManager->GetWeaponByID(w.storeDependency);
                    if (!dep || !dep->collected) continue;
                    if (WorldMapSelectable* shop = wmm->GetSelectableByID(ST::SHOP)) shop->hasNew = true;
                    // Leaves only the loop over the weapons; the switch is left by the next break.
                    break;
                }
            break;
        case TE::TUTORIAL_SHOW_UFO:
            if (wmm) {
                wmm->UpdateWorldMapSelectable(ST::LEVEL_ZONE, 8);
                wmm->UpdateWorldMapSelectable(ST::LEVEL_ZONE, 9);
            }
            break;
        case TE::TUTORIAL_VICTORY:
            if (pd) {
                pd->arenaModeUnlocked = true;
                pd->hideArena = false;
                pd->mayShowArenaInstruction = true;
                pd->lastQuickOfferTimeStamp = GameManager::Now();
            }
            break;
        case TE::TUTORIAL_RATING_1:
        case TE::TUTORIAL_RATING_2:
            if (gm) gm->triggerShowMenuRateMe = true;
            break;
        default:
            break;
    }
    tutorialsInRowCounter += 1;
}

// Opens the screen for the current lesson: creates the dimming layer, runs the script up to its
// first dialog, announces the start, pauses the game and hides the mission controls. Nothing
// happens if a screen is open or the script is done.
void TutorialManager::AddTutorialLayer() {
    if (tutorialScreen || !currentTutorial || currentTutorial->ScriptDone()) return;
    tutorialScreen = true;
    if (engine::SceneObject* layer = PrefabFactory::Create(PrefabFactory::VISUAL_BLOCKING_LAYER)) {
        visualBlockingLayer = layer->Handle();
        if (VisualBlockingLayer* vbl = layer->GetComponent<VisualBlockingLayer>()) {
            visualBlockingLayerComponent = engine::Ref<VisualBlockingLayer>(vbl);
            // The layer and the dialogs have separate depths: the layer gets the overlay depth
            // plus 1, the dialogs the overlay depth itself.
            vbl->Create(WorldMapManager::TUTORIAL_OVERLAY_Z + 1);
        }
    }
    UpdateTutorialScript();
    if (GameEventManager* bus = GameEventManager::instance) {
        bus->SendEvent(EventType::GAME_EVENT_STATIC_OVERLAY_MENU_KILL, -1.0f);
        bus->SendEvent(EventType::GAME_EVENT_START_TUTORIAL);
    }
    GameManager* gm = Game();
    if (gm) gm->Pause();
    if (PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr) pf->showControlElements = false;
}

// The regular way to close the screen: it sends the finish event and resumes the game, matching
// the start event and the pause of AddTutorialLayer.
void TutorialManager::RemoveTutorialLayer() {
    if (!tutorialScreen) return;
    tutorialScreen = false;
    if (VisualBlockingLayer* layer = visualBlockingLayerComponent.Get()) layer->Dispose();
    visualBlockingLayer = {};
    visualBlockingLayerComponent = {};
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(EventType::GAME_EVENT_FINISH_TUTORIAL);
    if (GameManager* gm = Game()) gm->Resume();
}

// Takes the layer down without sending the finish event or resuming the game, and leaves
// currentTutorial and scriptStatus as they are. Use RemoveTutorialLayer where the game should go
// on.
void TutorialManager::KillTutorialLayer() {
    if (!tutorialScreen) return;
    tutorialScreen = false;
    if (VisualBlockingLayer* layer = visualBlockingLayerComponent.Get()) layer->Dispose();
    visualBlockingLayer = {};
    visualBlockingLayerComponent = {};
}

void TutorialManager::OnLoadingStarted() {
    // Tells whether a mission is being left, for the lesson below as well as for the drill, which
    // must be armed anew in the next one.
    const bool missionLeft = MissionShown();
    if (currentTutorial) {
        const bool partsLeft = !currentTutorial->ScriptDone();
        // Must be worked out before EndTutorialScreen, which clears tutorialScreen.
        const bool cutShort = tutorialScreen && partsLeft;
        const bool missionLesson =
            currentTutorial->tutorialLocation == TutorialData::TutorialLocation::LOCATION_PLAYFIELD;
        if (tutorialScreen) EndTutorialScreen();
        // A tutorial whose parts have all been shown finishes after its delay, wherever that runs
        // out; one with parts left plays again from its start.
        if (cutShort || (partsLeft && missionLesson && missionLeft)) currentTutorial = nullptr;
    }
    if (missionLeft) DisarmDrill();
}

// Runs steps from scriptCounter on until a dialog is on the screen. Quest and drill steps take
// effect at once and the loop goes on; a dialog returns with the counter still on its step, and
// TriggerTutorialDialogDone moves it on. A script of dialog, drill, dialog thus sets up the drill
// between the two dialogs without a wait.
void TutorialManager::UpdateTutorialScript() {
    while (currentTutorial && !currentTutorial->ScriptDone()) {
        TutorialScript* step =
            currentTutorial->tutorialScript[static_cast<size_t>(currentTutorial->scriptCounter)].get();
        if (!step) return;
        if (const auto* dialog = dynamic_cast<const TutorialScriptDialog*>(step)) {
            engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TUTORIAL_DIALOG);
            TutorialDialog* td = object ? object->GetComponent<TutorialDialog>() : nullptr;
            if (!td) {
                // Without its template the dialog cannot show: the step counts as seen.
                if (object) object->Destroy();
                currentTutorial->scriptCounter += 1;
                continue;
            }
            td->Create(*dialog);
            object->transform.localScale = {1, 1, 1};
            object->transform.localPosition = {0, 0, WorldMapManager::TUTORIAL_OVERLAY_Z};
            return;
        }
        if (const auto* drill = dynamic_cast<const TutorialScriptSpawnDummy*>(step))
            ApplyDrillStep(*drill);
        else if (const auto* quest = dynamic_cast<const TutorialScriptQuestCondition*>(step))
            ApplyQuestStep(*quest);
        currentTutorial->scriptCounter += 1;
    }
}

// Replaces the quest in progress, if there is one, and starts counting at 0. A target of 0 counts
// as reached at once, since Update compares progress with the target by at least.
void TutorialManager::StartQuest(TutorialData::TutorialQuest q, int target) {
    currentTutorialQuest = q;
    tutorialQuestProgress = 0;
    tutorialQuestProgressMax = target;
}

void TutorialManager::ApplyQuestStep(const TutorialScriptQuestCondition& q) {
    StartQuest(q.questCondition, q.questConditionCount);
    // Copied from the lesson because the quest goes on after currentTutorial has been cleared.
    tutorialQuestEndDelay = currentTutorial->currentEndDelay;
}

// Copies the whole step into the manager, since the drill may be armed long after the lesson has
// ended, and again in a later mission. The step's trigger condition serves as the quest that the
// drill counts for.
void TutorialManager::ApplyDrillStep(const TutorialScriptSpawnDummy& d) {
    StartQuest(d.triggerCondition, d.targetAmount);
    tutorialQuestEndDelay = currentTutorial->currentEndDelay;
    tutorialDummySpawnX = d.posX;
    tutorialDummySpawnY = d.posY;
    tutorialDummySpawnWidth = d.width;
    tutorialDummySpawnHeight = d.height;
    tutorialDummySpawnHeroID = d.heroID;
    tutorialDummySpawnTargetAmount = d.targetAmount;
    tutorialDummySpawnConcurrentTargets = d.maxConcurrentTargets;
    tutorialDummySpawnSpecialAttack = d.specialAttack;
    tutorialDummySpawnTriggerCondition = d.triggerCondition;
    tutorialDummySpawnAssociatedQuest = d.triggerCondition;
    tutorialDummySpawnAvailable = true;
    // Even if an earlier drill was already armed, this one still has to be handed over by
    // ArmDrill.
    tutorialDummySpawnActivated = false;
}

void TutorialManager::TriggerTutorialDialogDone() {
    if (!currentTutorial) return;
    // The counter stops at the script's length, which is the state in which UpdateScreenFade
    // begins to fade out.
    currentTutorial->scriptCounter = std::min(currentTutorial->scriptCounter + 1,
                                              static_cast<int>(currentTutorial->tutorialScript.size()));
    UpdateTutorialScript();
}

void TutorialManager::AddTutorialQuestSolved(TutorialData::TutorialQuest tc) {
    if (!Contains(tutorialQuestsSolved, tc)) tutorialQuestsSolved.push_back(tc);
}

void TutorialManager::DebugSolveAllCombatTutorials() {
    // Enters the event in tutorialsSolved even for a lesson with level triggers. FindNextTutorial
    // looks at that list first, so the lesson is skipped on all its levels.
    for (const std::unique_ptr<TutorialData>& td : tutorials)
        if (td->isCombatTutorial && !Contains(tutorialsSolved, td->tutorialEvent))
            tutorialsSolved.push_back(td->tutorialEvent);
    combatTutorialCleared = true;
}

void TutorialManager::SolveAllTutorials() {
    for (const std::unique_ptr<TutorialData>& td : tutorials) {
        if (TutorialLevelList* list = FindLevelList(td->tutorialEvent)) {
            // Solve changes flags and the counter but not the size of triggerList, so it may be
            // called while looping over it.
            for (const LevelTrigger& t : list->triggerList) list->Solve(t.area, t.level);
        } else {
            AddTutorialSolved(td->tutorialEvent);
        }
    }
    combatTutorialCleared = true;
}

// --- queries ---

bool TutorialManager::IsCombatTutorialRunning() const {
    // Without combat tutorials in the table there is no drill chain to run.
    const bool haveChain =
        std::any_of(tutorials.begin(), tutorials.end(),
                    [](const std::unique_ptr<TutorialData>& td) { return td->isCombatTutorial; });
    // Stays true from the start of the mission, also between two lessons, until
    // combatTutorialCleared is set.
    return haveChain && !combatTutorialCleared && MissionShown();
}

bool TutorialManager::HasTutorialQuestSolved(TutorialData::TutorialQuest q) const {
    return Contains(tutorialQuestsSolved, q);
}

// Looks at tutorialsSolved only. A lesson with level triggers that was played in a mission is
// recorded in its level list and is not found here.
bool TutorialManager::HasTutorialSolved(TutorialData::TutorialEvent tt) const {
    return Contains(tutorialsSolved, tt);
}

void TutorialManager::AddTutorialSolved(TutorialData::TutorialEvent tt) {
    if (!Contains(tutorialsSolved, tt)) tutorialsSolved.push_back(tt);
}

void TutorialManager::OnEventReceived(const GameEventManager::GameEvent&) {}
