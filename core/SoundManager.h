#pragma once

#include "core/GameEventReceiver.h"
#include "engine/scene/Component.h"

// Plays the game's music and sound effects; everybody else asks for sounds by SFX and Music.
// One instance, made by the game manager at start-up and registered on the bus first of all.
//
// So far the manager keeps the music state (which track, restart rule, fade, pause, the level
// track choice) and loads and plays no clips: every sound is silent.
class SoundManager : public engine::Behaviour, public GameEventReceiver {
public:
    // The music tracks.
    enum class Music : int {
        NONE = 0,            // no track; starting it keeps the current clip
        INTRO = 1,           // the intro; not restarted when it ends
        WORLDMAP = 2,        // restarted when it ends
        LEVEL = 3,           // by area and the level-track choice; not restarted
        DIALOG = 4,          // restarted when it ends
        TIMEFREEZE = 5,      // remembers the level track's position plus 1 s
        SETTINGS_PAUSE = 6,  // the dialog clip; remembers the level track's position
    };

    // The sound effects; the value indexes the clip slots. Three markers split them into priority
    // bands and the fourth ends the list; markers have no clip.
    enum class SFX : int {
        LOW_PRIO = 0,  // marker: low priority (1 to 15)
        AXE_HIT = 1,
        AXE_HIT_SPECIAL = 2,
        BULLET_HIT = 3,
        BULLET_HIT_UFO = 4,
        PIN_HIT = 5,
        PIN_HIT_SPECIAL = 6,
        LOOT_DROP = 7,
        IMPACT_FIRE = 8,
        IMPACT_ACID = 9,
        IMPACT_LIGHTNING = 10,
        LOOT_COLLECT = 11,
        SPIT_IMPACT = 12,
        PLASMA_IMPACT = 13,
        SUICIDE_ALIEN_IMPACT = 14,
        SHIELD_IMPACT = 15,
        MID_PRIO = 16,  // marker: mid priority (17 to 57)
        AXE_ATTACK = 17,
        AXE_ATTACK_SPECIAL = 18,
        PIN_ATTACK = 19,
        PIN_ATTACK_SPECIAL = 20,
        GUN_ATTACK_V1 = 21,
        GUN_ATTACK_V2 = 22,
        GUN_ATTACK_V3 = 23,
        GUN_ATTACK_SPECIAL = 24,
        PLASMA_ATTACK = 25,
        SPIT_ATTACK = 26,
        FLESH_SPLASH = 27,
        VEGGY_SPLASH = 28,
        FISH_SPLASH = 29,
        EGGSPLOSION = 30,
        BUBBLE = 31,
        TOGGLE_PLAYER = 32,
        WARNING = 33,
        EXPLOSION_PLAYER = 34,
        EXPLOSION_ALIEN = 35,
        THROW = 36,
        SUICIDE_ALIEN_TRIGGER = 37,
        HEAL_LIFE = 38,
        HEAL_ENERGY = 39,
        CRIT = 40,
        ACTIVATE_BOOST = 41,
        ACTIVATE_DOG = 42,
        DEACTIVATE_BOOST = 43,
        DEACTIVATE_DOG = 44,
        CARD_KLICK = 45,
        CASH_GAIN = 46,
        CASH_GAIN_V2 = 47,
        CASH_GAIN_V3 = 48,
        CHARACTER_CONFIRM = 49,
        CHARACTER_UPGRADE = 50,
        CLOSE = 51,
        CRYSTAL_GAIN = 52,
        DISABLED_KLICK = 53,
        DISH_CREATED = 54,
        DISH_FINISHED = 55,
        FREE_OFFER_FLIP = 56,
        KLICK = 57,
        HIGH_PRIO = 58,  // marker: high priority (59 to 91)
        ULTI_ACTIVATE = 59,
        ULTI_SHOCK_WAVE = 60,
        ULTI_FIRE_WAVE = 61,
        ULTI_READY = 62,
        DRONE_ENTER = 63,
        DRONE_LEAVE = 64,
        DRONE_BLAST = 65,
        STAR_COLLECTED = 66,
        STAR_COMPLETE = 67,
        MISSION_CHECK = 68,
        MISSION_DESTROY = 69,
        COMMANDER_CALL = 70,
        COMMANDER_DEFEATED = 71,
        COMMANDER_SPLASH = 72,
        UFO_CALL = 73,
        SUBCOMMANDER_CALL = 74,
        UFO_CRASH = 75,
        COLLECT_SPECIAL = 76,
        KID_HIT = 77,
        MOM_HIT = 78,
        DAD_HIT = 79,
        ALERT = 80,
        WEAPON_OVERHEAT = 81,
        LEVEL_UP = 82,
        AREA_UNLOCK = 83,
        PRODUCTION_BOOST = 84,
        PRODUCTION_INSTANT_FINISHED = 85,
        PURCHASE = 86,
        REAL_MONEY_PURCHASE_DONE = 87,
        SLOT_PURCHASE = 88,
        START = 89,
        UPGRADE = 90,
        ENTER_BUILDING = 91,
        MAX_SFX = 92,  // marker: end of the list
    };

    // Effect sources reserved for high-, mid- and low-priority effects.
    static constexpr int MAX_HIGH_PRIO_SFX = 5;
    static constexpr int MAX_MID_PRIO_SFX = 5;
    static constexpr int MAX_LOW_PRIO_SFX = 5;
    // Volumes at creation, 0 to 1.
    static constexpr float MUSIC_DEFAULT_VOLUME = 0.65f;
    static constexpr float SFX_DEFAULT_VOLUME = 0.8f;
    // Fade factor lost per second while fading out.
    static constexpr float MUSIC_FADE_OUT_SPEED = 1;
    // Seconds before the same effect may start again.
    static constexpr float MIN_SFX_REPEAT_TIME = 0.05f;

    // --- life cycle ---
    // Volumes to their defaults; registers on the event bus. Called once right after the object
    // is made.
    void Create();
    // Loads the intro track; when the loading state INTRO is entered.
    void PrepareIntro();
    // Loads the clips of one step, 0 to 9; step 9 also lets the world-map and dialog tracks restart.
    void Init(int step);

    // --- music ---
    // Starts track m from its beginning.
    void StartMusic(Music m);
    // Starts track m at startTime seconds (the level track may continue where a time freeze cut it).
    void StartMusic(Music m, float startTime);
    // Stops the music and keeps it from restarting.
    void StopMusic();
    // Stops the music and remembers where; ResumeMusic continues there.
    void PauseMusic();
    // Continues a paused track where it stopped.
    void ResumeMusic();
    // Fades the playing track out over one second.
    void FadeOutMusic();
    // Alternates the two ordinary level tracks; before every mission.
    void ToggleMainLevelLoop();

    // --- effects ---
    // Plays an effect on a free source of its priority band.
    void PlaySFX(SFX sfx);

    // --- per frame ---
    // Runs the music fade-out; nothing during a first load without the intro.
    void Update(float dt) override;

    // Ignores every event so far (the volume sliders come with the settings screen).
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The track started last.
    Music currentMusic = Music::NONE;
    // The music is playing (there are no clips yet: a started track counts as playing).
    bool musicPlaying = false;
    // While set, a world-map or dialog track that has stopped by itself starts again.
    bool mayContinueMusic = false;
    // Volume settings, 0 to 1.
    float musicDefaultVolume = MUSIC_DEFAULT_VOLUME;
    float sfxDefaultVolume = SFX_DEFAULT_VOLUME;
    // The fade-out: factor 1 when not fading.
    float musicVolumeMultiplier = 1;
    bool fadeOutMusic = false;
    // Chooses between the two ordinary level tracks; flipped before every mission.
    bool toggleMainLevelLoop = false;
    // Where the level track continues after the time-freeze track, in seconds.
    bool continueLevelLoop = false;
    float levelLoopTime = 0;
    // A paused track and its position in seconds.
    bool pausedMusic = false;
    float resumeMusicTime = 0;
    // The clip steps loaded so far (Init), one bit per step; the intro track is loaded.
    int loadedSteps = 0;
    bool introLoaded = false;
    // The effect requested last; the marker LOW_PRIO before any.
    SFX lastSFX = SFX::LOW_PRIO;
};
