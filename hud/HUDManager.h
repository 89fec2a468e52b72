#pragma once

#include <cstdint>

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
    // Builds the HUD for a mode and registers on the event bus (a second registration is
    // ignored); later loading states call it again on the same object.
    void Create(DisplayMode dm);
    void SetDisplayMode(DisplayMode dm) { displayMode = dm; }
    void SetDataSource(PlayerData* pd) { playerData = pd; }

    // --- mission ---
    // Resets the mission HUD (score, star bar) when a mission begins.
    void StartLevel();
    // Starts the experience highlight (0.2 s).
    void OnXPGained() { xpGainFocusTimer = 0.2f; }

    // --- world map ---
    // Tints the stars display for hard mode.
    void SetHardModeVisual();
    // The counters are rewritten at the next update.
    void ForceRefresh() { forceRefresh = true; }

    // --- queries ---
    // Height of the bar in screen pixels.
    float GetHudHeight() const { return hudHeight * hudScale.y; }

    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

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
