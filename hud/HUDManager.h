#pragma once

#include <cstdint>
#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class PlayerData;

// The heads-up display along the top of the screen: the counters of the world map or of a
// mission, the options button and the banners below the bar. One HUD lives for the whole run.
// No elements are built yet: the HUD keeps its mode and counters and listens on the bus.
class HUDManager : public engine::Behaviour, public GameEventReceiver {
public:
    // What the HUD shows.
    enum class DisplayMode : int {
        NONE = 0,       // nothing built yet
        WORLD_MAP = 1,  // the world-map bar
        BUILDING = 2,   // built and updated like WORLD_MAP
        PLAYFIELD = 3,  // the combat bar of a mission
        LOADING = 4,    // a loading state runs; nothing is updated
    };
    // Which counter an info text explains (payload of GAME_EVENT_SHOW_BUTTON_INFO).
    enum class ButtonInfo : int { NONE = 0, STARS = 1, CASH = 2, CRYSTALS = 3, PRODUCTION_BOOST = 4 };

    // Height of the bar in HUD units.
    static constexpr float HUD_DEFAULT_HEIGHT = 96;

    // --- life cycle ---
    // Takes the mode and the bar's height and registers on the event bus (a second registration
    // is ignored); builds no elements yet. Later loading states call it again on the same object.
    void Create(DisplayMode dm);
    void SetDisplayMode(DisplayMode dm) { displayMode = dm; }
    void SetDataSource(PlayerData* pd) { playerData = pd; }

    // --- mission ---
    // Called when a mission begins; does nothing yet, as the HUD has no mission bar.
    void StartLevel();
    // Starts the experience highlight (0.2 s).
    void OnXPGained() { xpGainFocusTimer = 0.2f; }

    // --- world map ---
    // Called for hard mode; does nothing yet, as the HUD has no stars display.
    void SetHardModeVisual();
    // The counters are rewritten at the next update.
    void ForceRefresh() { forceRefresh = true; }

    // --- queries ---
    // Height of the bar in screen pixels.
    float GetHudHeight() const { return hudHeight * hudScale.y; }

    // Ignores every event for now.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // --- text formatters ---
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

    // The player record shown; set by the game manager and by the save-game reader.
    PlayerData* playerData = nullptr;
    // The current mode; NONE until first built, LOADING while a loading state runs.
    DisplayMode displayMode = DisplayMode::NONE;
    // Counter values as shown; they run towards the record's values. A save-game load sets them
    // to the loaded values so that the counters jump.
    int64_t visualCash = 0;
    int visualCrystals = 0;
    int visualTotalStarsCollected = 0;
    // Rewrite all counters on the next frame.
    bool forceRefresh = false;
    // Seconds left of the experience highlight.
    float xpGainFocusTimer = 0;
    // Height of the bar and extra height above it, in HUD units.
    float hudHeight = HUD_DEFAULT_HEIGHT;
    float hudUpperSpacing = 0;
    // Scale of the bar: screen pixels per HUD unit.
    engine::Vec3 hudScale{1, 1, 1};
};
