/*
 * Remembers one touch rectangle and keeps the input router's record of it up to date. The size,
 * depth and offset outlive Hide, which only unregisters, so Show can register the same rectangle
 * again. Size and offset changes go through Apply, which does nothing without a router.
 */
#include "ui/TouchComponent.h"

#include "core/InputControlManager.h"

void TouchComponent::RegisterTouch(float w, float h, float z) {
    touchW_ = w;
    touchH_ = h;
    touchZ_ = z;
    touchOffsetY_ = 0;
    // Set before Show, which returns early while no rectangle has been given.
    hasTouch_ = true;
    Show();
}

void TouchComponent::Show() {
    InputControlManager* router = InputControlManager::instance;
    if (!router || !hasTouch_) return;
    router->Register(this, Object(), touchW_, touchH_, touchZ_, 1.0f);
    Apply();
}

void TouchComponent::Hide() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
}

void TouchComponent::SetTouchSize(float w, float h) {
    touchW_ = w;
    touchH_ = h;
    Apply();
}

void TouchComponent::SetTouchOffsetY(float offsetY) {
    touchOffsetY_ = offsetY;
    Apply();
}

void TouchComponent::Apply() {
    InputControlManager* router = InputControlManager::instance;
    if (!router) return;
    // An element that is already registered keeps its first record: size and offset go onto it.
    router->SetSize(this, touchW_, touchH_);
    router->SetOffsetY(this, touchOffsetY_);
}
