#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// The game's tooltip: a box with a headline and an optional description that pops up at a point of
// the screen, grows from its centre in 1/7 s, and shrinks away on the next tap, on a drag of more
// than 16 pixels, on request or after a time-out; then it destroys its own object. At most two
// tooltips are alive at once (GameManager::globalInfoTextCount); a third is refused.
//
// The caller makes the object from PrefabFactory::INFO_TOUCH_TEXT, optionally calls
// SetHighlightBox, then Create (whose answer says whether the tooltip was accepted), optionally
// SetAutoTimeout, and places the object at the origin with scale 1. The tooltip owns itself; a
// caller keeps at most a handle to ask it to close (PrepareDispose). Every call on a tooltip that
// has been disposed (refused, closed, or its object destroyed) does nothing.
//
// Units: the box is laid out in reference pixels inside contentHolder, which is scaled by
// GameManager::GetDefaultScale; anchors and touches are screen pixels.
class InfoTouchText : public engine::Behaviour, public InputControlElement, public GameEventReceiver {
public:
    // Growth and shrink speed of status, per second.
    static constexpr float SCALE_SPEED = 7;
    // Scale of the two text meshes.
    static constexpr float DEFAULT_TEXT_SCALE = 12;
    // Squared drag distance in pixels beyond which the tooltip closes (16 pixels).
    static constexpr float TOUCH_TOLLERANCY = 256;
    // Tooltips that may be alive at once.
    static constexpr int MAX_TOOLTIPS = 2;
    // Widest text line of every tooltip but the purchase notice, as a share of the screen height.
    static constexpr float DEFAULT_MAX_WIDTH = 0.4f;
    // Box sheets and the pointer bubble of a highlighted box.
    static inline const std::string BOX = "HUD/9patch_box_tooltip_192";
    static inline const std::string BOX_HIGHLIGHT = "HUD/9patch_box_tooltip_192hl";
    static inline const std::string BUBBLE = "GFX/HUD/9patch_box_tooltip_bubble_hl";

    // --- life cycle ---
    // Shows headline h and description d ("" for none) anchored at the screen point (x, y), takes
    // touches at input depth tl over the whole screen; mWidth x screen height is the widest a text
    // line grows, in screen pixels. False when two tooltips are open already: then nothing is shown
    // and the object destroys itself at the end of the frame.
    bool Create(const std::string& h, const std::string& d, float x, float y, float tl,
                float mWidth = DEFAULT_MAX_WIDTH);
    // Starts closing by itself d seconds of frame time later.
    void SetAutoTimeout(float d);
    // Starts closing unless it already is; the object disposes itself once it has shrunk away.
    void PrepareDispose();
    // Before Create: the highlighted box with the pointer bubble on top.
    void SetHighlightBox() { highlightBox = true; }
    // The full size to grow to; Create resets it to 1, so set it afterwards.
    void SetMaxScale(float s);
    // Leaves the input router: taps pass through, and only the time-out or PrepareDispose close it.
    void RemoveTouch();
    // Destroys the object, leaves the input router and the event bus and counts the tooltip out.
    // Only the first call does anything.
    void Dispose();
    // The object's destruction counts the tooltip out too, if Dispose never ran.
    void OnDestroy() override;

    // --- per frame ---
    // Grows in, shrinks out (then disposes), places the box about its centre, counts frames and
    // runs the time-out; dt in seconds.
    void Update(float dt) override;

    // --- input (the whole screen, at touchLayer) ---
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override;
    bool OnPress(float x, float y, int touchID) override;
    bool OnPressCanceled(float x, float y, int touchID) override;
    bool OnMove(float dx, float dy, float dt, int touchID) override;
    bool OnPinchZoom(float d, float dt, float scale) override { return false; }
    bool OnHold(float x, float y, int touchID) override { return false; }

    // Registered on the bus so that screens can see it; ignores every event.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override {}

    // --- queries ---
    // (x, y) lies inside the full-size box, screen pixels.
    bool IsInsideBox(float x, float y) const;
    bool IsDisposed() const { return disposed; }

    // --- state (declaration order of the design) ---
    // Parent of the box, scaled by `scale`.
    engine::ObjectHandle contentHolder;
    // The pointer bubble of a highlighted box.
    engine::ObjectHandle bobble;
    // The box (TiledBox) holding both texts.
    engine::ObjectHandle textBox;
    engine::ObjectHandle headlineText, descriptionText;
    // Current scale (status, status, 1) and lower-left corner of the box, reference pixels.
    engine::Vec3 textCurrentScale{0.1f, 0.1f, 1};
    engine::Vec3 textCurrentPosition{0, 0, 0};
    // Input depth of the whole-screen touch element.
    float touchLayer = 0;
    // Growth: 0 invisible to maxScale full size.
    float status = 0;
    // Growing; shrinking towards disposal.
    bool fadeIn = false;
    bool fadeOut = false;
    // GameManager::GetDefaultScale at Create: screen pixels per reference pixel.
    float scale = 1;
    // Centre of the box, reference pixels.
    engine::Vec3 center{0, 0, 0};
    // The texts passed to Create.
    std::string headline;
    std::string description;
    // Measured size of the description (0 without one) and of the headline, reference pixels.
    float textHeight = 0, textWidth = 0;
    float headlineHeight = 0, headlineWidth = 0;
    // Box size, reference pixels.
    float boxHeight = 0, boxWidth = 0;
    // Drag distance summed over the tooltip's life, pixels.
    float sumDX = 0, sumDY = 0;
    // A touch is down.
    bool pressed = false;
    // Frames lived.
    int tickCounter = 0;
    // The touch that was down when the tooltip appeared; its release is ignored.
    bool firstStateIsPressed = false;
    // Automatic closing armed, and its seconds left.
    bool autoTimeOut = false;
    float autoTimeOutDelay = 0;
    // Full size: 1.
    float maxScale = 1;
    // The highlighted box and the pointer bubble.
    bool highlightBox = false;

private:
    void StartShrink();
    // The tooltip was counted in by Create and not yet out.
    bool counted = false;
    bool disposed = false;
};
