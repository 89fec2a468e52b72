#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/units/HeroData.h"
#include "engine/data/Json.h"

// One stage at which a stage-bound tutorial plays, and whether it has played there. Part of the
// saved game. TutorialManager::LevelTrigger names it where the tutorials use it.
class TutorialLevelTrigger {
public:
    // Area index as in PlayerData::currentLevelArea, stage index as in currentLevelStage.
    int area = 0;
    int level = 0;
    // The tutorial has played at this stage.
    bool solved = false;
    // Scratch mark, used only while a loaded list is brought into line with the definitions.
    bool tmpAvailable = false;

    QUORBEL_JSON_FIELDS(area, level, solved, tmpAvailable)
};

// One scripted tutorial: who says what in which order, the quest or combat drill it hands out,
// and when it may start.
class TutorialData {
public:
    // Identity of a tutorial; also the key under which it is recorded as solved. 6 and 9 name no
    // defined tutorial.
    enum class TutorialEvent : int {
        NONE = 0,
        TUTORIAL_PRODUCE_FOOD = 1,
        TUTORIAL_SELL_FOOD = 2,
        TUTORIAL_START_LEVEL = 3,
        TUTORIAL_COMBAT_INTRO = 4,
        TUTORIAL_COMBAT_DAUGHTER_SPECIAL = 5,
        TUTORIAL_COMBAT_MOM = 6,
        TUTORIAL_COMBAT_MOM_SPECIAL = 7,
        TUTORIAL_COMBAT_DAD = 8,
        TUTORIAL_COMBAT_DAD_SPECIAL = 9,
        TUTORIAL_COMBAT_OUTRO = 10,
        TUTORIAL_BUY_TURRET = 11,
        TUTORIAL_UPGRADE_WEAPONS = 12,
        TUTORIAL_UPGRADE_RECIPES = 13,
        TUTORIAL_VISIT_STORAGE = 14,
        TUTORIAL_VISIT_SHOP = 15,
        TUTORIAL_NEW_RECIPE = 16,
        TUTORIAL_NEW_WEAPON = 17,
        TUTORIAL_SHOW_UFO = 18,
        TUTORIAL_DUPLICATE_WEAPONS = 19,
        TUTORIAL_VICTORY = 20,
        TUTORIAL_RATING_1 = 21,
        TUTORIAL_RATING_2 = 22,
        // Stage tutorials.
        TUTORIAL_LEVEL_1_2 = 50,
        TUTORIAL_LEVEL_2_1 = 51,
        TUTORIAL_LEVEL_3_1 = 52,
        TUTORIAL_LEVEL_4_1 = 53,
        TUTORIAL_LEVEL_5_1 = 54,
        TUTORIAL_LEVEL_6_1 = 55,
        TUTORIAL_LEVEL_7_1 = 56,
        TUTORIAL_LEVEL_8_1 = 57,
        TUTORIAL_LEVEL_9_1 = 58,
        TUTORIAL_LEVEL_10_1 = 59,
        TUTORIAL_LEVEL_1_4 = 80,
        TUTORIAL_LEVEL_2_3 = 81,
        // Mission tutorials.
        TUTORIAL_MISSION_1 = 100,
        TUTORIAL_MISSION_2 = 101,
        TUTORIAL_MISSION_3 = 102,
        TUTORIAL_MISSION_4 = 103,
        TUTORIAL_MISSION_5 = 104,
        TUTORIAL_MISSION_6 = 105,
        TUTORIAL_MISSION_7 = 106,
        TUTORIAL_MISSION_10 = 110,
        TUTORIAL_MISSION_11 = 111,
        TUTORIAL_MISSION_12 = 112,
        TUTORIAL_MISSION_20 = 120,
        TUTORIAL_MISSION_21 = 121,
        TUTORIAL_MISSION_22 = 122,
        TUTORIAL_MISSION_23 = 123,
        TUTORIAL_MISSION_24 = 124,
        TUTORIAL_MISSION_25 = 125,
        TUTORIAL_MISSION_26 = 126,
        TUTORIAL_MISSION_30 = 130,
        TUTORIAL_MISSION_31 = 131,
        TUTORIAL_MISSION_32 = 132,
        TUTORIAL_MISSION_33 = 133,
        TUTORIAL_MISSION_34 = 134,
        TUTORIAL_MISSION_35 = 135,
        TUTORIAL_MISSION_40 = 140,
        TUTORIAL_MISSION_41 = 141,
        TUTORIAL_MISSION_42 = 142,
        TUTORIAL_MISSION_43 = 143,
        TUTORIAL_MISSION_44 = 144,
        TUTORIAL_MISSION_45 = 145,
        TUTORIAL_MISSION_50 = 150,
        TUTORIAL_MISSION_51 = 151,
        TUTORIAL_MISSION_52 = 152,
        TUTORIAL_MISSION_53 = 153,
        TUTORIAL_MISSION_3B = 155,
        TUTORIAL_MISSION_3C = 156,
        TUTORIAL_MISSION_4B = 157,
        TUTORIAL_MISSION_4C = 158,
        TUTORIAL_MISSION_4D = 159,
        TUTORIAL_MISSION_5B = 160,
        TUTORIAL_MISSION_5C = 161,
        TUTORIAL_MISSION_6B = 162,
        TUTORIAL_MISSION_7B = 163,
        TUTORIAL_MISSION_20B = 164,
        TUTORIAL_MISSION_20C = 165,
        TUTORIAL_MISSION_21B = 166,
        TUTORIAL_MISSION_22B = 167,
        TUTORIAL_MISSION_23B = 168,
        TUTORIAL_MISSION_23C = 169,
        TUTORIAL_MISSION_24B = 170,
        TUTORIAL_MISSION_24C = 171,
        TUTORIAL_MISSION_25B = 172,
        TUTORIAL_MISSION_26B = 173,
        TUTORIAL_MISSION_31B = 174,
        TUTORIAL_MISSION_51B = 175,
        TUTORIAL_MISSION_53B = 176,
        TUTORIAL_MAX_TUTORIAL = 199,  // upper bound, no tutorial
    };

    // The actions a tutorial asks for; other parts of the game report progress on them.
    enum class TutorialQuest : int {
        TUTORIAL_QUEST_NONE = 0,
        TUTORIAL_QUEST_PRODUCE_FOOD = 1,
        TUTORIAL_QUEST_SELL_FOOD = 2,
        TUTORIAL_QUEST_START_LEVEL = 3,
        TUTORIAL_QUEST_DAUGHTER_NORMAL = 4,
        TUTORIAL_QUEST_DAUGHTER_SPECIAL = 5,
        TUTORIAL_QUEST_MOM_NORMAL = 6,
        TUTORIAL_QUEST_MOM_SPECIAL = 7,
        TUTORIAL_QUEST_DAD_NORMAL = 8,
        TUTORIAL_QUEST_DAD_SPECIAL = 9,
        TUTORIAL_QUEST_UPGRADE_WEAPONS = 10,
        TUTORIAL_QUEST_UPGRADE_RECIPES = 11,
        TUTORIAL_QUEST_CRAFT_TURRET = 12,
        TUTORIAL_QUEST_VISIT_STORAGE = 13,
        TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT = 14,
        TUTORIAL_QUEST_NEW_WEAPON = 15,
        TUTORIAL_QUEST_NEW_RECIPE = 16,
        TUTORIAL_MAX_QUEST = 17,  // upper bound
    };

    // Facts that other parts of the game raise and some tutorials wait for.
    enum class TutorialCondition : int {
        CONDITION_NONE = 0,
        CONDITION_WAREHOUSE_FULL = 1,
        CONDITION_SHOP_UNLOCKED = 2,
        CONDITION_NEW_RECIPE = 3,
        CONDITION_NEW_WEAPON = 4,
        CONDITION_SHOW_UFO = 5,
        CONDITION_DUPLICATE_WEAPON_UNLOCKED = 6,
        CONDITION_VICTORY = 7,
        CONDITION_CAN_UPGRADE_RECIPE = 8,
        CONDITION_ASK_FOR_RATING_1 = 9,
        CONDITION_ASK_FOR_RATING_2 = 10,
    };

    // Where a tutorial may start; LOCATION_NONE never starts.
    enum class TutorialLocation : int { LOCATION_NONE = 0, LOCATION_WORLDMAP = 1, LOCATION_PLAYFIELD = 2 };

    // Who speaks in a dialog step.
    enum class TutorialSpeaker : int { MOM = 0, DAD = 1, DAUGHTER = 2, COMMANDER = 3, TRADER = 4 };

    // The facial expression over a speaker for one dialog part; the value is the expression
    // sprite's number. 0 shows the bare speaker.
    enum class Emote : int {
        NEUTRAL = 1,
        HAPPY = 2,
        SAD = 3,
        ANGRY = 4,
        SMIRK = 5,
        GASP = 6,
        CRAZY = 7,
        MISCHIEVOUS = 8,
    };

    // A new definition: event te, combat flag ct, delay dnt seconds between the end of the script
    // and the tutorial counting as finished. A combat tutorial plays at area 0, stage 0.
    static std::unique_ptr<TutorialData> Create(TutorialEvent te, bool ct, float dnt);
    // The start delay sd and the end delay ed, configured and running, in seconds.
    void SetDelays(float sd, float ed);
    // Appends an unsolved trigger at area a, stage l.
    void AddLevelTrigger(int a, int l);
    // Appends a dialog step with one part (expression frame f, text key t).
    void AddDialog(TutorialSpeaker speaker, int f, const std::string& t, bool isLeft);
    // Appends a dialog step whose part i is (frames[i], texts[i]); the shorter array decides how
    // many parts there are.
    void AddDialog(TutorialSpeaker speaker, const std::vector<int>& frames,
                   const std::vector<std::string>& texts, bool isLeft);
    // Appends a quest step: quest tc, completed by a reports.
    void AddQuestCondition(TutorialQuest tc, int a);
    // Appends a combat drill: dummies for hero id inside the map rectangle (x, y, w, h), amount to
    // defeat, maxAmount at once, the special attack required or not, completing quest condition.
    void AddSpawnDummyEvent(float x, float y, float w, float h, HeroData::HeroID id, int amount,
                            int maxAmount, bool special, TutorialQuest condition);
    void SetMinLevel(int l) { minLevel = l; }
    void SetMinCash(int c) { minCash = c; }
    void SetMaxTutorialsInRow(int m) { maxTutorialsInRow = m; }
    void SetTutorialCondition(TutorialCondition c) { tutorialCondition = c; }
    void SetQuestSolvedCondition(TutorialQuest tc) {
        questSolvedCondition = tc;
        hasQuestSolvedCondition = true;
    }
    // Rewinds the script, reloads the running delays from the configured ones and clears the
    // played mark of the last play.
    void Reset();
    // The script has no step left to run.
    bool ScriptDone() const { return scriptCounter >= static_cast<int>(tutorialScript.size()); }

    // Where a tutorial of this event may start: the world map below 50 outside the combat chain
    // (4 to 10), otherwise a mission.
    static TutorialLocation LocationOf(TutorialEvent te);

    TutorialEvent tutorialEvent = TutorialEvent::NONE;
    bool isCombatTutorial = false;
    // Countdown (seconds) from the end of the script to the tutorial counting as finished, and
    // its configured value.
    float currentDelayedNextTutorial = 0;
    float delayNextTutorial = 0;
    // Countdown before the tutorial screen opens, and its configured value.
    float currentStartDelay = 0;
    float startDelay = 0;
    // Time between a quest's completion and its being recorded as solved: the running copy handed
    // to a quest step, and the configured value.
    float currentEndDelay = 0;
    float endDelay = 0;
    // The steps, owned.
    std::vector<std::unique_ptr<class TutorialScript>> tutorialScript;
    // Index of the next step to run.
    int scriptCounter = 0;
    // This play has been recorded as played, and its end applied, ahead of a save; not saved.
    bool playedRecorded = false;
    // The highest beaten difficulty must be at least this, the cash at least this, and fewer than
    // this many tutorials finished since the last mission was loaded.
    int minLevel = 0;
    int minCash = 0;
    int maxTutorialsInRow = 999;
    // The stages at which the tutorial plays; empty for world-map tutorials.
    std::vector<TutorialLevelTrigger> levelTrigger;
    // Prerequisite quest (when hasQuestSolvedCondition), and a condition that must be pending.
    TutorialQuest questSolvedCondition = TutorialQuest::TUTORIAL_QUEST_NONE;
    TutorialCondition tutorialCondition = TutorialCondition::CONDITION_NONE;
    TutorialLocation tutorialLocation = TutorialLocation::LOCATION_NONE;
    bool hasQuestSolvedCondition = false;
};

// One step of a tutorial's script. The manager runs a step by its kind; RunAction does nothing.
class TutorialScript {
public:
    virtual ~TutorialScript() = default;
    virtual void RunAction() {}
};

// A dialog step: the speaker at the left or right edge says the parts one after another.
class TutorialScriptDialog : public TutorialScript {
public:
    // One text with the speaker's expression while it shows (an Emote value, or 0 for none).
    struct DialogPart {
        int frame = 0;
        std::string text;
    };

    static std::unique_ptr<TutorialScriptDialog> Create(TutorialData::TutorialSpeaker s,
                                                        const DialogPart& part, bool l);
    static std::unique_ptr<TutorialScriptDialog> Create(TutorialData::TutorialSpeaker s,
                                                        const std::vector<DialogPart>& parts, bool l);
    // The text of part i in the current language, with "$ONEMILLION" as the number one million
    // in the game's number format; "" for an index out of range.
    std::string GetText(int i) const;

    TutorialData::TutorialSpeaker speaker = TutorialData::TutorialSpeaker::MOM;
    std::vector<DialogPart> dialogParts;
    // The speaker stands at the left edge; otherwise at the right edge, mirrored.
    bool isLeft = true;
    int maxTexts = 0;
};

// A quest step: the manager's quest becomes questCondition, completed by questConditionCount
// reports.
class TutorialScriptQuestCondition : public TutorialScript {
public:
    static std::unique_ptr<TutorialScriptQuestCondition> Create(TutorialData::TutorialQuest tc, int qc);

    TutorialData::TutorialQuest questCondition = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    int questConditionCount = 0;
};

// A combat drill on training dummies inside a map rectangle, for one hero.
class TutorialScriptSpawnDummy : public TutorialScript {
public:
    static std::unique_ptr<TutorialScriptSpawnDummy> Create(float x, float y, float w, float h,
                                                            HeroData::HeroID id, int a, int m, bool s,
                                                            TutorialData::TutorialQuest c);

    float posX = 0, posY = 0, width = 0, height = 0;
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
    // Dummies to defeat, and present at once.
    int targetAmount = 0;
    int maxConcurrentTargets = 0;
    // The special attack is required.
    bool specialAttack = false;
    // The quest that the drill completes.
    TutorialData::TutorialQuest triggerCondition = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
};
