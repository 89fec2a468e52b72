#pragma once

#include "core/GameEventManager.h"
#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// An invisible touch area that swallows every input that begins inside it, so that nothing behind
// it (at a greater input depth) can be touched. A tap can send a game event whose object is the
// layer's own input depth as a float, so that a receiver can tell which layer was tapped.
//
// The object comes from the template PrefabFactory::BLOCKING_LAYER; the owner calls one Create at
// once, Hide and Show with its screen, and Dispose before it destroys the object. The stored
// values never change: to move or resize a fixed layer, dispose it and make a new one.
class BlockingLayer : public engine::Behaviour, public InputControlElement {
public:
    using EventType = GameEventManager::EventType;

    // --- life cycle ---
    // A fixed area: lower-left corner (x, y) and size w x h in screen pixels, at input depth z,
    // border factor 1; a tap sends et (NONE: nothing).
    void Create(float x, float y, float w, float h, float z, EventType et = EventType::NONE);
    // An area of w x h screen pixels whose lower-left corner follows the object t, at depth z.
    void Create(engine::SceneObject& t, float w, float h, float z, EventType et = EventType::NONE);
    // Registers again with the stored values; nothing while still registered.
    void Show();
    // Leave the input router; the object stays.
    void Hide();
    void Dispose();

    // --- input: every operation consumes ---
    // Sends eventTriggerOnClick with zPos unless it is NONE.
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return true; }
    bool OnPress(float x, float y, int touchID) override { return true; }
    bool OnPressCanceled(float x, float y, int touchID) override { return true; }
    bool OnMove(float dx, float dy, float dt, int touchID) override { return true; }
    bool OnPinchZoom(float d, float dt, float scale) override { return true; }
    bool OnHold(float x, float y, int touchID) override { return true; }

    // --- state, set by Create ---
    // The event a tap sends; NONE: none.
    EventType eventTriggerOnClick = EventType::NONE;
    // The object the area follows; empty for a fixed area.
    engine::ObjectHandle baseTransform;
    // Lower-left corner of a fixed area, screen pixels.
    float xPos = 0;
    float yPos = 0;
    // Input depth; also the payload of the tap event.
    float zPos = 0;
    // Size of the area, screen pixels.
    float width = 0;
    float height = 0;

private:
    void RegisterInputControl();
};
