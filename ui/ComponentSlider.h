#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/TouchComponent.h"

// A setting from 0 to 1: a label at the left and a bar with a knob at the right. A tap anywhere in
// the row sets the value where it falls along the bar (0 on the label); a drag that begins on the
// knob moves it with the finger. Every change sends the event with the value as a float.
//
// Made from PrefabFactory::COMPONENT_SLIDER; the panel calls Create with itself. Its touch
// rectangle (the whole row) is registered one in front of the screen's input depth. A hidden
// slider takes no touches until it is shown again.
class ComponentSlider : public TouchComponent {
public:
    using EventType = GameEventManager::EventType;

    static constexpr float TEXT_DEFAULT_SCALE = 12;
    // Font size of the label.
    static constexpr float LABEL_FONT_SIZE = 38;
    // The knob is this much larger than the row is high.
    static constexpr float KNOB_SCALE = 1.15f;
    // A press this close to the knob's centre (screen pixels, either side) grabs it.
    static constexpr float GRAB_DISTANCE = 64;
    static inline const std::string KNOB_SPRITE = "GFX/HUD/volume_toggle_96";
    static inline const std::string BAR_SHEET = "HUD/volume_bar_96x64";

    // --- life cycle ---
    // In panel p: label g, bar share r of the width w, height h, value s (0..1), event et.
    void Create(MenuBaseComponent* p, const std::string& g, float r, float w, float h, float s, EventType et);
    // Replaces the label.
    void SetText(const std::string& t);

    float GetHeight() override { return height; }

    // --- input ---
    // Sets the value from the tap's x and sends it.
    bool OnClick(float x, float y, int touchID) override;
    // A drag's grab ends with the press.
    bool OnMoveStop(float dy, float dt, int touchID) override;
    // Every press frame: grabs the knob when x is within GRAB_DISTANCE of it, else lets it go.
    bool OnPress(float x, float y, int touchID) override;
    bool OnPressCanceled(float x, float y, int touchID) override { return false; }
    // With the knob grabbed: moves it by dx and sends the value; consumed either way.
    bool OnMove(float dx, float dy, float dt, int touchID) override;
    bool OnPinchZoom(float d, float dt, float sc) override { return false; }
    bool OnHold(float x, float y, int touchID) override { return true; }

    // The knob's centre (reference pixels from the widget's origin) for value v.
    float KnobX(float v) const;
    // The value at screen x: along the bar between sliderBorder inside each end, clamped to 0..1.
    float ValueAt(float x) const;

    // --- state ---
    engine::ObjectHandle sliderBar;
    engine::ObjectHandle slider;
    engine::ObjectHandle textObject;
    // 0..1.
    float sliderPosition = 0;
    // The knob's centre stays this far inside the bar's ends, reference pixels.
    float sliderBorder = 32;
    float height = 0;
    float width = 0;
    float sliderWidth = 0;
    float textWidth = 0;
    float textMeasuredHeight = 0;
    float textMeasuredWidth = 0;
    float ratio = 0;
    std::string text;
    // Not used.
    float gfxScale = 1;
    // Screen x of the grabbed knob; 0 = not grabbed.
    float clickX = 0;
    EventType eventType = EventType::NONE;
    engine::Ref<MenuBaseComponent> parent;
    float spacer = 16;

private:
    void SetValue(float v);
};
