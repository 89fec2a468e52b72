#include "core/IntroScreen.h"

#include "core/GameManager.h"
#include "engine/scene/SceneObject.h"

void IntroScreen::Init() {
    introOver = true;
    isFadeOut = false;
}

void IntroScreen::Dispose() { Object().Destroy(); }

void IntroScreen::Update(float dt) {
    if (IsOver() && GameManager::instance) GameManager::instance->mayContinueLoading = true;
}
