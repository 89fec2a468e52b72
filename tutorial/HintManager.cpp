/*
 * Decides which hint the player sees and remembers what was seen, in three groups: general hints
 * held one at a time, picture hints opened by a periodic check, and loading tips drawn from a
 * refillable cycle. Update drives the first two: it counts down the cool-down that TriggerHint
 * waits for and the timer that gates the picture checks. A bad mission result passes through
 * CheckForBadResultFlag, which merely raises a flag; the weapon warning opens later, when Update
 * finds the bare world map. GetLoadingHint works apart from Update and refills its cycle through
 * FillLoadingHintList, which reads the flags of recent events and then clears them.
 */
#include "tutorial/HintManager.h"

#include <algorithm>
#include <array>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/SaveDataCheck.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace {

using LID = HintManager::LoadingHintID;
using LHC = HintManager::LoadingHintCondition;
using GH = HintManager::GraphicalHint;

// Both arguments must yield the same T, so a general hint cannot be looked up in the list of
// picture hints by mistake.
template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// One row of the loading table.
struct LoadingRow {
    LID id;
    const char* text;
    LHC condition;
    // Inclusive: a tip with 2 here qualifies once difficulty 2 itself is beaten.
    int minDifficultyBeaten;
    // Marking a pair goes one way, from the tip drawn to the tip named here, so both rows of a
    // pair must name each other.
    LID pair;
};

// The array size must match the number of rows: a missing row would be value-initialised with a
// null text, which cannot be turned into the std::string that AddLoadingHint takes. Paired rows
// may have different thresholds: with difficulty 10 beaten, LEGENDARY_RECIPES_A (8) joins the
// cycle and LEGENDARY_RECIPES_B (21) does not.
constexpr std::array<LoadingRow, 27> kLoadingTable{{
    {LID::SPECIAL_ATTACK_A, "LOADING_HINT_SPECIAL_ATTACK_A", LHC::NONE, 2, LID::SPECIAL_ATTACK_B},
    {LID::SPECIAL_ATTACK_B, "LOADING_HINT_SPECIAL_ATTACK_B", LHC::NONE, 2, LID::SPECIAL_ATTACK_A},
    {LID::COMMANDER_LOOT, "LOADING_HINT_COMMANDER_LOOT", LHC::NONE, 3, LID::NONE},
    {LID::LEVEL_LIMIT, "LOADING_HINT_LEVEL_LIMIT", LHC::NONE, 1, LID::NONE},
    {LID::CLONE_WEAPONS, "LOADING_HINT_CLONE_WEAPONS", LHC::CLONE_WEAPONS, 1, LID::NONE},
    {LID::FREE_GIFTS, "LOADING_HINT_FREE_GIFTS", LHC::NONE, 4, LID::NONE},
    {LID::COLLECT_STARS, "LOADING_HINT_COLLECT_STARS", LHC::NONE, 1, LID::NONE},
    {LID::IMPROVE_RECIPES_A, "LOADING_HINT_IMPROVE_RECIPES_A", LHC::NONE, 2, LID::IMPROVE_RECIPES_B},
    {LID::IMPROVE_RECIPES_B, "LOADING_HINT_IMPROVE_RECIPES_B", LHC::NONE, 2, LID::IMPROVE_RECIPES_A},
    {LID::IMPROVE_WEAPONS_A, "LOADING_HINT_IMPROVE_WEAPONS_A", LHC::NONE, 1, LID::IMPROVE_WEAPONS_B},
    {LID::IMPROVE_WEAPONS_B, "LOADING_HINT_IMPROVE_WEAPONS_B", LHC::NONE, 1, LID::IMPROVE_WEAPONS_A},
    {LID::LEGENDARY_WEAPONS, "LOADING_HINT_LEGENDARY_WEAPONS", LHC::NONE, 12, LID::NONE},
    {LID::LEGENDARY_RECIPES_A, "LOADING_HINT_LEGENDARY_RECIPES_A", LHC::NONE, 8, LID::LEGENDARY_RECIPES_B},
    {LID::LEGENDARY_RECIPES_B, "LOADING_HINT_LEGENDARY_RECIPES_B", LHC::NONE, 21, LID::LEGENDARY_RECIPES_A},
    {LID::PRODUCTION_ADS, "LOADING_HINT_PRODUCTION_ADS", LHC::PRODUCTION_ADS_USED, 1, LID::NONE},
    {LID::PRODUCTION_CRYSTALS, "LOADING_HINT_PRODUCTION_CRYSTALS", LHC::PRODUCTION_CRYSTALS_USED, 1,
     LID::NONE},
    {LID::INGREDIENTS, "LOADING_HINT_INGREDIENTS", LHC::NONE, 1, LID::NONE},
    {LID::IMRPOVE_DRONE, "LOADING_HINT_IMRPOVE_DRONE", LHC::NONE, 3, LID::NONE},
    {LID::XP_BOOST, "LOADING_HINT_XP_BOOST", LHC::NONE, 4, LID::NONE},
    {LID::COMBAT_LIFE, "LOADING_HINT_COMBAT_LIFE", LHC::KILLED_BY_ALIENS, 1, LID::NONE},
    {LID::COMBAT_ENDURANCE, "LOADING_HINT_COMBAT_ENDURANCE", LHC::OUT_OF_ENERGY, 2, LID::NONE},
    {LID::CRYSTALS, "LOADING_HINT_CRYSTALS", LHC::NONE, 1, LID::NONE},
    {LID::MISSIONS, "LOADING_HINT_MISSIONS", LHC::NONE, 3, LID::NONE},
    {LID::REPEAT_MISSIONS, "LOADING_HINT_REPEAT_MISSIONS", LHC::NONE, 4, LID::NONE},
    {LID::REFINE_WEAPONS, "LOADING_HINT_REFINE_WEAPONS", LHC::NONE, 3, LID::NONE},
    {LID::OVERHEAT, "LOADING_HINT_OVERHEAT", LHC::WEAPON_OVERHEAT, 4, LID::NONE},
    {LID::AUTO_TURRET, "LOADING_AUTO_TURRET", LHC::NONE, 2, LID::NONE},
}};

// The four tips shown in turn when no tip of the table qualifies.
constexpr std::array<const char*, 4> kFallbackTips{"LOADING_HINT_ALTERNATE_A", "LOADING_HINT_ALTERNATE_B",
                                                   "LOADING_HINT_ALTERNATE_C", "LOADING_HINT_ALTERNATE_D"};
// Not part of the table or the fallback tips: it replaces the chosen tip once after
// SetTriggerTwoHandedHint.
constexpr const char* kOneHandedTip = "LOADING_SPECIAL_ONE_HANDED";

// The first area, the stages (from 0) whose missions open a picture hint, and the stage after
// which the dog's picture is shown on the level select.
constexpr int kFirstArea = 0;
constexpr int kDogHintStage = 3;
// Stars of a result that never count as bad; stars collected and difficulty beaten from which
// the weapon warning no longer, respectively only then, applies.
constexpr int kGoodResultStars = 3;
constexpr int kStarsNoWarning = 100;
constexpr int kDifficultyForWarning = 4;
// Weapon warnings after which the check waits the longest, and that wait.
constexpr int kWarningsBeforeLongWait = 2;
constexpr int kLongWait = 3;

// May be null, so callers test the result; the parts of Update's check rely on the test made
// there.
GameManager* Game() { return GameManager::instance; }

// Null both without a game manager and while the manager has no player data.
const PlayerData* Player() {
    const GameManager* gm = Game();
    return gm ? gm->playerData.get() : nullptr;
}

// Picture hints wait while a tutorial is current, unless its screen is up and has shown every
// step of its script.
bool TutorialAllowsPictureHints(const GameManager& gm) {
    const TutorialManager* tm = gm.tutorialManager.get();
    // Without a tutorial manager or a current tutorial there is nothing to wait for.
    if (!tm || !tm->currentTutorial) return true;
    const TutorialData& td = *tm->currentTutorial;
    // All of these must hold together, so a current tutorial with an empty script, or one whose
    // start delay is still running, blocks picture hints for as long as that lasts.
    return tm->tutorialScreen && td.currentStartDelay <= 0 && !td.tutorialScript.empty() && td.ScriptDone() &&
           tm->scriptStatus > 0;
}

// The picture hint a mission opens now, or NONE.
GH MissionPictureHint(const HintManager& hm, const PlayerData& pd) {
    // The stage's own hint goes before the boost hint. Once it has been shown, the same stage can
    // still open XP_BOOST: in stage 1 with SPECIAL_ATTACK recorded and a boost selected, the
    // result is XP_BOOST if that is still available.
    if (pd.currentLevelArea == kFirstArea) {
        GH stageHint = GH::NONE;
        switch (pd.currentLevelStage) {
            case 1:
                stageHint = GH::SPECIAL_ATTACK;
                break;
            case 2:
                stageHint = GH::COMMANDER;
                break;
            case 4:
                stageHint = GH::VEGGIES;
                break;
            case 5:
                stageHint = GH::EGGS;
                break;
            default:
                break;
        }
        if (stageHint != GH::NONE && hm.IsHintAvailable(stageHint)) return stageHint;
    }
    // Outside the test for the first area, so the boost hint can open in a mission of any area.
    if (pd.currentLevelBoostSelected && hm.IsHintAvailable(GH::XP_BOOST)) return GH::XP_BOOST;
    return GH::NONE;
}

}  // namespace

// The emptied tip list makes the next GetLoadingHint build a new cycle, and -1 makes the first
// fallback tip a random one.
void HintManager::Init() {
    hintList.clear();
    graphicalHints.clear();
    loadingHintList.clear();
    lastGenericHint = -1;
}

void HintManager::PrepareSaveGame() {}

void HintManager::PostLoadGame() {}

// No test ends the function early; the verdict is read from check after all fields have been
// passed to it.
bool HintManager::CheckLoaded(SaveDataCheck& check) const {
    for (const GeneralHint h : hintList) check.ExpectMember(h, "hintList");
    for (const GraphicalHint h : graphicalHints) check.ExpectMember(h, "graphicalHints");
    for (const LoadingHint& tip : loadingHintList) {
        check.ExpectMember(tip.id, "loadingHintList.id");
        check.ExpectMember(tip.connectedID, "loadingHintList.connectedID");
        check.ExpectMember(tip.hintCondition, "loadingHintList.hintCondition");
    }
    check.ExpectMember(currentHint, "currentHint");
    // Index into the four fallback loading tips.
    check.ExpectRange(lastGenericHint, -1, 3, "lastGenericHint");
    return check.Ok();
}

// --- per frame ---

void HintManager::Update(float dt) {
    // Both timers fall on every call, so the cool-down of the general hints keeps running while
    // the picture check waits or is barred.
    tTemp -= dt;
    generalHintCooldown -= dt;
    // Exactly 0 still waits. The timer is set again only when a mission or level select check
    // finds nothing due; after any other exit it stays below 0, and the next frame looks again.
    if (tTemp >= 0) return;
    const GameManager* gm = Game();
    // Test runs that skip the tutorials skip the picture hints with them.
    if (!gm || gm->showMenuHint || gm->skipPictureHints) return;
    if (gm->showPlayfield) UpdateMissionHints();
    if (gm->showWorldMap && gm->showMenuLevelSelect) UpdateLevelSelectHints();
    // While the level select or the result screen is up, the warning stays pending in
    // triggerUpgradeWarning.
    if (gm->showWorldMap && !gm->showMenuLevelSelect && !gm->showLevelResultScreen) UpdateUpgradeWarning();
}

void HintManager::UpdateMissionHints() {
    // Update has already returned if there is no game manager.
    const GameManager& gm = *Game();
    const PlayfieldManager* pf = gm.playfieldManager.Get();
    // A missing playfield or squad does not hold hints back; only a squad that is still being
    // flown in does.
    const Squad* squad = pf ? pf->squad.Get() : nullptr;
    // Nothing opens while the drone is still flying the squad in, nor once the mission is being
    // left: a hint opened then would stand over the world map.
    if ((squad && squad->droneTransportEnterMode) || gm.IsLeavingMission()) return;
    // At most one picture hint stays open or seen per mission: the count bars further ones until
    // StartLevel clears it or ReturnUnseenHint takes the hint back.
    if (!TutorialAllowsPictureHints(gm) || hintLevelCount > 0) return;
    const PlayerData* pd = gm.playerData.get();
    const GH hint = pd ? MissionPictureHint(*this, *pd) : GH::NONE;
    // Only this outcome starts the half-second pause; the returns above leave the timer run out,
    // so a hint can open in the first frame after the obstacle is gone.
    if (hint == GH::NONE) {
        tTemp = CHECK_INTERVAL;
        return;
    }
    // The hint is recorded when it opens, not when it closes. If the player never got to see it,
    // ReturnUnseenHint must undo both the record and the count.
    OpenHint(hint);
    SolveHint(hint);
    hintLevelCount += 1;
}

void HintManager::UpdateLevelSelectHints() {
    const PlayerData* pd = Player();
    // The record made by SolveHint keeps this from opening twice. hintLevelCount is left alone,
    // since it counts hints opened inside a mission.
    if (pd && pd->currentLevelArea == kFirstArea && pd->currentLevelStage == kDogHintStage &&
        pd->dogCooldownTime > 0 && !pd->familyDogUnlocked && IsHintAvailable(GH::COPPER)) {
        OpenHint(GH::COPPER);
        SolveHint(GH::COPPER);
        return;
    }
    tTemp = CHECK_INTERVAL;
}

void HintManager::UpdateUpgradeWarning() {
    // A lesson on the map comes first, as in a mission; the warning follows once it is done.
    if (!triggerUpgradeWarning || !TutorialAllowsPictureHints(*Game())) return;
    // The warning is not recorded: it may come again after later bad results.
    OpenHint(GH::WEAPONS);
    // The flag must fall with the opening, or a later check would open the same warning again. The
    // count feeds the wait that the next successful upgrade check or ResetBadResultCooldown sets.
    triggerUpgradeWarning = false;
    badResultWarningCount += 1;
}

void HintManager::OpenHint(GraphicalHint h) {
    if (GameManager* gm = Game()) gm->CreateMenuHint(h);
}

// --- general hints ---

void HintManager::TriggerHint(GeneralHint h) {
    // The cool-down must be below 0, so a hint triggered at exactly 0, as in a fresh object before
    // its first Update, is dropped and not queued; the caller has to trigger it again.
    if (generalHintCooldown >= 0 || h == currentHint) return;
    if (Contains(hintList, h)) return;
    // This may displace another current hint. The displaced one is not entered in hintList, so it
    // can be raised again later.
    currentHint = h;
    generalHintCooldown = GENERAL_HINT_COOLDOWN;
}

void HintManager::SolveHint(GeneralHint h) {
    // Solving a hint that is not current does nothing: it is not recorded and stays available.
    if (h != currentHint || h == GeneralHint::NONE) return;
    if (!Contains(hintList, h)) hintList.push_back(h);
    currentHint = GeneralHint::NONE;
}

bool HintManager::IsHintAvailable(GeneralHint h) const { return !Contains(hintList, h); }

std::string HintManager::GetCurrentHintString() const {
    // Every enumerator has its case and there is no default, so a compiler can warn when a new
    // hint lacks a key; the return after the switch serves values outside the enumeration.
    switch (currentHint) {
        case GeneralHint::NONE:
            return "";
        case GeneralHint::ENERGY_LOW:
            return "HINT_ENERGY_LOW";
        case GeneralHint::HP_LOW:
            return "HINT_HP_LOW";
        case GeneralHint::ULTI_READY:
            return "HINT_ULTI_READY";
        case GeneralHint::LOOP_HINT:
            return "HINT_LOOP_HINT";
        case GeneralHint::SPECIAL_OVERHEAT:
            return "HINT_SPECIAL_OVERHEAT";
        case GeneralHint::GAMEPLAY:
            return "HINT_GAMEPLAY";
        case GeneralHint::LOOP_HINT_FIRST_COMMANDER:
            return "HINT_LOOP_HINT_FIRST_COMMANDER";
        case GeneralHint::LOOP_HINT_NEW_WEAPON:
            return "HINT_LOOP_HINT_NEW_WEAPON";
        case GeneralHint::GAMEPLAY_3STAR:
            return "HINT_GAMEPLAY_3STAR";
        case GeneralHint::HELPER_READY:
            return "HINT_HELPER_READY";
    }
    return "";
}

void HintManager::SetTriggerTwoHandedHint() {
    // The count is saved, so a loaded game that has triggered the tip before does not trigger it
    // or send the event again.
    if (twoHandedHintUsed > 0) return;
    triggerTwoHandedHint = true;
    twoHandedHintUsed += 1;
    const GameManager* gm = Game();
    const PlayerData* pd = Player();
    // Without player data the event counts as late; without an analytics manager nothing is sent,
    // but the tip is still due.
    if (AnalyticsManager* analytics = gm ? gm->analyticsManager.Get() : nullptr)
        analytics->SendCustomEvent(pd && pd->GetHighestDifficultyBeaten() < 2 ? "one_handed_play_early"
                                                                              : "one_handed_play_late");
}

// --- picture hints ---

void HintManager::SolveHint(GraphicalHint h) {
    // Unlike the general overload, this needs no current hint and records whatever it is given,
    // once.
    if (!Contains(graphicalHints, h)) graphicalHints.push_back(h);
}

bool HintManager::IsHintAvailable(GraphicalHint h) const { return !Contains(graphicalHints, h); }

void HintManager::ReturnUnseenHint(GraphicalHint h) {
    switch (h) {
        case GraphicalHint::NONE:
            return;
        case GraphicalHint::WEAPONS:
            // The warning has no entry in graphicalHints, so it is made due by its flag. Its count
            // drops again so that an unseen warning does not lengthen the next wait.
            triggerUpgradeWarning = true;
            badResultWarningCount = std::max(badResultWarningCount - 1, 0);
            return;
        case GraphicalHint::SPECIAL_ATTACK:
        case GraphicalHint::VEGGIES:
        case GraphicalHint::EGGS:
        case GraphicalHint::XP_BOOST:
        case GraphicalHint::COPPER:
        case GraphicalHint::COMMANDER:
            break;
    }
    // A hint that is not recorded has nothing to take back; leaving here also keeps a second call
    // for the same hint from lowering the mission's count again.
    if (!Contains(graphicalHints, h)) return;
    std::erase(graphicalHints, h);
    const GameManager* gm = Game();
    // Only hints opened in a mission were counted; COPPER opens on the level select and must not
    // change the count.
    if (gm && gm->showPlayfield) hintLevelCount = std::max(hintLevelCount - 1, 0);
}

// --- missions and results ---

void HintManager::ResetBadResultCooldown() {
    // Raises the wait to the warnings shown plus one, capped at 3, and never shortens it. With no
    // warning shown, a wait of 0 becomes 1; with five shown, w is 2 and a wait of 2 becomes 3,
    // while a wait of 3 stays.
    const int w = std::min(badResultWarningCount, kWarningsBeforeLongWait);
    if (w >= badResultCooldown) badResultCooldown = w + 1;
}

void HintManager::CheckForBadResultFlag(int /*formerStars*/, int currentStars) {
    const GameManager* gm = Game();
    const PlayerData* pd = Player();
    // These results leave the wait untouched: only bad results of players within the limits count
    // it down.
    if (!pd || currentStars >= kGoodResultStars || pd->totalStarsCollected >= kStarsNoWarning ||
        pd->highestDifficultyBeaten < kDifficultyForWarning)
        return;
    // The check runs once the value falls below 0: a wait of 1 lets one bad result pass (0) and
    // checks at the second (-1). If the savings then fall short, the value stays negative and each
    // further bad result checks again.
    badResultCooldown -= 1;
    if (badResultCooldown >= 0) return;
    const WeaponManager* wm = gm ? gm->weaponManager.get() : nullptr;
    if (!wm) return;
    int64_t cashSum = 0;
    int64_t crystalSum = 0;
    for (const HeroUpgradeData& hero : pd->heroUpgradeData) {
        const WeaponData* w = wm->GetWeaponByID(hero.weaponSelectedID);
        // Heroes without a known weapon, or with one above level 18, add nothing to the sums.
        // Level 18 still counts, with the cost of level 19.
        if (!w || w->level > MAX_COUNTED_WEAPON_LEVEL) continue;
        crystalSum += w->GetWeaponUpgradeCrystalCost(w->level + 1);
        cashSum += w->GetWeaponUpgradeCashCost(w->level + 1);
    }
    // Two stars are a better result than one: the warning then needs twice the savings.
    if (currentStars == 2) {
        cashSum *= 2;
        crystalSum *= 2;
    }
    // Both currencies must exceed their sums, not just match them. With upgrades costing 300 cash
    // in total, one star needs more than 300 cash and two stars more than 600.
    if (cashSum < pd->cash && crystalSum < pd->crystals) {
        triggerUpgradeWarning = true;
        // The warning now due is counted only when it opens, so this uses the number before it:
        // the wait is 1 after none, 2 after one and 3 from two on.
        badResultCooldown =
            badResultWarningCount < kWarningsBeforeLongWait ? badResultWarningCount + 1 : kLongWait;
    }
}

bool HintManager::CanAffordBestWeaponUpgrade() const {
    const GameManager* gm = Game();
    const PlayerData* pd = Player();
    const WeaponManager* wm = gm ? gm->weaponManager.get() : nullptr;
    if (!pd || !wm) return false;
    // Tells a party with nothing left to improve from one whose dearest upgrade costs 0, since
    // both leave dearest at 0.
    bool any = false;
    int64_t dearest = 0;
    for (const HeroUpgradeData& hero : pd->heroUpgradeData) {
        const WeaponData* w = wm->GetWeaponByID(hero.weaponSelectedID);
        if (!w || w->level > MAX_COUNTED_WEAPON_LEVEL) continue;
        any = true;
        dearest = std::max(dearest, w->GetWeaponUpgradeCashCost(w->level + 1));
    }
    // Tests a single upgrade, the dearest, and cash alone; matching the price exactly is enough,
    // unlike in CheckForBadResultFlag.
    return any && pd->cash >= dearest;
}

// --- loading tips ---

std::string HintManager::GetLoadingHint() {
    auto unshown = [this] {
        return static_cast<size_t>(std::count_if(loadingHintList.begin(), loadingHintList.end(),
                                                 [](const LoadingHint& tip) { return !tip.shown; }));
    };
    size_t count = unshown();
    // A cycle of 8 tips is refilled once 2 or fewer are unshown, so the last tips of a cycle may
    // be dropped. An empty list also passes, as 0 >= 0, which builds the very first cycle.
    if (static_cast<float>(loadingHintList.size()) * LOADING_REFILL_SHARE >= static_cast<float>(count)) {
        FillLoadingHintList();
        // Freshly added tips are all unshown; 0 here means that no row of the table qualified.
        count = loadingHintList.size();
    }
    std::string key;
    if (count == 0) {
        // The first fallback is drawn at random and later ones follow in turn: after 3 comes 0.
        // The draw must stay below 4 to index the array.
        lastGenericHint = lastGenericHint < 0 ? engine::Random::Range(0, 4) : (lastGenericHint + 1) % 4;
        key = kFallbackTips[static_cast<size_t>(lastGenericHint)];
    } else {
        const size_t n = loadingHintList.size();
        // The search starts at a random tip and wraps round to the first unshown one. With 5 tips
        // and r = 3 it visits 3, 4, 0, 1, 2, and as count is above 0 it finds one.
        const size_t r = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
        for (size_t i = 0; i < n; ++i) {
            LoadingHint& tip = loadingHintList[(r + i) % n];
            if (tip.shown) continue;
            tip.shown = true;
            // Only one tip of a pair appears per cycle: its partner is marked without being
            // displayed. A partner that did not qualify is not in the list, and nothing more is
            // marked.
            if (tip.connectedID != LoadingHintID::NONE)
                for (LoadingHint& other : loadingHintList)
                    if (other.id == tip.connectedID) other.shown = true;
            key = tip.text;
            break;
        }
    }
    // Overrides the key chosen above, whose tip stays marked as shown for this cycle.
    if (triggerTwoHandedHint) {
        triggerTwoHandedHint = false;
        key = kOneHandedTip;
    }
    const LocalizationManager* lm = LocalizationManager::instance;
    // Without a localisation manager the bare key is returned.
    std::string text = lm ? lm->GetText(key) : key;
    const std::string placeholder = "$NUMBER";
    const std::string bonus = std::to_string(LevelProgressManager::STAR_CRYSTAL_BONUS);
    // Each search resumes behind the inserted number, so the replacement text is not scanned again
    // and the loop ends.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + bonus.size()))
        text.replace(at, placeholder.size(), bonus);
    return text;
}

void HintManager::FillLoadingHintList() {
    const PlayerData* pd = Player();
    const int beaten = pd ? pd->highestDifficultyBeaten : 0;
    // The stored value lets tips reached in an earlier game qualify at once in a new one; -1
    // stands in when nothing is stored. Both working values must be set before the rows are added,
    // as AddLoadingHint reads them.
    tmpMinDifficultyBeaten = std::max(beaten, engine::PreferenceStore::Instance().GetInt("difBeaten", -1));
    // Looks at this game alone: with nothing beaten here but 5 stored, ordinary tips up to 5
    // qualify while the two production tips stay out.
    tmpPreLoadState = beaten == 0;
    loadingHintList.clear();
    for (const LoadingRow& row : kLoadingTable)
        AddLoadingHint(row.id, row.text, row.condition, row.minDifficultyBeaten, row.pair);
    // Cleared only after the rows were tested against them. Clearing first would keep out the tips
    // that need an event and let in the production tips the player no longer needs. An event
    // during a cycle therefore takes effect at the next refill.
    loadingHintWeaponOverheat = false;
    loadingHintProductionAdsUsed = false;
    loadingHintProductionCrystalsUsed = false;
    loadingHintKilledByAliens = false;
    loadingHintOutOfEnergy = false;
}

void HintManager::AddLoadingHint(LoadingHintID id, const std::string& t, LoadingHintCondition lhc,
                                 int minDifBeaten, LoadingHintID connectedID) {
    // Compares with the value FillLoadingHintList prepared, so a call on its own works with that
    // of the last refill.
    const bool early = tmpMinDifficultyBeaten < minDifBeaten;
    bool holds = false;
    switch (lhc) {
        case LoadingHintCondition::NONE:
            holds = !early;
            break;
        case LoadingHintCondition::CLONE_WEAPONS: {
            const PlayerData* pd = Player();
            holds = !early && pd && pd->duplicateWeaponsUnlocked;
            break;
        }
        case LoadingHintCondition::PRODUCTION_ADS_USED:
            // Holds while the feature has not been used since the last refill, the reverse of what
            // the condition's name suggests; the crystal case works alike.
            holds = !loadingHintProductionAdsUsed && !tmpPreLoadState && !early;
            break;
        case LoadingHintCondition::PRODUCTION_CRYSTALS_USED:
            holds = !loadingHintProductionCrystalsUsed && !tmpPreLoadState && !early;
            break;
        case LoadingHintCondition::KILLED_BY_ALIENS:
            // This case and the two below need the event to have happened since the last refill,
            // besides the difficulty.
            holds = !early && loadingHintKilledByAliens;
            break;
        case LoadingHintCondition::OUT_OF_ENERGY:
            holds = !early && loadingHintOutOfEnergy;
            break;
        case LoadingHintCondition::WEAPON_OVERHEAT:
            holds = !early && loadingHintWeaponOverheat;
            break;
    }
    // A condition value outside the enumeration matches no case and leaves holds false, so its tip
    // is left out.
    if (!holds) return;
    LoadingHint tip;
    tip.id = id;
    tip.text = t;
    tip.connectedID = connectedID;
    tip.minDifficultyBeaten = minDifBeaten;
    tip.hintCondition = lhc;
    loadingHintList.push_back(tip);
}
