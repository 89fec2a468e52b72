#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/TouchComponent.h"

// A setting that is on or off: a box with a check mark and a label. A tap flips it and sends the
// event of the new state; the owner of the setting acts on it.
//
// Made from PrefabFactory::COMPONENT_CHECKBOX; the panel calls Create with itself. Its touch
// rectangle (the whole row) is registered one in front of the screen's input depth. A hidden
// checkbox takes no touches until it is shown again.
class ComponentCheckbox : public TouchComponent {
public:
    using EventType = GameEventManager::EventType;

    static constexpr float TEXT_DEFAULT_SCALE = 12;
    // Size of the box, and the row's height, reference pixels.
    static constexpr float iconWidth = 64;
    // The box's two looks.
    static inline const std::string CHECKED_SPRITE = "GFX/Menu/button_checkbox_checked_64";
    static inline const std::string EMPTY_SPRITE = "GFX/Menu/button_checkbox_empty_64";

    // --- life cycle ---
    // In panel p: label text at font size fs, row width w, gap s between box and label, state st;
    // t1 is sent when switched on, t2 when switched off.
    void Create(MenuBaseComponent* p, const std::string& text, float fs, float w, float s, bool st,
                EventType t1, EventType t2);

    // --- operations ---
    // What a tap does: flips the state and sends the event of the new state; without toggleOnClick
    // the state (and the box) stays as it was and the owner decides.
    void Toggle();
    // Flips the state and the box; sends nothing.
    void ToggleWithoutEvent();
    void SetToggleOnClick(bool a) { toggleOnClick = a; }

    float GetHeight() override { return height; }

    // --- input ---
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return true; }
    bool OnPress(float x, float y, int touchID) override { return true; }
    bool OnPressCanceled(float x, float y, int touchID) override { return false; }
    bool OnMove(float dx, float dy, float dt, int touchID) override { return true; }
    bool OnPinchZoom(float d, float dt, float sc) override { return false; }
    bool OnHold(float x, float y, int touchID) override { return true; }

    // --- state ---
    engine::ObjectHandle textObject;
    engine::ObjectHandle iconObject;
    EventType enableEvent = EventType::NONE;
    EventType disableEvent = EventType::NONE;
    float height = 0;
    float spacer = 0;
    // Not used.
    float scale = 1;
    float width = 0;
    // On = true.
    bool status = false;
    float fontSize = 0;
    bool toggleOnClick = true;
    engine::Ref<MenuBaseComponent> parent;

private:
    void ShowStatus();
};
