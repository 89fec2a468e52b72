#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"

class SaveDataCheck;

// The game's hints: one general hint at a time in the mission's quest box, picture hints that
// open once each, and the tips of the loading screen. Picture hints and loading tips need the
// game state through the game manager; until then none opens and the loading tip is empty.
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

    // Seconds between two raised general hints.
    static constexpr float GENERAL_HINT_COOLDOWN = 2;

    // --- life cycle ---
    // A new game's hint state: nothing solved or shown, no fallback tip shown yet.
    void Init();

    // --- saving ---
    void PrepareSaveGame();
    void PostLoadGame();
    // Loaded hints must be members of their enumerations, the last tip -1 to 3.
    bool CheckLoaded(SaveDataCheck& check) const;

    // --- per frame ---
    // Counts down the hint cool-down and the check timer; dt in seconds. No picture hint is
    // checked yet.
    void Update(float dt);

    // --- general hints ---
    // Clears the current hint.
    void ResetHint() { currentHint = GeneralHint::NONE; }
    // Makes h current when the cool-down is over, it is not current and was never solved.
    void TriggerHint(GeneralHint h);
    // If h is current, it is solved for good and no hint is current.
    void SolveHint(GeneralHint h);
    // h was never solved.
    bool IsHintAvailable(GeneralHint h) const;
    // The text key of the current general hint; empty without one.
    std::string GetCurrentHintString() const;
    // The first time only: the next loading tip is the one about two-handed play. Kept for the
    // run until the loading tips are chosen from the game state.
    void SetTriggerTwoHandedHint();
    // Records a picture hint as shown.
    void SolveHint(GraphicalHint h);

    // --- missions and loading ---
    // A mission has loaded: no picture hint opened in it yet.
    void StartLevel() { hintLevelCount = 0; }
    // The tip for the loading screen; empty for now.
    std::string GetLoadingHint();
    // An improvement was made: the next upgrade check waits at least one bad result more than
    // the warnings shown so far (at most three).
    void ResetBadResultCooldown();
    // Called after a mission result with the stars before and now; does nothing yet.
    void CheckForBadResultFlag(int formerStars, int currentStars);

    // General hints solved for good.
    std::vector<GeneralHint> hintList;
    // The general hint shown now.
    GeneralHint currentHint = GeneralHint::NONE;
    // Counts down; a hint can be raised only while it is below 0. Seconds.
    float generalHintCooldown = 0;
    // Picture hints already shown.
    std::vector<GraphicalHint> graphicalHints;
    // Bad results still to pass before the next upgrade check; warnings shown so far.
    int badResultCooldown = 0;
    int badResultWarningCount = 0;
    // An upgrade warning is due on the world map.
    bool triggerUpgradeWarning = false;
    // Last fallback loading tip shown (0 to 3), -1 for none yet.
    int lastGenericHint = -1;
    // Picture hints opened during the current mission.
    int hintLevelCount = 0;
    // Timer of the periodic check, seconds.
    float tTemp = 0;
    // The two-handed tip is due, and how often it was asked for.
    bool triggerTwoHandedHint = false;
    int twoHandedHintUsed = 0;
    // Flags that choose loading tips: a hero went down, the fifth out-of-energy text of a
    // mission, a special attack overheated.
    bool loadingHintKilledByAliens = false;
    bool loadingHintOutOfEnergy = false;
    bool loadingHintWeaponOverheat = false;
    // The player has finished a kitchen's queue with crystals, or asked for a speed-up by
    // advertisement; not read by any tip yet.
    bool loadingHintProductionCrystalsUsed = false;
    bool loadingHintProductionAdsUsed = false;

    QUORBEL_JSON_FIELDS(hintList, currentHint, generalHintCooldown, graphicalHints, badResultCooldown,
                        badResultWarningCount, triggerUpgradeWarning, lastGenericHint, hintLevelCount, tTemp)
};
