#pragma once

#include <array>
#include <string_view>

#include "core/GameEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// Plays the game's music and sound effects; everybody else asks for sounds by SFX and Music and
// nobody else touches audio. One instance, made by the game manager at start-up from its template
// (the manager plus one audio source for the music) and registered on the bus first of all.
//
// Effects play on a fixed pool of 15 sources split into priority bands: high-priority effects may
// use all of them, mid-priority ones sources 5 to 14, low-priority ones sources 10 to 14. A clip
// that is missing on disk is still loaded as a silent clip, so a missing sound plays as silence.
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
    // Size of the effect-source pool.
    static constexpr int SFX_SOURCE_COUNT = MAX_HIGH_PRIO_SFX + MAX_MID_PRIO_SFX + MAX_LOW_PRIO_SFX;
    // Number of clip slots, one per SFX value below MAX_SFX.
    static constexpr int SFX_SLOT_COUNT = static_cast<int>(SFX::MAX_SFX);
    // Volumes at creation, 0 to 1.
    static constexpr float MUSIC_DEFAULT_VOLUME = 0.65f;
    static constexpr float SFX_DEFAULT_VOLUME = 0.8f;
    // Fade factor lost per second while fading out.
    static constexpr float MUSIC_FADE_OUT_SPEED = 1;
    // Seconds before the same effect may start again.
    static constexpr float MIN_SFX_REPEAT_TIME = 0.05f;
    // Seconds the effects-volume slider waits between two sample sounds.
    static constexpr float SFX_SAMPLE_DELAY = 0.5f;
    // Seconds within which a further cash sound repeats the variant of the previous one.
    static constexpr float CASH_SFX_REPEAT_TIME = 1;
    // Seconds the level track skips after the time-freeze track.
    static constexpr float TIMEFREEZE_SKIP_TIME = 1;

    // Resource paths of the music clips.
    static constexpr const char* BGM_INTRO = "Sound/oxu_trailer_009m";
    static constexpr const char* BGM_WORLDMAP = "Sound/oxu_worldmap_003m";
    static constexpr const char* BGM_DIALOG = "Sound/oxu_dialog_004m";
    static constexpr const char* BGM_TIMEFREEZE = "Sound/timefreeze_002m";
    static constexpr const char* BGM_LEVEL_V1 = "Sound/oxu_level_1_1_005m";
    static constexpr const char* BGM_LEVEL_V2 = "Sound/oxu_level_1_2_009m";
    static constexpr const char* BGM_LEVEL_V3 = "Sound/oxu_level_2_swamp_007m";
    static constexpr const char* BGM_LEVEL_V4 = "Sound/oxu_level_3_ufo_006m";

    // Resource path of an effect's clip; empty for the markers and values out of range.
    static std::string_view GetSFXPath(SFX sfx);
    // The Init step (5 to 9) that loads an effect's clip; -1 for the markers and values out of range.
    static int GetSFXLoadStep(SFX sfx);
    // The first effect source open to an effect's band: 10 low, 5 mid, 0 high priority.
    static int GetFirstSource(SFX sfx);

    // --- life cycle ---
    // Volumes to their defaults; the own audio source becomes the music source; makes the 15
    // effect sources at the scene root; clears the repeat timers; registers on the event bus.
    // Called once right after the object is made; a second call changes nothing.
    void Create();
    // Loads the intro track; when the loading state INTRO is entered.
    void PrepareIntro();
    // Loads the clips of one step, 0 to 9 (0 to 4 music, 5 to 9 effects); step 9 also lets the
    // world-map and dialog tracks restart. Other values do nothing.
    void Init(int step);

    // --- music ---
    void StartMusic(Music m);
    // Starts track m at startTime seconds; the level track continues where the time-freeze or
    // settings track cut it, if it did.
    void StartMusic(Music m, float startTime);
    // Stops the music and keeps it from restarting.
    void StopMusic();
    // Stops the music and remembers where; ResumeMusic continues there.
    void PauseMusic();
    void ResumeMusic();
    // Fades the playing track out over one second.
    void FadeOutMusic();
    // Alternates the two ordinary level tracks; before every mission.
    void ToggleMainLevelLoop();
    // musicDefaultVolume squared: what the music source plays at when not fading.
    float GetTranslatedMusicVolume() const;
    // Clear / set mayContinueMusic.
    void TriggerStop();
    void TriggerResume();

    // --- effects ---
    // Plays an effect on the first free source of its band; see the class comment. Dropped when
    // the same effect started less than MIN_SFX_REPEAT_TIME ago or its band is busy (a
    // high-priority effect takes source 14 instead).
    void PlaySFX(SFX sfx);
    // One of the three cash sounds, chosen at random; the same one again within CASH_SFX_REPEAT_TIME.
    void PlaySFXCashGain();

    // --- volume ---
    // Music and effects volumes, 0 to 1 (clamped; NaN keeps the current one): the music source
    // plays at m squared, every effect source at sfx.
    void SetVolume(float m, float sfx);
    // Silences both and remembers the volumes; a second Mute changes nothing.
    void Mute();
    // Restores the volumes of the first Mute.
    void Unmute();

    // --- per frame ---
    // The fade, the restart of the world-map and dialog tracks, and the timers; nothing during
    // the first load without the intro.
    void Update(float dt) override;

    // The two volume sliders (GAME_EVENT_TOGGLE_MUSIC_VOLUME, GAME_EVENT_TOGGLE_SFX_VOLUME, float
    // 0 to 1); the effects slider plays AXE_ATTACK as a sample at most every SFX_SAMPLE_DELAY.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // --- sources and clips ---
    // The music source: the audio source on this object (it loops by its template).
    engine::Ref<engine::AudioSource> bgmAudioSource;
    // The effect sources, index 0 to 14; see the class comment.
    std::array<engine::Ref<engine::AudioSource>, SFX_SOURCE_COUNT> sfxAudioSource;
    // Effect clips by SFX value; null until their step is loaded, and always for the markers.
    std::array<engine::AudioClipPtr, SFX_SLOT_COUNT> sfxList;
    // Music clips; null until loaded.
    engine::AudioClipPtr bgmIntro, bgmWorldmap, bgmDialog, bgmTimefreeze, bgmLevelV1, bgmLevelV2, bgmLevelV3,
        bgmLevelV4;

    // --- music state ---
    // The track started last.
    Music currentMusic = Music::NONE;
    // A track was started and has not been stopped, faded out or paused since.
    bool musicPlaying = false;
    // While set, a world-map or dialog track that has stopped by itself starts again.
    bool mayContinueMusic = false;
    // The fade-out: factor 1 to 0, 1 when not fading.
    float musicVolumeMultiplier = 1;
    bool fadeOutMusic = false;
    // Chooses between the two ordinary level tracks; flipped before every mission.
    bool toggleMainLevelLoop = false;
    // Where the level track continues after the time-freeze or settings track, in seconds.
    bool continueLevelLoop = false;
    float levelLoopTime = 0;
    // A paused track and its position in seconds.
    bool pausedMusic = false;
    float resumeMusicTime = 0;

    // --- volume state ---
    // Volume settings, 0 to 1; written by SetVolume and the sliders, read by the save game.
    float musicDefaultVolume = MUSIC_DEFAULT_VOLUME;
    float sfxDefaultVolume = SFX_DEFAULT_VOLUME;
    // The mute state and the settings Unmute restores.
    bool isMuted = false;
    float musicDefaultVolumeBeforeMute = MUSIC_DEFAULT_VOLUME;
    float sfxDefaultVolumeBeforeMute = SFX_DEFAULT_VOLUME;

    // --- effect timers ---
    // Seconds since each effect last started; all 0 at creation.
    std::array<float, SFX_SLOT_COUNT> sfxLastPlayTime{};
    // Seconds until the effects slider may play its sample again (below 0: it may).
    float delaySFXSet = 0;
    // Seconds since the last cash sound, and its variant 0 to 2.
    float lastCashSFXPlayed = 0;
    int lastCashSFXVariation = 0;
    // The clip steps loaded so far (Init), one bit per step; the intro track is loaded.
    int loadedSteps = 0;
    bool introLoaded = false;
    // The effect that started last; the marker LOW_PRIO before any.
    SFX lastSFX = SFX::LOW_PRIO;

private:
    // Volume of the music source now: the setting squared times the fade factor.
    float CurrentMusicVolume() const;
    // The clip of a track by the player's area and the level-track choice; null for NONE.
    engine::AudioClipPtr MusicClip(Music m) const;
    // Starts a clip on one effect source and resets the effect's repeat timer.
    void PlayOn(int source, SFX sfx);
};
