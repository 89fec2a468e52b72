/*
 * Plays music on one source and effects on a pool of sources, with clips loaded in numbered steps.
 * Create has to run first: it sets up the sources and empties the clip table, which Init then
 * fills step by step. StartMusic picks a clip and sets the flags that Update reads each frame for
 * fading and restarting. PlaySFX drops fast repeats by timers that Update advances, looks for a
 * free source and hands over to PlayOn. SetVolume, Mute, Unmute and the volume events share the
 * same two volume fields, and the music volume is squared on its way to the source.
 */
#include "core/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"

namespace {

// A row's position in the table is the SFX value it belongs to, so the enum and the table must
// change together.
struct SFXRow {
    const char* path;
    // The Init step that loads the clip, 5 to 9 for real effects. The markers' -1 matches no step,
    // so their slots in sfxList stay null.
    int step;
};

// Clip path and load step of every effect, by SFX value. A few rows break the naming on purpose:
// CRIT plays the start clip, START the character-confirm clip, COMMANDER_SPLASH has no suffix.
constexpr SFXRow SFX_ROWS[] = {
    {"", -1},                                            // LOW_PRIO (marker)
    {"Sound/sfx/AxeHit_qb", 5},                          // AXE_HIT
    {"Sound/sfx/AxeSpecialHit_qb", 5},                   // AXE_HIT_SPECIAL
    {"Sound/sfx/BulletHit_qb", 5},                       // BULLET_HIT
    {"Sound/sfx/BulletHitUfo_qb", 5},                    // BULLET_HIT_UFO
    {"Sound/sfx/PinHit_qb", 5},                          // PIN_HIT
    {"Sound/sfx/PinHitSpecial_qb", 5},                   // PIN_HIT_SPECIAL
    {"Sound/sfx/LootDrop_qb", 6},                        // LOOT_DROP
    {"Sound/sfx/FireImpact_qb", 5},                      // IMPACT_FIRE
    {"Sound/sfx/AcidImpact_qb", 5},                      // IMPACT_ACID
    {"Sound/sfx/LightningImpact_qb", 5},                 // IMPACT_LIGHTNING
    {"Sound/sfx/LootCollect_qb", 6},                     // LOOT_COLLECT
    {"Sound/sfx/SpitImpact_qb", 8},                      // SPIT_IMPACT
    {"Sound/sfx/PlasmaImpact_qb", 8},                    // PLASMA_IMPACT
    {"Sound/sfx/SuicideAlien_Splash_qb", 8},             // SUICIDE_ALIEN_IMPACT
    {"Sound/sfx/ShieldImpact_qb", 6},                    // SHIELD_IMPACT
    {"", -1},                                            // MID_PRIO (marker)
    {"Sound/sfx/AxeAttack_qb", 5},                       // AXE_ATTACK
    {"Sound/sfx/AxeAttackSpecial_qb", 5},                // AXE_ATTACK_SPECIAL
    {"Sound/sfx/PinAttack_qb", 5},                       // PIN_ATTACK
    {"Sound/sfx/PinAttackSpecial_qb", 5},                // PIN_ATTACK_SPECIAL
    {"Sound/sfx/GunAttack_A_qb", 5},                     // GUN_ATTACK_V1
    {"Sound/sfx/GunAttack_B_qb", 5},                     // GUN_ATTACK_V2
    {"Sound/sfx/GunAttack_C_qb", 5},                     // GUN_ATTACK_V3
    {"Sound/sfx/GunAttackSpecial_qb", 5},                // GUN_ATTACK_SPECIAL
    {"Sound/sfx/PlasmaAttack_qb", 8},                    // PLASMA_ATTACK
    {"Sound/sfx/SpitAttack_qb", 8},                      // SPIT_ATTACK
    {"Sound/sfx/FleshSplash_qb", 6},                     // FLESH_SPLASH
    {"Sound/sfx/VeggieSplash_qb", 7},                    // VEGGY_SPLASH
    {"Sound/sfx/FishSplash_qb", 7},                      // FISH_SPLASH
    {"Sound/sfx/EggsPlosion_qb", 7},                     // EGGSPLOSION
    {"Sound/sfx/Bubble_qb", 8},                          // BUBBLE
    {"Sound/sfx/TogglePlayer_qb", 6},                    // TOGGLE_PLAYER
    {"Sound/sfx/warning_qb", 6},                         // WARNING
    {"Sound/sfx/ExplosionPlayer_qb", 7},                 // EXPLOSION_PLAYER
    {"Sound/sfx/ExplosionAlien_qb", 7},                  // EXPLOSION_ALIEN
    {"Sound/sfx/GranadeThrow_qb", 7},                    // THROW
    {"Sound/sfx/SuicideAlien_qb", 8},                    // SUICIDE_ALIEN_TRIGGER
    {"Sound/sfx/UltiHealPulse_qb", 7},                   // HEAL_LIFE
    {"Sound/sfx/HealEnergy_qb", 7},                      // HEAL_ENERGY
    {"Sound/sfx/Start_qb", 8},                           // CRIT
    {"Sound/sfx/menu/ActivateBoost_qb", 9},              // ACTIVATE_BOOST
    {"Sound/sfx/menu/ActivateDog_qb", 9},                // ACTIVATE_DOG
    {"Sound/sfx/menu/DeactivateBoost_qb", 9},            // DEACTIVATE_BOOST
    {"Sound/sfx/menu/DeactivateDog_qb", 9},              // DEACTIVATE_DOG
    {"Sound/sfx/menu/CardKlick_qb", 9},                  // CARD_KLICK
    {"Sound/sfx/menu/CashGain_qb", 9},                   // CASH_GAIN
    {"Sound/sfx/menu/CashGain_qb_B", 9},                 // CASH_GAIN_V2
    {"Sound/sfx/menu/CashGain_qb_C", 9},                 // CASH_GAIN_V3
    {"Sound/sfx/menu/CharacterConfirm_qb", 9},           // CHARACTER_CONFIRM
    {"Sound/sfx/menu/CharacterUpgrade_qb", 9},           // CHARACTER_UPGRADE
    {"Sound/sfx/menu/Close_qb", 9},                      // CLOSE
    {"Sound/sfx/menu/CrystalGain_qb", 9},                // CRYSTAL_GAIN
    {"Sound/sfx/menu/DisabledKlick_qb", 9},              // DISABLED_KLICK
    {"Sound/sfx/menu/DishCreated_qb", 9},                // DISH_CREATED
    {"Sound/sfx/menu/DishFinished_qb", 9},               // DISH_FINISHED
    {"Sound/sfx/menu/FreeOfferFlip_qb", 9},              // FREE_OFFER_FLIP
    {"Sound/sfx/menu/klick_qb", 9},                      // KLICK
    {"", -1},                                            // HIGH_PRIO (marker)
    {"Sound/sfx/Ultiactivate_qb", 5},                    // ULTI_ACTIVATE
    {"Sound/sfx/UltiShockWave_qb", 5},                   // ULTI_SHOCK_WAVE
    {"Sound/sfx/UltiFireWave_qb", 5},                    // ULTI_FIRE_WAVE
    {"Sound/sfx/UltiReady_qb", 7},                       // ULTI_READY
    {"Sound/sfx/DroneQuickEnter_qb", 6},                 // DRONE_ENTER
    {"Sound/sfx/DroneQuickLeave_qb", 6},                 // DRONE_LEAVE
    {"Sound/sfx/Drone_blast_qb", 6},                     // DRONE_BLAST
    {"Sound/sfx/StarCollected_qb", 6},                   // STAR_COLLECTED
    {"Sound/sfx/StarComplete_qb", 6},                    // STAR_COMPLETE
    {"Sound/sfx/MissionCheck_qb", 6},                    // MISSION_CHECK
    {"Sound/sfx/MissionDestroy_qb", 6},                  // MISSION_DESTROY
    {"Sound/sfx/CommanderCall_qb", 7},                   // COMMANDER_CALL
    {"Sound/sfx/CommanderDefeated_qb", 7},               // COMMANDER_DEFEATED
    {"Sound/sfx/CommanderSplash", 8},                    // COMMANDER_SPLASH
    {"Sound/sfx/UfoAppear_qb", 8},                       // UFO_CALL
    {"Sound/sfx/SubCommanderAppear_qb", 8},              // SUBCOMMANDER_CALL
    {"Sound/sfx/UfoCrash_qb", 8},                        // UFO_CRASH
    {"Sound/sfx/SpecialLootCollect_qb", 7},              // COLLECT_SPECIAL
    {"Sound/sfx/KidHit_qb", 7},                          // KID_HIT
    {"Sound/sfx/MomHit_qb", 7},                          // MOM_HIT
    {"Sound/sfx/DadHit_qb", 7},                          // DAD_HIT
    {"Sound/sfx/Alert_qb", 6},                           // ALERT
    {"Sound/sfx/WeaponOverheat_qb", 6},                  // WEAPON_OVERHEAT
    {"Sound/sfx/levelup_qb", 7},                         // LEVEL_UP
    {"Sound/sfx/menu/AreaUnlock_qb", 8},                 // AREA_UNLOCK
    {"Sound/sfx/menu/ProductionBoost_qb", 8},            // PRODUCTION_BOOST
    {"Sound/sfx/menu/ProductionInstantFinished_qb", 8},  // PRODUCTION_INSTANT_FINISHED
    {"Sound/sfx/menu/Purchase_qb", 8},                   // PURCHASE
    {"Sound/sfx/menu/RealMoneyPurchaseDone_qb", 8},      // REAL_MONEY_PURCHASE_DONE
    {"Sound/sfx/menu/SlotPurchase_qb", 8},               // SLOT_PURCHASE
    {"Sound/sfx/menu/CharacterConfirm_qb", 8},           // START
    {"Sound/sfx/menu/Upgrade_qb", 8},                    // UPGRADE
    {"Sound/sfx/menu/BuildingClick_qb", 8},              // ENTER_BUILDING
};
// Catches a missing or extra row at build time, but not two rows in the wrong order, which would
// play each other's clips.
static_assert(std::size(SFX_ROWS) == SoundManager::SFX_SLOT_COUNT);

// Guards array access by SFX, since any int can be cast to the enum. The three band markers pass,
// because each owns a row; MAX_SFX (92) does not.
bool IsSlot(SoundManager::SFX sfx) {
    const int i = static_cast<int>(sfx);
    return i >= 0 && i < SoundManager::SFX_SLOT_COUNT;
}

// A volume from outside (slider, save game): NaN keeps the old value, the rest is clamped to 0..1.
float SanitizedVolume(float value, float previous) {
    // Tested first because std::clamp only compares, and comparisons with NaN are false, so NaN
    // would pass through to the sources. After that, 1.4 becomes 1 and -0.2 becomes 0.
    if (std::isnan(value)) return previous;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

std::string_view SoundManager::GetSFXPath(SFX sfx) {
    return IsSlot(sfx) ? SFX_ROWS[static_cast<int>(sfx)].path : "";
}

// A value outside the table gets -1, the step of the markers, which Init does not accept.
int SoundManager::GetSFXLoadStep(SFX sfx) { return IsSlot(sfx) ? SFX_ROWS[static_cast<int>(sfx)].step : -1; }

// First source an effect may try; PlaySFX scans from there to the end of the pool. Low priority
// starts at 5 + 5 = 10, mid at 5 and high at 0, so BULLET_HIT (3) cannot occupy the sources kept
// for AXE_ATTACK (17) or ALERT (80). The comparisons rely on the enum staying sorted by band.
int SoundManager::GetFirstSource(SFX sfx) {
    if (sfx < SFX::MID_PRIO) return MAX_HIGH_PRIO_SFX + MAX_MID_PRIO_SFX;
    if (sfx < SFX::HIGH_PRIO) return MAX_HIGH_PRIO_SFX;
    return 0;
}

// --- life cycle ---

void SoundManager::Create() {
    musicDefaultVolume = MUSIC_DEFAULT_VOLUME;
    sfxDefaultVolume = SFX_DEFAULT_VOLUME;
    if (!bgmAudioSource) {
        bgmAudioSource = Object().GetRef<engine::AudioSource>();
        if (!bgmAudioSource) {
            // A bare object without the template's source still gets looping music.
            engine::AudioSource* source = Object().AddComponent<engine::AudioSource>();
            source->loop = true;
            bgmAudioSource = engine::Ref<engine::AudioSource>(source);
        }
    }
    bgmAudioSource->SetVolume(GetTranslatedMusicVolume());
    // The first slot stands for the whole pool, which is filled in one go, so a repeated call
    // keeps the existing objects.
    if (!sfxAudioSource[0]) {
        for (auto& slot : sfxAudioSource) {
            engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::SFX_AUDIO_SOURCE);
            // Without the template (already logged) a plain object keeps the pool complete.
            if (!object) object = engine::Scene::Get().CreateObject("SFXAudioSource");
            engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
            if (!source) source = object->AddComponent<engine::AudioSource>();
            slot = engine::Ref<engine::AudioSource>(source);
        }
    }
    for (auto& source : sfxAudioSource) source->SetVolume(sfxDefaultVolume);
    // Init must come after this, because it fills the table that is emptied here.
    sfxList.fill(nullptr);
    // Zero means "just played": an effect is held back until Update has counted 0.05 s.
    sfxLastPlayTime.fill(0);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Tracked by introLoaded and not by a bit in loadedSteps, so the intro clip does not depend on any
// Init step.
void SoundManager::PrepareIntro() {
    if (!GameManager::SOUNDS_ENABLED) return;
    bgmIntro = engine::AudioClip::Load(BGM_INTRO);
    introLoaded = true;
}

void SoundManager::Init(int step) {
    // The range check also protects the code below: a step of -1 would match the marker rows and
    // shift by a negative count.
    if (!GameManager::SOUNDS_ENABLED || step < 0 || step > 9) return;
    switch (step) {
        case 0:
            bgmWorldmap = engine::AudioClip::Load(BGM_WORLDMAP);
            break;
        case 1:
            bgmLevelV1 = engine::AudioClip::Load(BGM_LEVEL_V1);
            break;
        case 2:
            bgmLevelV2 = engine::AudioClip::Load(BGM_LEVEL_V2);
            break;
        case 3:
            bgmLevelV3 = engine::AudioClip::Load(BGM_LEVEL_V3);
            break;
        case 4:
            bgmLevelV4 = engine::AudioClip::Load(BGM_LEVEL_V4);
            bgmDialog = engine::AudioClip::Load(BGM_DIALOG);
            bgmTimefreeze = engine::AudioClip::Load(BGM_TIMEFREEZE);
            break;
        default:
            // Steps 5 to 9 each scan the whole table for their own rows, so an effect moves to
            // another step by changing its number alone. Step 5 loads AXE_HIT and ULTI_ACTIVATE,
            // for example, while the slots of later steps stay null until their turn.
            for (int i = 0; i < SFX_SLOT_COUNT; ++i)
                if (SFX_ROWS[i].step == step) sfxList[i] = engine::AudioClip::Load(SFX_ROWS[i].path);
            break;
    }
    if (step == 9) mayContinueMusic = true;
    // Repeating a step leaves the mask unchanged; all ten steps together give 1023.
    loadedSteps |= 1 << step;
}

// --- music ---

void SoundManager::StartMusic(Music m) { StartMusic(m, 0); }

// The clip is looked up when a track starts, so a change of area or of the level toggle is heard
// from the next StartMusic on.
engine::AudioClipPtr SoundManager::MusicClip(Music m) const {
    switch (m) {
        case Music::NONE:
            return nullptr;
        case Music::INTRO:
            return bgmIntro;
        case Music::WORLDMAP:
            return bgmWorldmap;
        case Music::LEVEL: {
            const GameManager* gm = GameManager::instance;
            // Without a game manager or player data the area counts as 0, which, like area 5, ends
            // at the toggled pair below.
            const int area = gm && gm->playerData ? gm->playerData->currentLevelArea : 0;
            if (area == 8 || area == 9) return bgmLevelV4;
            if (area == 3 || area == 7) return bgmLevelV3;
            return toggleMainLevelLoop ? bgmLevelV1 : bgmLevelV2;
        }
        case Music::DIALOG:
        case Music::SETTINGS_PAUSE:
            return bgmDialog;
        case Music::TIMEFREEZE:
            return bgmTimefreeze;
    }
    return nullptr;
}

void SoundManager::StartMusic(Music m, float startTime) {
    engine::AudioSource* source = bgmAudioSource.Get();
    // Read before StopMusic, because TIMEFREEZE and SETTINGS_PAUSE store it as the place where the
    // level continues.
    const float t = source ? source->GetTime() : 0;
    // This clears mayContinueMusic, so the switch that sets it again has to follow; NONE leaves it
    // cleared.
    StopMusic();
    switch (m) {
        case Music::NONE:
            break;
        case Music::INTRO:
        case Music::LEVEL:
            mayContinueMusic = false;
            break;
        case Music::WORLDMAP:
        case Music::DIALOG:
            mayContinueMusic = true;
            break;
        case Music::TIMEFREEZE:
            mayContinueMusic = true;
            continueLevelLoop = true;
            levelLoopTime = t + TIMEFREEZE_SKIP_TIME;
            break;
        case Music::SETTINGS_PAUSE:
            mayContinueMusic = true;
            continueLevelLoop = true;
            // No skip is added here: a level left at 42 s for the settings continues at 42 s,
            // whereas after a time freeze it continues TIMEFREEZE_SKIP_TIME later.
            levelLoopTime = t;
            break;
    }
    currentMusic = m;
    // Ends a running fade before the volume is computed below; otherwise the new track would start
    // at the old, reduced factor and Update would go on to stop it.
    musicVolumeMultiplier = 1;
    fadeOutMusic = false;
    musicPlaying = true;
    if (!source) return;
    if (m != Music::NONE) source->SetClip(MusicClip(m));
    source->SetVolume(CurrentMusicVolume());
    float at = startTime;
    // The saved position wins over startTime and is used once. With levelLoopTime at 42,
    // StartMusic(LEVEL) begins at 42 s, and the next uninterrupted start begins at 0. Starting
    // another track in between leaves the position waiting.
    if (m == Music::LEVEL && continueLevelLoop) {
        at = levelLoopTime;
        continueLevelLoop = false;
    }
    source->SetTime(at);
    source->Play();
}

void SoundManager::StopMusic() {
    if (!GameManager::SOUNDS_ENABLED) return;
    engine::AudioSource* source = bgmAudioSource.Get();
    if (source && source->Clip() && source->IsPlaying()) source->Stop();
    // Without this, Update would find a stopped world-map or dialog track and start it again in
    // the next frame.
    mayContinueMusic = false;
    musicPlaying = false;
}

// Takes the position before StopMusic runs. The clip stays on the source, which ResumeMusic relies
// on, since it sets only the time.
void SoundManager::PauseMusic() {
    const engine::AudioSource* source = bgmAudioSource.Get();
    resumeMusicTime = 0;
    if (source && source->Clip()) {
        resumeMusicTime = source->GetTime();
        pausedMusic = true;
    }
    StopMusic();
}

void SoundManager::ResumeMusic() {
    engine::AudioSource* source = bgmAudioSource.Get();
    // The flag is cleared below, so a second call without a new pause cannot throw the track back
    // to the old position.
    if (!pausedMusic || !source || !source->Clip()) return;
    source->SetTime(resumeMusicTime);
    source->Play();
    pausedMusic = false;
    musicPlaying = true;
}

// Only arms the fade: Update lowers musicVolumeMultiplier frame by frame and calls StopMusic at 0.
// A source that is not playing is left alone, so no fade waits for a later track.
void SoundManager::FadeOutMusic() {
    if (!GameManager::SOUNDS_ENABLED) return;
    const engine::AudioSource* source = bgmAudioSource.Get();
    if (!source || !source->IsPlaying()) return;
    fadeOutMusic = true;
    musicVolumeMultiplier = 1;
}

// Drops the saved positions too, since they belong to the track before the switch; the next level
// track then begins at its given start time. The flag starts as false, so the first call selects
// bgmLevelV1.
void SoundManager::ToggleMainLevelLoop() {
    toggleMainLevelLoop = !toggleMainLevelLoop;
    continueLevelLoop = false;
    pausedMusic = false;
}

// Squaring makes low settings quieter than a linear scale: 0.65 gives 0.4225 and 0.5 gives 0.25,
// while 0 and 1 stay as they are. The field keeps the plain setting, so the result must not be
// stored back into it.
float SoundManager::GetTranslatedMusicVolume() const { return musicDefaultVolume * musicDefaultVolume; }

// The factor is applied after squaring, so halfway through a fade 0.4225 has become 0.21125.
float SoundManager::CurrentMusicVolume() const { return GetTranslatedMusicVolume() * musicVolumeMultiplier; }

// A playing track goes on; it is only not restarted by Update once it has ended.
void SoundManager::TriggerStop() { mayContinueMusic = false; }

// Plays nothing itself: the next Update restarts a stopped world-map or dialog track from the
// beginning.
void SoundManager::TriggerResume() { mayContinueMusic = true; }

// --- effects ---

void SoundManager::PlaySFX(SFX sfx) {
    if (!GameManager::SOUNDS_ENABLED || !IsSlot(sfx)) return;
    // The timer holds the seconds since this effect last started, so a second hit after 0.03 s is
    // dropped. Timers are kept per effect, and different effects may start in the same frame.
    if (sfxLastPlayTime[static_cast<int>(sfx)] < MIN_SFX_REPEAT_TIME) return;
    // Takes the first idle source up to the end of the pool, so higher bands can spill into the
    // sources of lower ones but not the other way round. A low or mid effect that finds none is
    // dropped.
    for (int i = GetFirstSource(sfx); i < SFX_SOURCE_COUNT; ++i) {
        const engine::AudioSource* source = sfxAudioSource[i].Get();
        if (source && !source->IsPlaying()) {
            PlayOn(i, sfx);
            return;
        }
    }
    // Every source of the band is busy: only a high-priority effect gets through, on the last one.
    if (sfx >= SFX::HIGH_PRIO) {
        // All bands reach the last source, so the sound cut off here may itself be a high-priority
        // one.
        if (engine::AudioSource* last = sfxAudioSource[SFX_SOURCE_COUNT - 1].Get()) last->Stop();
        PlayOn(SFX_SOURCE_COUNT - 1, sfx);
    }
}

// Expects an sfx that passed IsSlot and an index inside the pool. The timer and lastSFX change
// only once a source is playing the effect, so a dropped request does not block the next one.
void SoundManager::PlayOn(int index, SFX sfx) {
    engine::AudioSource* source = sfxAudioSource[index].Get();
    if (!source) return;
    source->SetClip(sfxList[static_cast<int>(sfx)]);
    source->Play();
    sfxLastPlayTime[static_cast<int>(sfx)] = 0;
    lastSFX = sfx;
}

void SoundManager::PlaySFXCashGain() {
    static constexpr SFX VARIANTS[] = {SFX::CASH_GAIN, SFX::CASH_GAIN_V2, SFX::CASH_GAIN_V3};
    int variant = engine::Random::Range(0, 3);
    // Gains in quick succession keep one variant, so they share one repeat timer in PlaySFX; mixed
    // variants would each have their own and could pile up.
    if (lastCashSFXPlayed < CASH_SFX_REPEAT_TIME) variant = lastCashSFXVariation;
    // Keeps the index inside the three-entry table whatever was drawn or stored; a 3 would become
    // 2.
    variant = std::clamp(variant, 0, 2);
    PlaySFX(VARIANTS[variant]);
    // Restarted even if PlaySFX dropped the sound, so an unbroken run of gains keeps its variant
    // however long it lasts.
    lastCashSFXPlayed = 0;
    lastCashSFXVariation = variant;
}

// --- volume ---

void SoundManager::SetVolume(float m, float sfx) {
    if (!GameManager::SOUNDS_ENABLED) return;
    musicDefaultVolume = SanitizedVolume(m, musicDefaultVolume);
    sfxDefaultVolume = SanitizedVolume(sfx, sfxDefaultVolume);
    // The fade factor is left out here; during a fade the next Update applies it again.
    if (engine::AudioSource* source = bgmAudioSource.Get()) source->SetVolume(GetTranslatedMusicVolume());
    for (auto& source : sfxAudioSource)
        if (source) source->SetVolume(sfxDefaultVolume);
}

void SoundManager::Mute() {
    // A second Mute would otherwise save the zeros set by the first, and Unmute would bring back
    // silence.
    if (isMuted) return;
    musicDefaultVolumeBeforeMute = musicDefaultVolume;
    sfxDefaultVolumeBeforeMute = sfxDefaultVolume;
    isMuted = true;
    SetVolume(0, 0);
}

void SoundManager::Unmute() {
    // Without this check a stray call would replace the current volumes with those saved at an
    // earlier mute.
    if (!isMuted) return;
    isMuted = false;
    SetVolume(musicDefaultVolumeBeforeMute, sfxDefaultVolumeBeforeMute);
}

// --- per frame ---

void SoundManager::Update(float dt) {
    if (!GameManager::SOUNDS_ENABLED) return;
    const GameManager* gm = GameManager::instance;
    // Nothing runs during the first load without the intro, not even the timers.
    if (gm && gm->isLoading && gm->loadingState == GameManager::LoadingState::INITIAL && !gm->showIntroScreen)
        return;
    engine::AudioSource* music = bgmAudioSource.Get();
    if (fadeOutMusic) {
        // The lower bound keeps a long frame from producing a negative volume: at a factor of 0.1,
        // a dt of 0.25 gives 0 and not -0.15.
        musicVolumeMultiplier = std::max(musicVolumeMultiplier - dt * MUSIC_FADE_OUT_SPEED, 0.0f);
        if (music) music->SetVolume(CurrentMusicVolume());
        if (musicVolumeMultiplier <= 0) {
            fadeOutMusic = false;
            mayContinueMusic = false;
            StopMusic();
        }
    }
    // A silent (missing) clip never plays, so it is not started again every frame.
    if (music && !music->IsPlaying() && mayContinueMusic &&
        (currentMusic == Music::WORLDMAP || currentMusic == Music::DIALOG) && music->Clip() &&
        music->Clip()->IsLoaded()) {
        // The fade runs before this check, so a track it has just stopped is not restarted in the
        // same frame.
        music->SetTime(0);
        music->Play();
    }
    for (float& t : sfxLastPlayTime) t += dt;
    // Counts down, unlike the other timers; the sample in OnEventReceived is free again below 0.
    delaySFXSet -= dt;
    lastCashSFXPlayed += dt;
}

void SoundManager::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (!GameManager::SOUNDS_ENABLED) return;
    using EventType = GameEventManager::EventType;
    if (ge.eventType == EventType::GAME_EVENT_TOGGLE_MUSIC_VOLUME) {
        musicDefaultVolume = SanitizedVolume(ge.eventObject.AsFloat(), musicDefaultVolume);
        if (engine::AudioSource* source = bgmAudioSource.Get()) source->SetVolume(GetTranslatedMusicVolume());
    } else if (ge.eventType == EventType::GAME_EVENT_TOGGLE_SFX_VOLUME) {
        sfxDefaultVolume = SanitizedVolume(ge.eventObject.AsFloat(), sfxDefaultVolume);
        for (auto& source : sfxAudioSource)
            if (source) source->SetVolume(sfxDefaultVolume);
        // Volume events can arrive in quick succession while a slider moves, so the sample is
        // limited to one per SFX_SAMPLE_DELAY. It comes after the volume is set and is therefore
        // heard at the new level.
        if (delaySFXSet < 0) {
            PlaySFX(SFX::AXE_ATTACK);
            delaySFXSet = SFX_SAMPLE_DELAY;
        }
    }
}
