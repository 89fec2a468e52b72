/*
 * Both Create overloads store the area and end in RegisterInputControl, which Show repeats with
 * the same stored values, while Hide and Dispose take the layer out of the router.
 */
#include "ui/BlockingLayer.h"

#include "core/InputControlManager.h"
#include "engine/scene/SceneObject.h"

void BlockingLayer::Create(float x, float y, float w, float h, float z, EventType et) {
    eventTriggerOnClick = et;
    baseTransform = {};
    xPos = x;
    yPos = y;
    width = w;
    height = h;
    zPos = z;
    RegisterInputControl();
}

void BlockingLayer::Create(engine::SceneObject& t, float w, float h, float z, EventType et) {
    eventTriggerOnClick = et;
    baseTransform = t.Handle();
    width = w;
    height = h;
    zPos = z;
    RegisterInputControl();
}

void BlockingLayer::Show() { RegisterInputControl(); }

void BlockingLayer::Hide() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
}

void BlockingLayer::Dispose() { Hide(); }

bool BlockingLayer::OnClick(float x, float y, int touchID) {
    if (eventTriggerOnClick != EventType::NONE && GameEventManager::instance)
        GameEventManager::instance->SendEvent(eventTriggerOnClick, zPos);
    return true;
}

void BlockingLayer::RegisterInputControl() {
    InputControlManager* router = InputControlManager::instance;
    if (!router) return;
    // A living object is followed, and an empty handle means a fixed area. A handle whose object
    // is gone matches neither case, so nothing is registered at xPos and yPos, which the following
    // Create does not set.
    if (engine::SceneObject* followed = baseTransform.Get())
        router->Register(this, *followed, width, height, zPos);
    else if (baseTransform == engine::ObjectHandle())
        router->Register(this, xPos, yPos, width, height, zPos);
}
