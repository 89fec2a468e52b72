#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class InputControlElement;

namespace engine {
class Input;
class SceneObject;
struct Touch;
}  // namespace engine

// Turns the platform's touches and mouse (the engine's per-frame input, real or scripted) into
// gestures (click, press, press cancelled, move, move stop, hold, pinch) and offers each to the
// registered elements whose rectangle holds the gesture's start point, front (smallest depth) to
// back, until one consumes it. Also the home of the input depths of every screen layer. One
// instance, made by the game manager at start-up.
//
// Structural changes wait: a Register or Unregister made while the routing step walks the list is
// recorded and applied when the step ends, and an unregistered element is never called again in
// that step. So an element may close its own screen from its own click handler.
class InputControlManager : public engine::Behaviour {
public:
    // One registered element and its rectangle (screen pixels).
    struct InputListener {
        // The element; at most one record each. Null once it left during the routing step.
        InputControlElement* inputControlElement = nullptr;
        // Lower-left corner; recomputed every routed frame for a following record.
        float x = 0;
        float y = 0;
        // Input depth; smaller is offered first.
        float z = 0;
        // Pixels added to the followed object's height (following records only).
        float offsetY = 0;
        float width = 0;
        float height = 0;
        // Widening on the left and right, and on the bottom and top: defaultBorder x border factor.
        float borderX = 0;
        float borderY = 0;
        // The record follows dynamicPosition.
        bool isDynamic = false;
        // The followed object's position is the rectangle's centre, not its lower-left corner.
        bool isCenter = false;
        // The followed object (following records only); once it is gone the record keeps its
        // last rectangle until the element unregisters.
        engine::ObjectHandle dynamicPosition;
        // The element's object (InputControlElement::InputObject), if it has one; the record is
        // dropped once it is gone.
        engine::ObjectHandle elementObject;
    };

    // --- input depths of the screen layers (smaller is nearer) ---
    static constexpr float CONFIRM_SELECTION_Z = 10;
    static constexpr float CONFIG_LEGAL_Z = 10;
    static constexpr float HINT_Z = 10.1f;
    static constexpr float MENU_EQUIP_Z = 10.2f;
    static constexpr float CONFIG_MORE_Z = 17.5f;
    static constexpr float CONFIG_NOTIFICATIONS_Z = 17.6f;
    static constexpr float CONFIG_SELECTION_Z = 25;
    // An overlay close event with this depth closes every overlay.
    static constexpr float HERO_SHEET_Z = 40;
    static constexpr float MENU_UPGRADE_Z = 40.1f;
    static constexpr float LEVEL_RESULT_Z = 40.2f;
    static constexpr float MENU_DRONE_UPGRADE_Z = 40.3f;
    static constexpr float HUD_Z = 47.5f;
    static constexpr float SCROLLABLE_MENU_Z_BLOCKER = 48;
    static constexpr float TUTORIAL_BLOCKING_LAYER_Z = 49;
    static constexpr float SCROLLABLE_MENU_Z = 50;
    static constexpr float MENU_LEVEL_SELECT_Z = 50.1f;
    // The world map and the combat playfield: whole screen, behind everything.
    static constexpr float WORLD_MAP_Z = 75;
    // Click tolerances of the mouse and of a finger, in reference pixels.
    static constexpr float MAX_DIST_MOUSE = 16;
    static constexpr float MAX_DIST_TOUCH = 48;
    // Reference pixels a drag must cover before the map, the playfield or a column scrolls.
    static constexpr float MAX_START_SCROLL_DISTANCE = 16;
    // Reference pixels of the default border.
    static constexpr float DEFAULT_BORDER = 12;
    // Largest wheel value offered in one frame, either way.
    static constexpr float MAX_WHEEL_STEP = 0.4f;
    // Share of the change in finger distance (pixels) that becomes the pinch step.
    static constexpr float PINCH_FACTOR = 0.1f;
    // Speed hints passed to OnPinchZoom.
    static constexpr float PINCH_SPEED_TOUCH = 10;
    static constexpr float PINCH_SPEED_WHEEL = 1;
    // Finger slots tracked (the engine's touch slots).
    static constexpr int MAX_FINGERS = 10;

    // The live router, or null; elements leave it from their destructors.
    static InputControlManager* instance;
    // Scrolling elements negate their vertical scroll speed while set; nothing sets it.
    static inline bool invertYAxis = false;
    // Called at the end of every routed frame with no finger down and the mouse button up; the
    // buttons release their long-press click block from it. Null: nothing to call.
    static inline void (*releaseLongPressClickBlock)() = nullptr;

    ~InputControlManager() override;

    // --- life cycle ---
    void Awake() override;
    void OnDestroy() override;
    // Empty listener list, tolerances and border from the default scale, pinch zoom allowed.
    // Called once by the game manager before anything registers.
    void InitControls();
    // The input read by the routing step; null (the default) is the engine's input. Tests.
    void SetInput(const engine::Input* input) { input_ = input; }

    // --- registration ---
    // A fixed rectangle (screen pixels, lower-left corner x, y) at input depth z, widened by
    // defaultBorder x borderScale. An element that is registered already keeps its first record.
    void Register(InputControlElement* element, float x, float y, float width, float height, float z);
    void Register(InputControlElement* element, float x, float y, float width, float height, float z,
                  float borderScale);
    // A rectangle that follows the object t: its world position (plus offsetY) is the lower-left
    // corner, or the centre with isCenter. isCenter false and border factor 1 where not given.
    // Once t is gone the rectangle stays where t was last seen; to follow another object, the
    // element unregisters first.
    void Register(InputControlElement* element, engine::SceneObject& t, float width, float height, float z);
    void Register(InputControlElement* element, engine::SceneObject& t, float width, float height, float z,
                  bool isCenter);
    void Register(InputControlElement* element, engine::SceneObject& t, float width, float height, float z,
                  float borderScale);
    void Register(InputControlElement* element, engine::SceneObject& t, float width, float height, float z,
                  bool isCenter, float borderScale);
    // Size in pixels of the element's record; nothing if it has none.
    void SetSize(InputControlElement* element, float width, float height);
    // Vertical offset in pixels of the element's following record; nothing if it has none.
    void SetOffsetY(InputControlElement* element, float offsetY);
    // Removes the element's record; nothing if it has none.
    void Unregister(InputControlElement* element);
    // The element has a live record (or one waiting to be added at the end of the routing step).
    bool IsRegistered(const InputControlElement* element) const;
    void SetAllowPinchZoom(bool b) { allowPinchZoom = b; }

    // --- per frame ---
    // Routes this frame's input: while no loading state runs, or while the legal screen or the
    // intro screen is shown. dt: frame time in seconds.
    void Update(float dt) override;

    // Where each finger's touch began and was last seen, by slot; slot 0 also serves the mouse.
    std::array<float, MAX_FINGERS> startInputX{}, startInputY{}, lastInputX{}, lastInputY{};
    // Mouse button 0 is down.
    bool mousePressed = false;
    // The mouse press may still become a click.
    bool stillValidForMouseClick = false;
    // Per finger slot: the touch may still become a click.
    std::array<bool, MAX_FINGERS> stillValidForTouchClick{};
    // DEFAULT_BORDER reference pixels in screen pixels; set by InitControls.
    float defaultBorder = DEFAULT_BORDER;
    // With more fingers down than this, single touches are not routed (ends still stop moves).
    int maxTouchCount = 2;
    // Two fingers make a pinch; true after InitControls, set by every loading state.
    bool allowPinchZoom = true;
    // The records, sorted by ascending z; among equal depths the latest registered comes first.
    std::vector<InputListener> inputListener;
    // Click tolerances in screen pixels.
    float maxDistTouchScaled = MAX_DIST_TOUCH;
    float maxDistMouseScaled = MAX_DIST_MOUSE;

private:
    void RegisterRecord(InputListener record);
    void InsertSorted(const InputListener& record);
    // Every record of the element, live or left over, leaves (at once, or at the end of the walk).
    void RemoveRecords(const InputControlElement* element);
    // The record counts: its element is still registered and its own object (if any) exists.
    static bool IsAlive(const InputListener& il);
    static bool Contains(const InputListener& il, float px, float py);
    static void Follow(InputListener& il);
    bool MayRoute() const;
    // Drops records whose element's object is gone and moves following records to their objects.
    void RefreshRecords();
    // The named point where changes made during the routing step take effect.
    void ApplyPendingChanges();

    void RouteMouse(const engine::Input& input, float dt);
    void RouteTouch(const engine::Touch& t, float dt);
    void RouteFrozenTouch(const engine::Touch& t);
    void RoutePinch(const engine::Input& input, float dt);

    // Offers call(element) to the live records containing (px, py), front first, until one returns
    // true; true if one did.
    template <class Call>
    bool Offer(float px, float py, Call&& call);

    const engine::Input* input_ = nullptr;
    // Inside the routing step: changes to the list wait in pendingAdd_ / as null elements.
    bool walking_ = false;
    bool pendingRemove_ = false;
    std::vector<InputListener> pendingAdd_;
};
