#include "core/LoadingScreen.h"

#include "engine/scene/SceneObject.h"

void LoadingScreen::Init(GameManager::LoadingState ls, int ms, bool skipFadeIn) {
    loadingState = ls;
    maxSteps = ms;
    isFadeIn = true;
    isFadeOut = false;
    hasSplash = false;
}

void LoadingScreen::StartFadeOut() { isFadeOut = true; }

void LoadingScreen::Dispose() { Object().Destroy(); }

void LoadingScreen::Update(float dt) {
    GameManager* gm = GameManager::instance;
    if (isFadeOut) {
        Dispose();
        return;
    }
    if (isFadeIn) {
        isFadeIn = false;
        hasSplash = true;
        // What the new state replaces goes while the view is covered.
        if (gm && (loadingState == GameManager::LoadingState::LEVEL ||
                   loadingState == GameManager::LoadingState::WORLD))
            gm->CleanContent(loadingState);
    }
    if (gm) gm->mayContinueLoading = true;
}
