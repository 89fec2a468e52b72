#include "hud/InfoTouchText.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

void InfoTouchText::Create(const std::string& h, const std::string& d, float x, float y, float tl,
                           float mWidth) {
    headline = h;
    description = d;
    touchLayer = tl;
    status = 0;
    maxScale = 1;
    fadeIn = true;
    fadeOut = false;
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void InfoTouchText::SetAutoTimeout(float d) {
    autoTimeOut = true;
    autoTimeOutDelay = d;
}

void InfoTouchText::PrepareDispose() {
    if (fadeOut) return;
    fadeIn = false;
    fadeOut = true;
}

void InfoTouchText::Dispose() {
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
    if (!Object().IsDestroyPending()) Object().Destroy();
}

void InfoTouchText::Update(float dt) {
    if (fadeIn) {
        if (status < maxScale)
            status = std::min(status + SCALE_SPEED * dt, maxScale);
        else
            fadeIn = false;
    }
    if (fadeOut) {
        if (status > 0)
            status = std::max(status - SCALE_SPEED * dt, 0.0f);
        else
            Dispose();
    }
    ++tickCounter;
    if (autoTimeOut) {
        autoTimeOutDelay -= dt;
        if (autoTimeOutDelay <= 0 && !fadeOut) {
            fadeOut = true;
            autoTimeOut = false;
        }
    }
}

void InfoTouchText::OnEventReceived(const GameEventManager::GameEvent& ge) {}
