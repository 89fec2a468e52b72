#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/playfield/LootData.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class PlayerData;
class LootConsumptionItem;

// The heads-up display: the bar along the top of the screen with the counters of the current mode,
// the options button, and the boxes below the bar. One HUD object lives for the whole run; each
// Create tears down what the last one built (Clean) and builds the elements of one display mode.
//
// Coordinates: the HUD object lies at (0, 0, WorldMapManager::HUD_Z) with scale 1, so its units are
// screen pixels. Every element of a mode is a child of hudHolder, placed in HUD units: x from the
// left screen edge, y up from the lower edge of the bar (negative below it), scale `scale`.
//
// The methods are spread over files by mode: HUDManager.cpp (the frame: build and tear-down, the
// options button, the per-frame order, events, the counter tooltips), HUDManagerWorldMap.cpp (the
// world-map bar, its counters and the loot-consumption box), HUDManagerPlayfield.cpp (the mission
// mode), HUDManagerQuestBox.cpp (the quest and info box of every mode), HUDManagerNumberText.cpp
// (the text formatters).
class HUDManager : public engine::Behaviour, public GameEventReceiver {
public:
    // What the HUD shows.
    enum class DisplayMode : int {
        NONE = 0,       // after Clean: no elements built
        WORLD_MAP = 1,  // the world-map bar
        BUILDING = 2,   // built and updated exactly like WORLD_MAP
        PLAYFIELD = 3,  // the bar of a mission
        LOADING = 4,    // a loading state runs: the built elements stay, not updated
    };
    // Which counter a tooltip explains (payload of GAME_EVENT_SHOW_BUTTON_INFO).
    enum class ButtonInfo : int { NONE = 0, STARS = 1, CASH = 2, CRYSTALS = 3, PRODUCTION_BOOST = 4 };
    // The banners of a mission (SetAlert).
    enum class AlertInfo : int {
        NONE = 0,
        COMMANDER = 1,
        SUB_COMMANDER = 2,
        UFO = 3,
        WIN = 4,
        MISSION_FLESH = 5,
        MISSION_FISH = 6,
        MISSION_VEGGY = 7,
        MISSION_CONTAINER = 8,
    };
    // What the quest and info box shows, highest priority first.
    enum class InfoBoxMode : int {
        NONE = 0,
        TUTORIAL = 1,
        COMMANDER_MISSION = 2,
        ARENA_COMMANDER = 3,
        GENERAL_HINT = 4,
        SPECIAL_MISSION = 5,
        SPECIAL_MISSION_SUCCESS = 6,
    };

    // --- constants ---
    // Height of the bar, HUD units.
    static constexpr float HUD_DEFAULT_HEIGHT = 96;
    // Rate per second at which the production-boost indicator grows and shrinks.
    static constexpr float PRODUCTION_BOOST_SCALE_SPEED = 6;
    // Width of the quest box's text as a share of hudWidth.
    static constexpr float HUD_BOX_MAX_WIDTH = 0.4f;
    // Input depth of the counter tooltips: in front of everything.
    static constexpr float TOOLTIP_TOUCH_LAYER = -20;

    // --- life cycle (HUDManager.cpp) ---
    // The template may give "hudUpperSpacing" (HUD units).
    void ApplySettings(const engine::ComponentSettings& settings) override;
    // Builds the HUD for a mode: layout from the screen size, Clean, the mode's elements, the
    // options button; registers on the event bus again (at the end of its receiver list). Called by
    // the loading states only.
    void Create(DisplayMode dm);
    // Removes everything the last Create built and leaves the bus; mode NONE.
    void Clean();
    // Disposes the world-map bar's touch blocker. Nothing in the game calls it: the HUD lives on.
    void Dispose();
    void SetDisplayMode(DisplayMode dm) { displayMode = dm; }
    void SetDataSource(PlayerData* pd) { playerData = pd; }

    // --- per frame (HUDManager.cpp) ---
    // The mode's steps (none while a loading state runs), then in every mode the options button's
    // scale, the drone button's growth and the quest box; dt in seconds.
    void Update(float dt) override;
    // The options button, the settings events and the counter tooltips.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // --- queries ---
    // Height of the bar in screen pixels; menus and the map keep their content below it.
    float GetHudHeight() const { return hudHeight * hudScale.y; }

    // --- mission (HUDManagerPlayfield.cpp) ---
    // Called once when a mission begins, after the bar was built for it: the stars, the score and
    // the sub-commander marker start from zero with the mission's thresholds.
    void StartLevel();
    // Starts the experience highlight (0.2 s).
    void OnXPGained() { xpGainFocusTimer = 0.2f; }
    // Shows a banner under the bar. While one runs only WIN and COMMANDER replace it; every other
    // request is dropped (HUDManagerAlerts.cpp).
    void SetAlert(AlertInfo ai);
    // The banner's text key, icon name (below "GFX/CombatHUD/") and seconds shown.
    static const char* AlertTextKey(AlertInfo ai);
    static const char* AlertIconName(AlertInfo ai);
    static float AlertDuration(AlertInfo ai);

    // --- world map (HUDManagerWorldMap.cpp) ---
    // Tints the stars icon and text for hard mode.
    void SetHardModeVisual();
    // Rewrites every counter at the next frame.
    void ForceRefresh() { forceRefresh = true; }
    // Puts the crystal counter in front of the result screen (true) or back (false).
    void FocusCrystals(bool f);
    // Shows or retargets the item of an ingredient in the loot-consumption box: the stock before
    // (start) and after (end) a dish took it. Ignored while the world-map bar is not built.
    void AddLootConsumption(LootData::LootType lt, int start, int end);
    // The part of a gain that is still flying towards a counter (reward fly-ins): each counter shows
    // the record minus what is held back, until the arrivals reduce it or its time runs out. Cash: a
    // is added and t (seconds) holds when it is longer than the time left; Stop releases the rest
    // within 0.1 s. Crystals: a is added and t adds to the time left. Never below 0.
    void SetVisualCashDelayed(int64_t a, float t);
    void ReduceVisualCashDelayed(int64_t a);
    void StopVisualCashDelayed() { visualCashDelayedTime = 0.1f; }
    void SetVisualCrystalsDelayed(int a, float t);
    void ReduceVisualCrystalsDelayed(int a);

    // --- text formatters (HUDManagerNumberText.cpp) ---
    // Stateless; they read the current language on each call: German (id 0) writes "." for
    // thousands and "," for decimals, every other language the reverse. Without a localisation
    // manager the separators are English ones. None pads, none rounds: fractions are cut.
    // Decimal digits in groups of three ("1,234,567"); at most three separators, so longer numbers
    // keep their leading digits together ("1234,567,890,123"). Negative numbers keep their sign.
    static std::string GetNumberText(int64_t number);
    // Whole part and one decimal digit ("2.5" for 2.56). A negative value is its absolute value's
    // text with a minus sign, unless that text is all zeros; a NaN or infinity shows as 0.
    static std::string GetNumberText1Digit(float number);
    // Whole part and two decimal digits ("0.07"); negative and non-finite values as above.
    static std::string GetNumberText2Digits(float number);
    // A count of hundredths as a value with two decimal digits (1234 gives "12.34").
    static std::string GetNumberText2Digits100(int number);
    // Seconds (floored) as m:ss with unbounded minutes ("75:00"); a negative time shows as 0:00.
    static std::string CountdownToString(float t);
    // Seconds (floored) as h:mm:ss from one hour on, else m:ss; hours are not wrapped into days.
    // A negative time shows as 0:00.
    static std::string CountdownToLongString(float t);

    // --- quest and info box (HUDManagerQuestBox.cpp) ---
    // The text key of the source with the highest priority; records its mode in infoBoxMode.
    std::string GetQuestBoxText();
    // The number of that source's progress, and its goal.
    int GetQuestBoxCurrentNumber() const;
    int GetQuestBoxTargetNumber() const;
    // The shown text of key s: its placeholders filled, the current number multiplied by mul.
    std::string GetQuestBoxText(const std::string& s, float mul) const;

    // ===== frame =====
    // The player record shown; taken from the game manager at each Create, and set by the loaders.
    PlayerData* playerData = nullptr;
    // Parent of every element a mode builds; destroyed by Clean.
    engine::ObjectHandle hudHolder;
    // The options button and its icon.
    engine::ObjectHandle menuButton, menuButtonIcon;
    // Whether the options button is shown and takes touches.
    bool menuButtonActive = false;
    // Current scale of the options button, growing to menuButtonMaxScale (1.25).
    float menuButtonScale = 0;
    float menuButtonMaxScale = 1.25f;
    // Local position and scale of hudHolder: (0, H - bar height in pixels, 0), (scale, scale, 1).
    engine::Vec3 hudPosition{0, 0, 0};
    engine::Vec3 hudScale{1, 1, 1};
    // Width of the screen and height of the bar, HUD units.
    float hudWidth = 0;
    float hudHeight = HUD_DEFAULT_HEIGHT;
    // Extra height above the bar, HUD units (0 unless the template sets it).
    float hudUpperSpacing = 0;
    // The current mode; NONE until first built, LOADING while a loading state runs.
    DisplayMode displayMode = DisplayMode::NONE;
    // Screen pixels per HUD unit; also the touch scale of every HUD button.
    float scale = 1;
    // Left inset for a notched screen: 80 or 0.
    float notchOffsetX = 0;

    // ===== world map =====
    // Touch blocker over the bar; a child of the HUD object itself.
    engine::ObjectHandle blockingLayer;
    // The gradient tiles of the bar's background and the plugs at its ends.
    std::vector<engine::ObjectHandle> hudOverlayBar;
    engine::ObjectHandle hudOverlayLeft, hudOverlayRight;
    // The four counter buttons exist.
    bool hasHUDInfoButtons = false;
    // The counters: button, icon (the button's content) and number text each.
    engine::ObjectHandle crystalButton, crystalIcon, crystalText;
    engine::ObjectHandle cashButton, cashIcon, cashText;
    engine::ObjectHandle starsButton, starsIcon, starsText;
    engine::ObjectHandle productionBoostButton, productionBoostIcon, productionBoostText;
    // The blocking layer exists.
    bool hasBlockingLayer = false;
    // Anchor of the loot-consumption box at the right screen edge, and the box (a TiledBar).
    engine::ObjectHandle lootConsumptionHolder, lootConsumptionBox;
    // The items in the box, left to right.
    std::vector<engine::Ref<LootConsumptionItem>> lootConsumptionItems;
    // x the box slides to, its height (88), its current x and the items' summed width; box units.
    float lootConsumptionBoxTargetX = 0;
    float lootConsumptionBoxHeight = 88;
    float lootConsumptionBoxX = 0;
    float lootConsumptionBoxContentWidth = 0;
    bool hasLootConsumptionBox = false;
    // Counter values as shown; they run towards the record's values. A save-game load sets them to
    // the loaded values so that the counters jump.
    int visualTotalStarsCollected = 0;
    int64_t visualCash = 0;
    int visualCrystals = 0;
    // Whole seconds of boost shown, and the boost speed whose icon is shown (2 to 4).
    int visualProductionBoostTime = 0;
    int visualProductionSpeed = 2;
    // Held back from the crystal and cash counters, and seconds until the hold-back is released.
    int visualCrystalsDelayedAmount = 0;
    float visualCrystalsDelayedTime = 0;
    int64_t visualCashDelayedAmount = 0;
    float visualCashDelayedTime = 0;
    // Size of the boost indicator, 0 to 1.
    float productionBoostScale = 0;
    // Rewrite all counters on the next frame.
    bool forceRefresh = false;
    // Left inset of the counters: 80.
    float offsetX = 80;

    // ===== mission (HUDManagerPlayfield.cpp) =====
    // Score text; timer icon, text and its dark plate; the experience-boost icon (with the boost).
    engine::ObjectHandle textScoreObject;
    engine::ObjectHandle iconTimeObject, textTimeObject, backgroundTimeObject;
    engine::ObjectHandle iconXPBoostObject;
    // The drone-call button and its icon, its scale and the scale it grows to, its x.
    engine::ObjectHandle droneButton, droneButtonIcon;
    bool hasDroneButton = false;
    float droneButtonScale = 0;
    float droneButtonMaxScale = 1.25f;
    float droneButtonX = 0;
    // The star bar: background and fill; the three stars (empty, won) and the shine behind each.
    engine::ObjectHandle levelStarBarOuter, levelStarBarInner;
    std::array<engine::ObjectHandle, 3> levelStar, levelStarShine;
    // The marker of the next sub-commander or UFO on the star bar: the kind and score it shows,
    // its fade (0 to 1) and direction, whether it exists, and the time of its pulse.
    engine::ObjectHandle levelSubcommander;
    int visualSubCommanderKind = 0;
    int visualSubCommanderTriggerScore = 0;
    float subCommanderStatus = 0;
    bool fadeInSubCommander = false, fadeOutSubCommander = false;
    bool hasSubCommander = false;
    float subCommanderAnim = 0;
    // Frost corners while time is frozen (top left, top right, bottom left, bottom right);
    // children of the HUD object itself.
    std::array<engine::ObjectHandle, 4> timeFreezeCorners;
    bool showTimeFreeze = false;
    // Score shown (counts up to the record's), whole second shown, the timer's pop scale, stars
    // shown as won, and whether the timer shows the drone-blast colours.
    int visualScore = 0;
    int visualTime = 0;
    float visualTimeScale = 1;
    int visualStar = 0;
    bool visualDroneBlast = false;
    // The star bar's height, width and inner margin, HUD units.
    float starBarHeight = 40, starBarWidth = 0, starBarSpacer = 4;
    // Age of each won star's animation, seconds.
    std::array<float, 3> levelStarStatus{};
    // Seconds left of the experience highlight, and its extra scale.
    float xpGainFocusTimer = 0;
    float xpGainScale = 0;

    // ===== banners (HUDManagerAlerts.cpp) =====
    engine::ObjectHandle alertIcon, alertText;
    bool alertRunning = false;
    float alertMaxTimer = 0, alertTimer = 0;
    float alertIconScale = 0.75f;
    float alertIconSize = 192;
    // The banner shown last (NONE before the first).
    AlertInfo visualAlert = AlertInfo::NONE;
    // The hold-with-both-hands reminder of the first mission.
    engine::ObjectHandle twoHandedIcon, twoHandedText;
    bool twoHandedRunning = false;
    float twoHandedTimer = 0, twoHandedMaxTimer = 4;

    // ===== quest and info box =====
    // The box (a TiledBox) and its text.
    engine::ObjectHandle questBackgroundBox, questText;
    // Measured size of the text at the last size change, HUD units.
    float questTextHeight = 0, questTextWidth = 0;
    // Vertical offset of the box: 24 in PLAYFIELD, 0 in the world-map modes (set by Create).
    float questBackgroundBoxOffsetY = 0;
    // Copy of questTextHeight at the last layout.
    float questBackgroundBoxHeight = 0;
    // The key the box shows, and the numbers its text was built with.
    std::string visualQuestString;
    int visualQuestProgress = 0;
    int visualArenaCommanderTime = 0;
    bool hasQuestBox = false;
    // Fade, 0 invisible to 1; whether the box should be visible.
    float questBoxStatus = 0;
    bool questBoxFadeIn = false;
    // The key chosen this frame.
    std::string questString;
    // Which sources have something to show this frame.
    bool hasTutorialQuest = false, hasCommanderMission = false, hasArenaCommander = false,
         hasGeneralHint = false, hasSpecialMission = false;
    // Mode of the text chosen last, and of the text shown.
    InfoBoxMode infoBoxMode = InfoBoxMode::NONE;
    InfoBoxMode visualInfoBoxMode = InfoBoxMode::NONE;
    // The progress bar: frame (a TiledBar) and fill; heights 24 and 8 while it exists, else 0.
    engine::ObjectHandle progressBarOuter, progressBarInner;
    bool hasProgressBar = false;
    float progressBarHeight = 0, progressBarSpacerHeight = 0;
    // Goal reached (0 to 1), and the fill shown, which follows it.
    float progressBarStatus = 0, progressBarVisualStatus = 0;
    // Width of the quest text's container, text units; chosen by the size hysteresis.
    float questTextContainerWidth = 0;

private:
    // --- frame (HUDManager.cpp) ---
    void CreateMenuButton();
    void UpdateMenuButtonScale(float dt);
    // Shows or hides the options button; deactivate: the object too (the mission's way).
    void SetMenuButtonVisible(bool visible, bool deactivate);
    void ShowButtonInfo(ButtonInfo bi);

    // --- world map (HUDManagerWorldMap.cpp) ---
    void BuildWorldMap();
    void UpdateWorldMap(float dt);
    void UpdateLootConsumptionBox(float dt);
    // A counter button with its icon sprite at (x, h / 2) that sends bi, and its icon's handle.
    engine::ObjectHandle MakeCounterButton(float x, const std::string& icon, ButtonInfo bi,
                                           engine::ObjectHandle& iconOut);
    void PlaceProductionBoost(int n);

    // --- mission (HUDManagerPlayfield.cpp) ---
    void BuildPlayfield();
    void UpdatePlayfield(float dt);
    void UpdateScore(float dt, bool positiveBlast);
    void UpdateTimer(float dt, bool blast, bool positiveBlast);
    void UpdateTimeFreeze();
    void UpdateSubCommander(float dt);
    void CreateDroneButton();
    // Where a score sits on the star bar, HUD units from the left.
    float StarBarX(int score) const;
    // --- banners (HUDManagerAlerts.cpp) ---
    void BuildAlerts();
    void UpdateAlerts(float dt);
    // The mission's banner for the stage's style, asked every frame of its window.
    void RequestMissionStyleAlert();
    // The action buttons are laid out again after a change of their settings.
    void RelayAttackButtons();

    // --- quest and info box (HUDManagerQuestBox.cpp) ---
    void UpdateQuestBox(float dt);
    void CreateQuestBox();
    void UpdateQuestBoxText(const std::string& newString);
    void UpdateQuestBoxStatus(float a);
    bool IsQuestTextBoxStable(const std::string& newString, float textHeight);
    // Sets the quest text and measures its height, HUD units.
    float SetQuestTextMeasured(const std::string& text);
};
