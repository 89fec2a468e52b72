/*
 * Feeds hand-made SDL events to Input::HandleSdlEvent and reads back the touches, mouse, wheel and
 * keys they cause. The builders fill in only the fields the tests need, and no window or SDL event
 * queue takes part. Every event is passed with the window size, which is needed to turn SDL's
 * downward y into the upward y of Input. The returned bool tells whether the event was taken as
 * input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/input/InputTestSupport.h"

using engine::Input;
using engine::Key;
using engine::Vec2;
using input_test::Describe;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The default 0 for which stands for an ordinary mouse. SDL_TOUCH_MOUSEID there marks an event
// that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// The whole notches and the precise value are set separately, so a test can make them differ.
SDL_Event WheelEvent(int y, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.preciseY = preciseY;
    event.wheel.direction = direction;
    event.wheel.which = which;
    return event;
}

// A repeat other than 0 marks the events that SDL sends while a key is held down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

struct FingerCase {
    float x, y;
    Vec2 expected;
};

TEST(InputSdl, FingerCoordinatesBecomePixelsWithYUp) {
    // The x fraction is multiplied by 800 and the y fraction is flipped: 0.25 from the top is 150
    // pixels down, so 600 - 150 = 450.
    const FingerCase cases[] = {
        {0.0f, 0.0f, {0, 600}},
        {1.0f, 1.0f, {800, 0}},
        {0.5f, 0.25f, {400, 450}},
        {0.25f, 0.75f, {200, 150}},
    };
    for (const FingerCase& c : cases) {
        // A new Input for each case keeps the finger of the last one out of the count.
        Input input;
        input.BeginFrame();
        EXPECT_TRUE(input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 1, c.x, c.y), WIDTH, HEIGHT));
        ASSERT_EQ(input.TouchCount(), 1);
        EXPECT_EQ(input.Touches()[0].position, c.expected) << c.x << "," << c.y;
    }
}

TEST(InputSdl, FingerLifeThroughEvents) {
    Input input;
    input.BeginFrame();
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 3, 42, 0.5f, 0.5f), WIDTH, HEIGHT);
    input.BeginFrame();
    input.HandleSdlEvent(Finger(SDL_FINGERMOTION, 3, 42, 0.75f, 0.5f), WIDTH, HEIGHT);
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 MOVED 600,300 d200,0"});
    input.BeginFrame();
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 3, 42, 0.75f, 0.25f), WIDTH, HEIGHT);
    // The up event carries a position of its own. Moving from 300 to 450 in the frame of the lift
    // still counts as a delta of 150.
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 ENDED 600,450 d0,150"});
}

TEST(InputSdl, FingerIdsAreKeptApartByDeviceAndFromDirectFeeding) {
    Input input;
    input.BeginFrame();
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 5, 0, 0), WIDTH, HEIGHT);
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 2, 5, 0, 0), WIDTH, HEIGHT);
    // Three fingers now share the number 5: one on device 1, one on device 2 and one fed in
    // directly. The lift below names device 2, so only the second touch may end.
    input.FingerDown(5, {0, 0});
    EXPECT_EQ(input.TouchCount(), 3);
    input.BeginFrame();
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 2, 5, 0, 0), WIDTH, HEIGHT);
    ASSERT_EQ(input.TouchCount(), 3);
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::STATIONARY);
    EXPECT_EQ(input.Touches()[1].phase, engine::TouchPhase::ENDED);
    EXPECT_EQ(input.Touches()[2].phase, engine::TouchPhase::STATIONARY);
}

struct MouseCase {
    int x, y;
    Vec2 expected;
};

TEST(InputSdl, MouseCoordinatesFlipY) {
    // Mouse positions are whole pixels from 0 to 599, so y is flipped as 599 - y and 200 becomes
    // 399. Fingers are flipped against the full 600 instead.
    const MouseCase cases[] = {
        {0, 0, {0, 599}},
        {799, 599, {799, 0}},
        {100, 200, {100, 399}},
    };
    for (const MouseCase& c : cases) {
        Input input;
        input.BeginFrame();
        EXPECT_TRUE(input.HandleSdlEvent(MouseMotion(c.x, c.y), WIDTH, HEIGHT));
        EXPECT_EQ(input.MousePosition(), c.expected);
        // Moves the pointer away, so that the check after the button event can only pass if that
        // event sets the position itself.
        input.MouseMove({-1, -1});
        EXPECT_TRUE(
            input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y), WIDTH, HEIGHT));
        EXPECT_EQ(input.MousePosition(), c.expected);
        EXPECT_TRUE(input.GetMouseButtonDown(0));
    }
}

TEST(InputSdl, MouseButtonsMapLeftRightMiddle) {
    // SDL numbers the middle button before the right one, while Input has right as 1 and middle as
    // 2, so the SDL number minus one would swap them.
    const std::pair<Uint8, int> cases[] = {
        {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const auto& [sdlButton, button] : cases) {
        Input input;
        input.BeginFrame();
        input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, sdlButton, 0, 0), WIDTH, HEIGHT);
        EXPECT_TRUE(input.GetMouseButtonDown(button)) << int(sdlButton);
        input.BeginFrame();
        input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, sdlButton, 0, 0), WIDTH, HEIGHT);
        EXPECT_TRUE(input.GetMouseButtonUp(button)) << int(sdlButton);
    }
    Input input;
    input.BeginFrame();
    // The extra side button has no place in Input, so its event is not taken.
    EXPECT_FALSE(input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), WIDTH, HEIGHT));
}

TEST(InputSdl, SyntheticEventsAreNotCountedTwice) {
    Input input;
    input.BeginFrame();
    input.MouseMove({1, 1});
    // SDL can send a mouse event for a touch and a touch event for the mouse. Taking both would
    // count one press twice, so events with these marker ids are refused and the state stays as it
    // was.
    const SDL_Event synthetic[] = {
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID),
        MouseMotion(50, 50, SDL_TOUCH_MOUSEID),
        WheelEvent(1, 1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
    };
    for (const SDL_Event& event : synthetic)
        EXPECT_FALSE(input.HandleSdlEvent(event, WIDTH, HEIGHT)) << event.type;
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), Vec2(1, 1));
    EXPECT_EQ(input.MouseScrollWheel(), 0);
    EXPECT_EQ(input.TouchCount(), 0);
}

struct WheelCase {
    int y;
    float preciseY;
    Uint32 direction;
    float expected;
};

TEST(InputSdl, WheelNotchesBecomeAxisValues) {
    // One notch is worth 0.1 and a flipped wheel changes the sign. The precise value counts when
    // there is one, so 0.5 gives 0.05 even with y at 0; when it is 0 the whole notches are used,
    // and 3 gives 0.3.
    const WheelCase cases[] = {
        {1, 1.0f, SDL_MOUSEWHEEL_NORMAL, 0.1f},   {-2, -2.0f, SDL_MOUSEWHEEL_NORMAL, -0.2f},
        {1, 1.0f, SDL_MOUSEWHEEL_FLIPPED, -0.1f}, {0, 0.5f, SDL_MOUSEWHEEL_NORMAL, 0.05f},
        {3, 0.0f, SDL_MOUSEWHEEL_NORMAL, 0.3f},
    };
    for (const WheelCase& c : cases) {
        Input input;
        input.BeginFrame();
        EXPECT_TRUE(input.HandleSdlEvent(WheelEvent(c.y, c.preciseY, c.direction), WIDTH, HEIGHT));
        EXPECT_FLOAT_EQ(input.MouseScrollWheel(), c.expected) << c.y << " " << c.preciseY;
    }
}

TEST(InputSdl, KeysMapAndRepeatsAreSkipped) {
    // Several SDL keys can share one Key: the Android back button acts as ESCAPE, and the keypad's
    // enter as RETURN.
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_ESCAPE, Key::ESCAPE}, {SDLK_AC_BACK, Key::ESCAPE},  {SDLK_SPACE, Key::SPACE},
        {SDLK_RETURN, Key::RETURN}, {SDLK_KP_ENTER, Key::RETURN}, {SDLK_a, Key::A},
        {SDLK_z, Key::Z},           {SDLK_0, Key::ALPHA0},        {SDLK_9, Key::ALPHA9},
        {SDLK_F12, Key::F12},       {SDLK_LEFT, Key::LEFT_ARROW},
    };
    for (const auto& [sym, key] : cases) {
        Input input;
        input.BeginFrame();
        EXPECT_TRUE(input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, sym), WIDTH, HEIGHT));
        EXPECT_TRUE(input.GetKeyDown(key)) << sym;
        input.BeginFrame();
        // This runs in the second frame, where the press is no longer new. A repeat taken as a
        // press would make GetKeyDown true again for a key that is merely held.
        EXPECT_FALSE(input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, sym, 1), WIDTH, HEIGHT));
        EXPECT_FALSE(input.GetKeyDown(key)) << sym;
        EXPECT_TRUE(input.HandleSdlEvent(KeyEvent(SDL_KEYUP, sym), WIDTH, HEIGHT));
        EXPECT_TRUE(input.GetKeyUp(key)) << sym;
    }
    Input input;
    input.BeginFrame();
    // A key without a Key value is not taken as input.
    EXPECT_FALSE(input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), WIDTH, HEIGHT));
}

TEST(InputSdl, OtherEventsAreNotInput) {
    Input input;
    SDL_Event event{};
    event.type = SDL_QUIT;
    // The false result tells the caller that a quit event is still its own to handle.
    EXPECT_FALSE(input.HandleSdlEvent(event, WIDTH, HEIGHT));
}

}  // namespace
