#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"

class InputControlElement;

// Turns the platform's touches and mouse into gestures and offers them to the registered elements,
// front (smallest depth) to back, until one consumes them. Also the home of the input depths of
// every screen layer. One instance, made by the game manager at start-up.
//
// Registering and unregistering from inside an offer take effect once the offer is over, so an
// element may close its own screen from its own click.
//
// So far the router knows fixed rectangles and offers clicks (a tap or a mouse click released
// within the click tolerance of its start); presses, moves, holds and pinches come with the full
// router.
class InputControlManager : public engine::Behaviour {
public:
    // One registered element and its rectangle (screen pixels).
    struct InputListener {
        InputControlElement* inputControlElement = nullptr;
        // Lower-left corner.
        float x = 0;
        float y = 0;
        // Input depth; smaller is offered first.
        float z = 0;
        // Vertical offset added to a followed object's position.
        float offsetY = 0;
        // Size of the rectangle.
        float width = 0;
        float height = 0;
        // Widening on the left and right, and on the bottom and top: defaultBorder x border factor.
        float borderX = 0;
        float borderY = 0;
        // The record follows a scene object, by its centre when isCenter (full router only).
        bool isDynamic = false;
        bool isCenter = false;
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
    // Fingers tracked, by finger id.
    static constexpr int MAX_FINGERS = 10;

    // The live router, or null; elements leave it from their destructors.
    static InputControlManager* instance;
    // Scrolling elements negate their vertical scroll speed while set; nothing sets it.
    static inline bool invertYAxis = false;

    ~InputControlManager() override;

    // --- life cycle ---
    // The first router becomes the instance.
    void Awake() override;
    void OnDestroy() override;
    // Empty listener list, tolerances and border from the default scale, pinch zoom allowed.
    // Called once by the game manager before anything registers.
    void InitControls();

    // --- registration ---
    // A fixed rectangle at input depth z, widened by defaultBorder x borderScale. An element that
    // is registered already keeps its first record.
    void Register(InputControlElement* element, float x, float y, float width, float height, float z);
    void Register(InputControlElement* element, float x, float y, float width, float height, float z,
                  float borderScale);
    // Removes the element's record; nothing if it has none.
    void Unregister(InputControlElement* element);
    // The element has a record.
    bool IsRegistered(const InputControlElement* element) const;
    // Two fingers make a pinch while set.
    void SetAllowPinchZoom(bool b) { allowPinchZoom = b; }

    // --- per frame ---
    // Routes this frame's input (only while no loading state runs, or the legal screen or the
    // intro is shown).
    void Update(float dt) override;

    // Where each finger's touch began and was last seen; slot 0 also serves the mouse.
    std::array<float, MAX_FINGERS> startInputX{}, startInputY{}, lastInputX{}, lastInputY{};
    // Mouse button 0 is down.
    bool mousePressed = false;
    // The current mouse press, and each finger's touch, may still become a click.
    bool stillValidForMouseClick = false;
    std::array<bool, MAX_FINGERS> stillValidForTouchClick{};
    // 12 reference pixels in screen pixels; set by InitControls.
    float defaultBorder = 12;
    // With more fingers down than this, single touches are not routed.
    int maxTouchCount = 2;
    // Two fingers make a pinch; true after InitControls, set by every loading state.
    bool allowPinchZoom = true;
    // The records, sorted by ascending z.
    std::vector<InputListener> inputListener;
    // Click tolerances in screen pixels.
    float maxDistTouchScaled = MAX_DIST_TOUCH;
    float maxDistMouseScaled = MAX_DIST_MOUSE;

private:
    void Insert(const InputListener& il);
    bool MayRoute() const;
    // Offers a click at the start point to the records containing it, front first.
    void OfferClick(float x, float y, int touchID);

    // Offers under way; registrations wait in pendingListeners_ and removals leave blanks
    // until the outermost one ends.
    int offering_ = 0;
    std::vector<InputListener> pendingListeners_;
};
