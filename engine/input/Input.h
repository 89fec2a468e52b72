#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Math.h"

union SDL_Event;

namespace engine {

// Phase of a touch in the current frame.
enum class TouchPhase : int { BEGAN = 0, MOVED = 1, STATIONARY = 2, ENDED = 3, CANCELED = 4 };

// One finger as the game sees it in the current frame.
struct Touch {
    // Slot 0..Input::MAX_TOUCHES-1, kept for the finger's whole life; a new finger takes the lowest free
    // slot.
    int fingerId = 0;
    // What happened to the finger in this frame.
    TouchPhase phase = TouchPhase::BEGAN;
    // Screen pixels, origin at the lower left, y up.
    Vec2 position;
    // Pixels moved since the previous frame (zero in the frame the touch began).
    Vec2 deltaPosition;
};

// The platform's touch, mouse, wheel and key state of the current frame. Main thread only.
//
// Frame protocol: BeginFrame() first, then every event of the frame is fed (HandleSdlEvent, or the
// direct functions that scripts and tests call), then the game reads the state until the next
// BeginFrame. Nothing is lost when presses are shorter than a frame: a finger that goes down and up
// within one frame reports BEGAN in that frame and ENDED in the next, and a mouse button pressed and
// released within one frame reports the down in that frame and the up in the next.
class Input {
public:
    // Fingers tracked at once; further fingers are ignored for their whole life.
    static constexpr int MAX_TOUCHES = 10;
    // Mouse buttons: 0 left, 1 right, 2 middle.
    static constexpr int MOUSE_BUTTONS = 3;
    // Wheel axis value of one wheel notch (SDL reports notches; positive = away from the user).
    static constexpr float WHEEL_PER_NOTCH = 0.1f;

    // The instance the app feeds and the game reads.
    static Input& Get();
    // An independent instance (tests).
    Input() = default;

    // --- per frame ---
    // Starts a frame: drops touches whose ENDED/CANCELED was reported (their slots free up),
    // reports ends held back from the previous frame, turns the other touches STATIONARY (or MOVED
    // if they moved in the frame they began), clears the per-frame mouse, wheel and key flags.
    void BeginFrame();
    // Forgets all touches, buttons, keys and the wheel (app restart, tests).
    void Reset();

    // --- feeding from SDL ---
    // Feeds one SDL event; true if it was an input event this class took. screenWidth and
    // screenHeight are the window size in the units of its mouse events. Touches arrive normalised
    // and become pixels; y is flipped for touches and the mouse. Mouse events SDL made from touches
    // and touches made from the mouse are skipped, so nothing counts twice. Key repeats are skipped.
    bool HandleSdlEvent(const SDL_Event& event, int screenWidth, int screenHeight);

    // --- feeding directly (scripts, tests); positions in screen pixels, lower-left origin ---
    // platformId: any 64-bit id, unique among the fingers down; ids fed here never meet SDL's.
    void FingerDown(int64_t platformId, Vec2 position);
    void FingerMove(int64_t platformId, Vec2 position);
    void FingerUp(int64_t platformId, Vec2 position);
    // Ends the finger as CANCELED at its last position.
    void FingerCancel(int64_t platformId);
    // button 0..MOUSE_BUTTONS-1; other values are ignored. Each also moves the pointer.
    void MouseDown(int button, Vec2 position);
    void MouseMove(Vec2 position);
    void MouseUp(int button, Vec2 position);
    // Adds to this frame's wheel axis value (WHEEL_PER_NOTCH per notch; positive = scroll up).
    void Wheel(float value);
    void KeyDown(Key key);
    void KeyUp(Key key);

    // --- reading ---
    // The touches of this frame in slot order, including those that ended in it.
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Button went down in this frame.
    bool GetMouseButtonDown(int button) const;
    // Button went up in this frame.
    bool GetMouseButtonUp(int button) const;
    // Button is held (true from its down frame to the frame before its up frame).
    bool GetMouseButton(int button) const;
    // Pointer in screen pixels, lower-left origin; the last position fed.
    Vec2 MousePosition() const { return mousePosition_; }
    // Sum of this frame's wheel input, WHEEL_PER_NOTCH per notch; positive = away from the user.
    float MouseScrollWheel() const { return wheel_; }
    // Key went down in this frame.
    bool GetKeyDown(Key key) const;
    // Key went up in this frame.
    bool GetKeyUp(Key key) const;
    // Key is held.
    bool GetKey(Key key) const;

private:
    // A finger's identity: SDL's (touch device, finger) pair, or a directly fed id.
    struct FingerKey {
        bool direct = true;
        int64_t device = 0;
        int64_t finger = 0;
        bool operator==(const FingerKey&) const = default;
    };
    struct Slot {
        bool used = false;
        FingerKey key;
        Touch touch;
        // Position reported in the previous frame; deltas are measured from it.
        Vec2 framePosition;
        // Latest position fed; differs from touch.position only in the frame the touch began.
        Vec2 latest;
        // An end that arrived in the frame the touch began, reported next frame.
        std::optional<TouchPhase> pendingEnd;
    };
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        // Edges that arrived after this frame's edge, applied one per frame (true = down).
        std::vector<bool> pending;
    };

    void DownFrom(FingerKey key, Vec2 position);
    void MoveFrom(FingerKey key, Vec2 position);
    void EndFrom(FingerKey key, Vec2 position, TouchPhase phase, bool keepPosition);
    Slot* FindLive(const FingerKey& key);
    void SetPosition(Slot& slot, Vec2 position);
    void Publish();
    void ButtonEdge(int button, bool down);
    static bool ApplyEdge(Button& state, bool down);

    std::array<Slot, MAX_TOUCHES> slots_{};
    std::vector<FingerKey> ignored_;
    std::vector<Touch> touches_;
    std::array<Button, MOUSE_BUTTONS> buttons_{};
    Vec2 mousePosition_;
    float wheel_ = 0;
    std::array<bool, KEY_COUNT> keyHeld_{};
    std::array<bool, KEY_COUNT> keyDown_{};
    std::array<bool, KEY_COUNT> keyUp_{};
};

}  // namespace engine
