#include "core/SoundManager.h"

#include <algorithm>

#include "core/GameManager.h"

void SoundManager::Create() {
    musicDefaultVolume = MUSIC_DEFAULT_VOLUME;
    sfxDefaultVolume = SFX_DEFAULT_VOLUME;
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void SoundManager::PrepareIntro() { introLoaded = true; }

void SoundManager::Init(int step) {
    if (step < 0 || step > 9) return;
    loadedSteps |= 1 << step;
    if (step == 9) mayContinueMusic = true;
}

void SoundManager::StartMusic(Music m) { StartMusic(m, 0); }

void SoundManager::StartMusic(Music m, float startTime) {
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
        case Music::SETTINGS_PAUSE:
            mayContinueMusic = true;
            continueLevelLoop = true;
            break;
    }
    currentMusic = m;
    musicVolumeMultiplier = 1;
    fadeOutMusic = false;
    if (m == Music::LEVEL && continueLevelLoop) continueLevelLoop = false;
    musicPlaying = true;
}

void SoundManager::StopMusic() {
    musicPlaying = false;
    mayContinueMusic = false;
}

void SoundManager::PauseMusic() {
    pausedMusic = true;
    StopMusic();
}

void SoundManager::ResumeMusic() {
    if (!pausedMusic) return;
    musicPlaying = true;
    pausedMusic = false;
}

void SoundManager::FadeOutMusic() {
    if (!musicPlaying) return;
    fadeOutMusic = true;
    musicVolumeMultiplier = 1;
}

void SoundManager::ToggleMainLevelLoop() {
    toggleMainLevelLoop = !toggleMainLevelLoop;
    continueLevelLoop = false;
    pausedMusic = false;
}

void SoundManager::PlaySFX(SFX sfx) { lastSFX = sfx; }

void SoundManager::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    // Nothing runs during the first load without the intro.
    if (gm && gm->isLoading && gm->loadingState == GameManager::LoadingState::INITIAL && !gm->showIntroScreen)
        return;
    if (fadeOutMusic) {
        musicVolumeMultiplier = std::max(musicVolumeMultiplier - dt * MUSIC_FADE_OUT_SPEED, 0.0f);
        if (musicVolumeMultiplier <= 0) {
            fadeOutMusic = false;
            StopMusic();
        }
    }
}

void SoundManager::OnEventReceived(const GameEventManager::GameEvent& ge) {}
