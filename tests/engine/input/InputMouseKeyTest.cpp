/*
 * Checks how mouse and keyboard events become per-frame answers. Each test calls BeginFrame, feeds
 * events and then asks for the state; the next BeginFrame ends the one-frame flags and clears the
 * wheel. Mouse buttons and keys differ on purpose in these expectations: a button pressed and
 * released in one frame shows the release a frame later, while a key shows both at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

using engine::Input;
using engine::Key;
using engine::Vec2;

namespace {

// Entry f of events and entry f of expected describe the same frame, so both lists need the same
// length. The name becomes part of the test's name and must be unique, with letters and digits
// only.
struct ButtonCase {
    const char* name;
    int button;
    // Per frame, the edges fed in order: 'D' down, 'U' up.
    std::vector<std::string> events;
    // Per frame, GetMouseButtonDown / GetMouseButton / GetMouseButtonUp as "0"/"1" digits.
    std::vector<std::string> expected;
};

// Edges that do not fit in one frame wait for later ones. "DUDU" in the first frame plays out as
// down, up, down, up over four frames: 110, 001, 110, 001. A repeated down or a release without a
// press adds nothing to the queue.
const ButtonCase BUTTON_CASES[] = {
    {"PressHeldOverFrames", 0, {"D", "", "", "U", ""}, {"110", "010", "010", "001", "000"}},
    {"ClickWithinOneFrameHoldsForAFrame", 0, {"DU", "", ""}, {"110", "001", "000"}},
    {"ReleaseAndPressWithinOneFrame", 0, {"D", "UD", "", ""}, {"110", "001", "110", "010"}},
    {"TwoClicksWithinOneFrameSpreadOverFrames",
     0,
     {"DUDU", "", "", "", ""},
     {"110", "001", "110", "001", "000"}},
    {"RepeatedDownIsOneEdge", 0, {"D", "D", "U", "U"}, {"110", "010", "001", "000"}},
    {"UpWithoutDownIsNothing", 0, {"U", ""}, {"000", "000"}},
    {"RightButton", 1, {"D", "U"}, {"110", "001"}},
    {"MiddleButton", 2, {"D", "", "U"}, {"110", "010", "001"}},
};

class MouseButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(MouseButtons, FlagsAcrossFrames) {
    const ButtonCase& c = GetParam();
    Input input;
    for (size_t f = 0; f < c.events.size(); ++f) {
        // Comes before the frame's own edges, so an edge left over from an earlier frame shows
        // even when no new event is fed.
        input.BeginFrame();
        for (char edge : c.events[f]) {
            if (edge == 'D')
                input.MouseDown(c.button, {1, 2});
            else
                input.MouseUp(c.button, {1, 2});
        }
        // Joins the three answers into one string such as "110", so a failure shows the whole
        // state of the frame.
        const std::string flags = std::to_string(int(input.GetMouseButtonDown(c.button))) +
                                  std::to_string(int(input.GetMouseButton(c.button))) +
                                  std::to_string(int(input.GetMouseButtonUp(c.button)));
        EXPECT_EQ(flags, c.expected[f]) << "frame " << f;
        // The other buttons must stay untouched, which catches state shared between buttons.
        for (int other = 0; other < Input::MOUSE_BUTTONS; ++other) {
            if (other != c.button) {
                EXPECT_FALSE(input.GetMouseButton(other) || input.GetMouseButtonDown(other))
                    << "button " << other;
            }
        }
    }
}

// GoogleTest finds this through the namespace of its argument, so it has to stay beside
// ButtonCase; failures then show the case's name and not its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Input, MouseButtons, testing::ValuesIn(BUTTON_CASES),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(InputMouse, PointerFollowsEveryMouseEvent) {
    Input input;
    input.BeginFrame();
    input.MouseMove({3, 4});
    EXPECT_EQ(input.MousePosition(), Vec2(3, 4));
    input.MouseDown(0, {5, 6});
    // Pressing moves the pointer too, without a separate move event.
    EXPECT_EQ(input.MousePosition(), Vec2(5, 6));
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(5, 6)) << "the pointer stays where it was";
    input.MouseUp(0, {7, 8});
    EXPECT_EQ(input.MousePosition(), Vec2(7, 8));
}

TEST(InputMouse, ButtonsOutsideTheRangeAreIgnored) {
    Input input;
    input.BeginFrame();
    input.MouseDown(-1, {0, 0});
    // MOUSE_BUTTONS is the first index past the end.
    input.MouseDown(Input::MOUSE_BUTTONS, {0, 0});
    // Asks about the valid buttons as well, so a bad index that ended up on a real button would be
    // noticed.
    for (int button : {-1, 0, 1, 2, 3})
        EXPECT_FALSE(input.GetMouseButton(button) || input.GetMouseButtonDown(button)) << button;
}

TEST(InputWheel, SumsWithinAFrameAndResetsNext) {
    Input input;
    input.BeginFrame();
    input.Wheel(0.1f);
    input.Wheel(0.25f);
    // Both movements count: 0.1 + 0.25 gives 0.35.
    EXPECT_FLOAT_EQ(input.MouseScrollWheel(), 0.35f);
    input.BeginFrame();
    EXPECT_EQ(input.MouseScrollWheel(), 0);
    input.Wheel(-0.5f);
    EXPECT_FLOAT_EQ(input.MouseScrollWheel(), -0.5f);
    input.BeginFrame();
    EXPECT_EQ(input.MouseScrollWheel(), 0);
}

TEST(InputKeys, DownHeldUpAcrossFrames) {
    Input input;
    input.BeginFrame();
    input.KeyDown(Key::ESCAPE);
    EXPECT_TRUE(input.GetKeyDown(Key::ESCAPE));
    EXPECT_TRUE(input.GetKey(Key::ESCAPE));
    EXPECT_FALSE(input.GetKeyDown(Key::SPACE));

    input.BeginFrame();
    // Systems repeat the down event while a key is held, and a repeat must not look like a new
    // press.
    input.KeyDown(Key::ESCAPE);
    EXPECT_FALSE(input.GetKeyDown(Key::ESCAPE)) << "a held key goes down once";
    EXPECT_TRUE(input.GetKey(Key::ESCAPE));

    input.BeginFrame();
    input.KeyUp(Key::ESCAPE);
    EXPECT_TRUE(input.GetKeyUp(Key::ESCAPE));
    EXPECT_FALSE(input.GetKey(Key::ESCAPE));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::ESCAPE));
}

TEST(InputKeys, PressWithinOneFrameStillCounts) {
    Input input;
    input.BeginFrame();
    input.KeyDown(Key::RETURN);
    input.KeyUp(Key::RETURN);
    // Both flags are set in the same frame although the key is no longer held, so code that only
    // asks GetKey misses a quick tap.
    EXPECT_TRUE(input.GetKeyDown(Key::RETURN));
    EXPECT_TRUE(input.GetKeyUp(Key::RETURN));
    EXPECT_FALSE(input.GetKey(Key::RETURN));
}

TEST(InputKeys, NoneAndOutOfRangeKeysAreNeverSet) {
    Input input;
    input.BeginFrame();
    // Takes a value below the range, the first one past it and one far beyond; setting or asking
    // must ignore them all.
    for (Key key :
         {Key::NONE, static_cast<Key>(-3), static_cast<Key>(engine::KEY_COUNT), static_cast<Key>(999)}) {
        input.KeyDown(key);
        EXPECT_FALSE(input.GetKeyDown(key));
        EXPECT_FALSE(input.GetKey(key));
    }
}

TEST(InputKeys, NamesRoundTrip) {
    // Each name has to lead back to its own key, so two keys cannot share one.
    for (int i = 1; i < engine::KEY_COUNT; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    // BACK and Enter are accepted as further names when reading.
    EXPECT_EQ(engine::KeyFromName("BACK"), Key::ESCAPE);
    EXPECT_EQ(engine::KeyFromName("Enter"), Key::RETURN);
    EXPECT_EQ(engine::KeyFromName("none"), std::nullopt);
    EXPECT_EQ(engine::KeyFromName(""), std::nullopt);
    // An unknown number still gets a printable name, but "none" does not read back as a key.
    EXPECT_EQ(engine::KeyName(static_cast<Key>(500)), "none");
}

}  // namespace
