#pragma once

#include <string>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/TouchComponent.h"

// A picture scaled to the panel's width (the picture of a confirm or hint dialog), optionally with
// a shine behind it, a side picture and a tap band.
//
// Made from PrefabFactory::COMPONENT_FULL_GFX; the panel calls Create with itself.
class ComponentFullGFX : public TouchComponent {
public:
    using EventType = GameEventManager::EventType;
    using EventObject = GameEventManager::EventObject;

    static constexpr float BACKGROUND_TOUCH_OFFSET = 3;
    static inline const std::string SHINE_SPRITE = "GFX/HUD/offer_box_special_shine";

    // --- life cycle ---
    // The picture "GFX/" + g in panel p across gs of the width w at panel scale sc; a shine of
    // opacity s (0: none) and height factor hf behind it.
    void Create(MenuBaseComponent* p, const std::string& g, float w, float sc, float gs, float s, float hf);
    // Drawing settings that a later Create applies: extra scale o and a downward shift oy.
    void SetOverscale(float o) { overScale = o; }
    void ShiftOffsetY(float oy) { offsetY = oy; }
    // Another picture "GFX/" + i; height computed again, without over-scale and shift.
    void SetImage(const std::string& i);
    // A further sprite "GFX/" + i at (x, y) with scale spritescale.
    void SetSideImage(const std::string& i, float x, float y, float spritescale);
    // Taps between x and x + w (shares of the width, from the widget's left edge) send et with o.
    void SetTouchEffect(EventType et, EventObject o, float x, float w);

    float GetHeight() override { return height; }

    // --- input ---
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return false; }
    bool OnPress(float x, float y, int touchID) override { return false; }
    bool OnPressCanceled(float x, float y, int touchID) override { return false; }
    bool OnMove(float dx, float dy, float dt, int touchID) override { return false; }
    bool OnPinchZoom(float d, float dt, float sc) override { return false; }
    bool OnHold(float x, float y, int touchID) override { return false; }

    // --- state ---
    engine::ObjectHandle fullGfx;
    engine::ObjectHandle sideGfx;
    engine::ObjectHandle spotlightGfx;
    // The picture's height at the row's width, reference pixels.
    float height = 0;
    float width = 0;
    std::string gfxString;
    // Share of the width the picture fills.
    float gfxScale = 1;
    float scale = 1;
    // The tap band as shares of the width (touchH, touchY not used).
    float touchW = 0, touchH = 0, touchX = 0, touchY = 0;
    float spacer = 0;
    // Opacity of the shine, 0 = none.
    float hasSpotlight = 0;
    float spotlightHeightFactor = 1;
    float overScale = 0;
    float offsetY = 0;
    engine::Ref<MenuBaseComponent> parent;
    bool hasTouch = false;
    EventType clickEvent = EventType::NONE;
    EventObject clickObject;
};
