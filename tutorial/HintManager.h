#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"

class SaveDataCheck;

// The game's hints: one general hint at a time in the mission's quest box, picture hints that
// open once each at fixed points of the first area (and the repeatable warning to improve the
// weapons after bad results), and the tips of the loading screen. A plain saved object held by
// the game manager; it reads the game state through GameManager::instance and copes with any
// manager being absent.
class HintManager {
public:
    // The general hints, shown one at a time.
    enum class GeneralHint : int {
        NONE = 0,
        ENERGY_LOW = 1,
        HP_LOW = 2,
        ULTI_READY = 3,
        LOOP_HINT = 4,
        SPECIAL_OVERHEAT = 5,
        GAMEPLAY = 6,
        LOOP_HINT_FIRST_COMMANDER = 7,
        LOOP_HINT_NEW_WEAPON = 8,
        GAMEPLAY_3STAR = 9,
        HELPER_READY = 10,
    };
    // The picture hints that the hint dialog shows.
    enum class GraphicalHint : int {
        NONE = 0,
        SPECIAL_ATTACK = 1,
        VEGGIES = 2,
        EGGS = 3,
        XP_BOOST = 4,
        COPPER = 5,
        WEAPONS = 6,
        COMMANDER = 7,
    };
    // The loading tips, in the order of the loading table.
    enum class LoadingHintID : int {
        NONE = 0,
        SPECIAL_ATTACK_A = 1,
        SPECIAL_ATTACK_B = 2,
        COMMANDER_LOOT = 3,
        LEVEL_LIMIT = 4,
        CLONE_WEAPONS = 5,
        FREE_GIFTS = 6,
        COLLECT_STARS = 7,
        IMPROVE_RECIPES_A = 8,
        IMPROVE_RECIPES_B = 9,
        IMPROVE_WEAPONS_A = 10,
        IMPROVE_WEAPONS_B = 11,
        LEGENDARY_WEAPONS = 12,
        LEGENDARY_RECIPES_A = 13,
        LEGENDARY_RECIPES_B = 14,
        PRODUCTION_ADS = 15,
        PRODUCTION_CRYSTALS = 16,
        INGREDIENTS = 17,
        IMRPOVE_DRONE = 18,
        XP_BOOST = 19,
        COMBAT_LIFE = 20,
        COMBAT_ENDURANCE = 21,
        CRYSTALS = 22,
        MISSIONS = 23,
        REPEAT_MISSIONS = 24,
        REFINE_WEAPONS = 25,
        OVERHEAT = 26,
        AUTO_TURRET = 27,
    };
    // What a loading tip needs before it joins a cycle.
    enum class LoadingHintCondition : int {
        NONE = 0,
        CLONE_WEAPONS = 1,
        PRODUCTION_ADS_USED = 2,
        PRODUCTION_CRYSTALS_USED = 3,
        KILLED_BY_ALIENS = 4,
        OUT_OF_ENERGY = 5,
        WEAPON_OVERHEAT = 6,
    };

    // One loading tip of the current cycle; saved with all its fields.
    struct LoadingHint {
        LoadingHintID id = LoadingHintID::NONE;
        // Text key of the tip.
        std::string text;
        // The paired tip, shown up together with this one; NONE for none.
        LoadingHintID connectedID = LoadingHintID::NONE;
        // Shown in this cycle.
        bool shown = false;
        // Difficulty the player must have beaten before the tip joins a cycle.
        int minDifficultyBeaten = 0;
        LoadingHintCondition hintCondition = LoadingHintCondition::NONE;

        QUORBEL_JSON_FIELDS(id, text, connectedID, shown, minDifficultyBeaten, hintCondition)
    };

    // Seconds between two raised general hints.
    static constexpr float GENERAL_HINT_COOLDOWN = 2;
    // Seconds between two picture-hint checks once a check found nothing.
    static constexpr float CHECK_INTERVAL = 0.5f;
    // Weapons above this level have no next level that the upgrade checks count.
    static constexpr int MAX_COUNTED_WEAPON_LEVEL = 18;
    // A cycle of loading tips is refilled once at most this share of it is left unshown.
    static constexpr float LOADING_REFILL_SHARE = 0.25f;

    // --- life cycle ---
    // A new game's hint state: nothing solved or shown, no fallback tip shown yet.
    void Init();

    // --- saving ---
    void PrepareSaveGame();
    void PostLoadGame();
    // Loaded hints, tips and conditions must be members of their enumerations, the last fallback
    // tip -1 to 3.
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- per frame ---
    // Counts down the hint cool-down and the check timer (seconds), then, once the timer has run
    // out, opens the picture hint that is due: in a mission of the first area, on the level
    // select after the dog's first mission, or the weapon warning on the bare world map.
    void Update(float dt);

    // --- general hints ---
    // Clears the current hint.
    void ResetHint() { currentHint = GeneralHint::NONE; }
    GeneralHint GetHint() const { return currentHint; }
    // Makes h current when the cool-down is over, it is not current and was never solved.
    void TriggerHint(GeneralHint h);
    // If h is current, it is solved for good and no hint is current.
    void SolveHint(GeneralHint h);
    // h was never solved.
    bool IsHintAvailable(GeneralHint h) const;
    // The text key of the current general hint; empty without one.
    std::string GetCurrentHintString() const;
    // The first time only: the next loading tip is the one about playing with one hand, and the
    // analytics service hears whether that came early or late in the game.
    void SetTriggerTwoHandedHint();

    // --- picture hints ---
    // Records a picture hint as shown.
    void SolveHint(GraphicalHint h);
    // h was not shown yet.
    bool IsHintAvailable(GraphicalHint h) const;
    // The dialog of h closed before the player could see it (a lesson opening over it): h is due
    // again. The weapon warning comes back, a once-only hint is no longer recorded as shown and
    // may open again in the same mission.
    void ReturnUnseenHint(GraphicalHint h);

    // --- missions and results ---
    // A mission has loaded: no picture hint opened in it yet.
    void StartLevel() { hintLevelCount = 0; }
    // An improvement was made: the next upgrade check waits at least one bad result more than
    // the warnings shown so far (at most three).
    void ResetBadResultCooldown();
    // After a mission result with the stars before and now: a weak result (below three stars)
    // of an experienced player who could pay the next level of every hero's weapon prepares the
    // warning to improve the weapons, at most every few bad results.
    void CheckForBadResultFlag(int formerStars, int currentStars);
    // The cash covers the dearest next level among the three heroes' selected weapons (those at
    // MAX_COUNTED_WEAPON_LEVEL or below); false when none of them can still be improved.
    bool CanAffordBestWeaponUpgrade() const;

    // --- loading tips ---
    // The localised tip for the loading screen; "$NUMBER" stands for the crystals of a star.
    std::string GetLoadingHint();
    // A new cycle: every tip of the loading table whose condition holds, none shown; the flags
    // of what the player did recently are cleared.
    void FillLoadingHintList();
    // Adds one tip, not shown, when its condition holds.
    void AddLoadingHint(LoadingHintID id, const std::string& t, LoadingHintCondition lhc, int minDifBeaten,
                        LoadingHintID connectedID);

    // General hints solved for good.
    std::vector<GeneralHint> hintList;
    // The general hint shown now; NONE when none.
    GeneralHint currentHint = GeneralHint::NONE;
    // Counts down; a hint can be raised only while it is below 0. Seconds.
    float generalHintCooldown = 0;
    // Picture hints already shown.
    std::vector<GraphicalHint> graphicalHints;
    // The current cycle of loading tips.
    std::vector<LoadingHint> loadingHintList;
    // Kept in the saved game; always false.
    bool badResultFlag = false;
    // Bad results still to pass before the next upgrade check; warnings shown so far.
    int badResultCooldown = 0;
    int badResultWarningCount = 0;
    // An upgrade warning is due on the world map.
    bool triggerUpgradeWarning = false;
    // Since the last refill: the production video was used, production was finished for
    // crystals, a hero ran out of life, the fifth out-of-energy warning of a mission came, a
    // special attack reached the middle heat. Set by the production screen and the squad.
    bool loadingHintProductionAdsUsed = false;
    bool loadingHintProductionCrystalsUsed = false;
    bool loadingHintKilledByAliens = false;
    bool loadingHintOutOfEnergy = false;
    bool loadingHintWeaponOverheat = false;
    // Working values of a refill: the highest difficulty beaten here or in an earlier game, and
    // no difficulty beaten yet. Not saved.
    int tmpMinDifficultyBeaten = 0;
    // Timer of the periodic check, seconds. Not saved.
    float tTemp = 0;
    bool tmpPreLoadState = false;
    // Last fallback loading tip shown (0 to 3), -1 for none yet.
    int lastGenericHint = -1;
    // Picture hints opened during the current mission.
    int hintLevelCount = 0;
    // How often the one-handed tip was triggered, and that it is due next. The latter is not
    // saved.
    int twoHandedHintUsed = 0;
    bool triggerTwoHandedHint = false;

    QUORBEL_JSON_FIELDS(hintList, currentHint, generalHintCooldown, graphicalHints, loadingHintList,
                        badResultFlag, badResultCooldown, badResultWarningCount, triggerUpgradeWarning,
                        loadingHintProductionAdsUsed, loadingHintProductionCrystalsUsed,
                        loadingHintKilledByAliens, loadingHintOutOfEnergy, loadingHintWeaponOverheat,
                        lastGenericHint, hintLevelCount, twoHandedHintUsed)

private:
    // The parts of the periodic check.
    void UpdateMissionHints();
    void UpdateLevelSelectHints();
    void UpdateUpgradeWarning();
    // Opens the hint dialog with h.
    static void OpenHint(GraphicalHint h);
};
