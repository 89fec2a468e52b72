/*
 * Checks the life of touches in Input: their phases, slots, positions and deltas. The table tests
 * play a script and compare every frame with the expected strings, while the others call
 * FingerDown, FingerMove, FingerUp and FingerCancel directly between calls of BeginFrame.
 * BeginFrame is what moves a touch on: it drops touches whose end was already reported and brings
 * out what happened after a down in the same frame.
 */
#include <gtest/gtest.h>

#include "tests/engine/input/InputTestSupport.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using input_test::Describe;
using input_test::Frames;
using input_test::PlayTouches;

namespace {

// The rows timed in seconds use frames of 0.25, which a double holds exactly, so 0.5s falls on
// frame 2 and a drag of 1s takes 4 steps. A pinch puts its fingers half the distance to each side
// of the centre: 20 around x = 100 gives 90 and 110, and 60 gives 70 and 130.
struct ScriptedCase {
    const char* name;
    const char* script;
    double frameSeconds;
    Frames expected;
};

// Per-frame touches of scripted gestures; each row ends with a frame where the slots are free again.
const ScriptedCase SCRIPTED[] = {
    {"TapBeganThenEndedInSlot0",
     "@0f tap 100 200",
     1.0 / 60,
     {{"s0 BEGAN 100,200 d0,0"}, {"s0 ENDED 100,200 d0,0"}, {}}},
    {"TapStartsAtItsSecond",
     "@0.5s tap 1 2",
     0.25,
     {{}, {}, {"s0 BEGAN 1,2 d0,0"}, {"s0 ENDED 1,2 d0,0"}, {}}},
    {"DragInFramesMovesEvenlyThenLifts",
     "@0f drag 0 0 30 60 3f",
     1.0 / 60,
     {{"s0 BEGAN 0,0 d0,0"},
      {"s0 MOVED 10,20 d10,20"},
      {"s0 MOVED 20,40 d10,20"},
      {"s0 MOVED 30,60 d10,20"},
      {"s0 ENDED 30,60 d0,0"},
      {}}},
    {"DragInSecondsMovesEvenlyThenLifts",
     "@0.5s drag 0 100 40 100 1s",
     0.25,
     {{},
      {},
      {"s0 BEGAN 0,100 d0,0"},
      {"s0 MOVED 10,100 d10,0"},
      {"s0 MOVED 20,100 d10,0"},
      {"s0 MOVED 30,100 d10,0"},
      {"s0 MOVED 40,100 d10,0"},
      {"s0 ENDED 40,100 d0,0"},
      {}}},
    {"DragOfZeroDurationJumpsInOneFrame",
     "@0f drag 0 0 50 0 0s",
     1.0 / 60,
     {{"s0 BEGAN 0,0 d0,0"}, {"s0 MOVED 50,0 d50,0"}, {"s0 ENDED 50,0 d0,0"}, {}}},
    {"HoldStaysStationary",
     "@0f hold 5 6 3f",
     1.0 / 60,
     {{"s0 BEGAN 5,6 d0,0"},
      {"s0 STATIONARY 5,6 d0,0"},
      {"s0 STATIONARY 5,6 d0,0"},
      {"s0 ENDED 5,6 d0,0"},
      {}}},
    {"TwoTapsAtOnceTakeSlots0And1",
     "@0f tap 10 10\n@0f tap 20 20",
     1.0 / 60,
     {{"s0 BEGAN 10,10 d0,0", "s1 BEGAN 20,20 d0,0"}, {"s0 ENDED 10,10 d0,0", "s1 ENDED 20,20 d0,0"}, {}}},
    {"TapDuringADragTakesTheNextSlot",
     "@0f drag 0 0 20 0 2f\n@1f tap 99 99",
     1.0 / 60,
     {{"s0 BEGAN 0,0 d0,0"},
      {"s0 MOVED 10,0 d10,0", "s1 BEGAN 99,99 d0,0"},
      {"s0 MOVED 20,0 d10,0", "s1 ENDED 99,99 d0,0"},
      {"s0 ENDED 20,0 d0,0"},
      {}}},
    {"PinchSpreadsSymmetrically",
     "@0f pinch 100 50 20 60 2f",
     1.0 / 60,
     {{"s0 BEGAN 90,50 d0,0", "s1 BEGAN 110,50 d0,0"},
      {"s0 MOVED 80,50 d-10,0", "s1 MOVED 120,50 d10,0"},
      {"s0 MOVED 70,50 d-10,0", "s1 MOVED 130,50 d10,0"},
      {"s0 ENDED 70,50 d0,0", "s1 ENDED 130,50 d0,0"},
      {}}},
    {"PinchCloses",
     "@0f pinch 0 0 40 20 1f",
     1.0 / 60,
     {{"s0 BEGAN -20,0 d0,0", "s1 BEGAN 20,0 d0,0"},
      {"s0 MOVED -10,0 d10,0", "s1 MOVED 10,0 d-10,0"},
      {"s0 ENDED -10,0 d0,0", "s1 ENDED 10,0 d0,0"},
      {}}},
    {"ThreeFingersSpreadAlongX",
     "@0f fingers 3 0 0 1f",
     1.0 / 60,
     {{"s0 BEGAN 0,0 d0,0", "s1 BEGAN 20,0 d0,0", "s2 BEGAN 40,0 d0,0"},
      {"s0 ENDED 0,0 d0,0", "s1 ENDED 20,0 d0,0", "s2 ENDED 40,0 d0,0"},
      {}}},
};

class ScriptedTouches : public testing::TestWithParam<ScriptedCase> {};

TEST_P(ScriptedTouches, FrameByFrame) {
    const ScriptedCase& c = GetParam();
    // The row decides how many frames are played, so a frame without touches must be listed as an
    // empty entry to be checked.
    EXPECT_EQ(PlayTouches(c.script, static_cast<int>(c.expected.size()), c.frameSeconds), c.expected);
}

void PrintTo(const ScriptedCase& c, std::ostream* os) { *os << c.name; }

// The row's name becomes part of the test name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Input, ScriptedTouches, testing::ValuesIn(SCRIPTED),
                         [](const auto& param) { return std::string(param.param.name); });

std::vector<int> Slots(const Input& input) {
    std::vector<int> slots;
    for (const engine::Touch& touch : input.Touches()) slots.push_back(touch.fingerId);
    return slots;
}

TEST(InputTouch, TwelveFingersKeepTenAndReuseSlotsAfterRelease) {
    // Fingers stand 20 pixels apart, which puts the tenth at x = 180. They go down in frame 0 and
    // lift in frame 2, so frame 3 is empty and the tap in frame 4 finds slot 0 free.
    const Frames frames = PlayTouches("@0f fingers 12 0 0 2f\n@4f tap 500 500", 6);
    ASSERT_EQ(frames.size(), 6u);
    ASSERT_EQ(frames[0].size(), 10u);
    EXPECT_EQ(frames[0].front(), "s0 BEGAN 0,0 d0,0");
    // The tenth finger is the last seen; the ones at x = 200 and 220 never show.
    EXPECT_EQ(frames[0].back(), "s9 BEGAN 180,0 d0,0");
    EXPECT_EQ(frames[1].size(), 10u);
    ASSERT_EQ(frames[2].size(), 10u);
    EXPECT_EQ(frames[2].back(), "s9 ENDED 180,0 d0,0");
    EXPECT_TRUE(frames[3].empty());
    EXPECT_EQ(frames[4], std::vector<std::string>{"s0 BEGAN 500,500 d0,0"});
}

TEST(InputTouch, IgnoredFingerStaysIgnoredAfterASlotFrees) {
    Input input;
    input.BeginFrame();
    // Ids 0 to 9 fill the ten slots, and id 10 comes too late and is ignored.
    for (int id = 0; id < 11; ++id) input.FingerDown(id, {float(id), 0});
    EXPECT_EQ(input.TouchCount(), 10);

    input.BeginFrame();
    input.FingerUp(0, {0, 0});
    // The end of finger 0 was reported in the frame before, so this call removes it. Nine touches
    // remain and slot 0 is free, but the move of finger 10 must not claim it.
    input.BeginFrame();
    input.FingerMove(10, {77, 77});
    EXPECT_EQ(input.TouchCount(), 9);
    input.FingerDown(10, {77, 77});
    EXPECT_EQ(input.TouchCount(), 9) << "a second down of a finger still held is not a new finger";

    // The lift makes Input forget the ignored id, so the next down may take slot 0 within the same
    // frame.
    input.FingerUp(10, {77, 77});
    input.FingerDown(10, {88, 88});
    ASSERT_EQ(input.TouchCount(), 10) << "once lifted, the id is a new finger";
    EXPECT_EQ(Describe(input.Touches().front()), "s0 BEGAN 88,88 d0,0");
}

TEST(InputTouch, NewFingerTakesLowestFreeSlotOnceTheEndWasReported) {
    Input input;
    input.BeginFrame();
    input.FingerDown(100, {0, 0});
    input.FingerDown(200, {0, 0});
    input.FingerDown(300, {0, 0});
    input.BeginFrame();
    input.FingerUp(200, {0, 0});
    // Finger 200 still holds slot 1 in the frame of its end, so finger 400 gets slot 3.
    input.FingerDown(400, {0, 0});
    EXPECT_EQ(Slots(input), (std::vector<int>{0, 1, 2, 3})) << "slot 1 is busy while its end is reported";
    input.BeginFrame();
    // After BeginFrame slot 1 is free and is the lowest one, so finger 500 begins there.
    input.FingerDown(500, {0, 0});
    EXPECT_EQ(Slots(input), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::BEGAN);
}

TEST(InputTouch, DownAndUpWithinOneFrameIsNotLost) {
    Input input;
    input.BeginFrame();
    input.FingerDown(7, {10, 10});
    input.FingerMove(7, {12, 10});
    input.FingerUp(7, {15, 10});
    // The down is shown alone, at its own position. The move and the lift wait for the next frame.
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 BEGAN 10,10 d0,0"});
    input.BeginFrame();
    // The delta of 5 runs from the 10 that was reported to the 15 of the lift, so it includes the
    // move to 12.
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 ENDED 15,10 d5,0"});
    input.FingerMove(7, {30, 30});
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 ENDED 15,10 d5,0"}) << "an ended finger is gone";
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTouch, MotionInTheFrameOfTheDownShowsNextFrame) {
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {0, 0});
    input.FingerMove(1, {4, 3});
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 BEGAN 0,0 d0,0"});
    input.BeginFrame();
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 MOVED 4,3 d4,3"});
    // The delta is measured from the position shown in the previous frame, 0,0, and not from the
    // 4,3 already shown in this one.
    input.FingerMove(1, {5, 5});
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 MOVED 5,5 d5,5"})
        << "deltas add up within a frame";
    input.BeginFrame();
    input.FingerMove(1, {5, 5});
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 STATIONARY 5,5 d0,0"});
    // The phase follows the net way within the frame, so it can go back from MOVED to STATIONARY.
    input.FingerMove(1, {6, 5});
    input.FingerMove(1, {5, 5});
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 STATIONARY 5,5 d0,0"})
        << "there and back is no move";
}

TEST(InputTouch, CancelEndsAtTheLastPosition) {
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {0, 0});
    input.BeginFrame();
    input.FingerMove(1, {8, 0});
    // A cancel brings no position of its own, so the touch keeps 8,0 and the delta of the move
    // before it.
    input.FingerCancel(1);
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 CANCELED 8,0 d8,0"});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    // A cancel in the frame of the down waits like a lift does, and shows up after the next
    // BeginFrame.
    input.FingerDown(2, {1, 1});
    input.FingerCancel(2);
    input.BeginFrame();
    EXPECT_EQ(Describe(input), std::vector<std::string>{"s0 CANCELED 1,1 d0,0"});
}

TEST(InputTouch, UnknownFingersAreIgnored) {
    Input input;
    input.BeginFrame();
    // No finger with id 5 ever went down, so none of these calls may create a touch.
    input.FingerMove(5, {1, 1});
    input.FingerUp(5, {1, 1});
    input.FingerCancel(5);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTouch, ResetForgetsEverything) {
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {1, 1});
    input.MouseDown(0, {2, 2});
    input.KeyDown(engine::Key::SPACE);
    input.Wheel(0.3f);
    // No BeginFrame follows, so the reset has to clear touches, buttons, keys and wheel at once,
    // in the middle of a frame.
    input.Reset();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetKey(engine::Key::SPACE));
    EXPECT_EQ(input.MouseScrollWheel(), 0);
}

}  // namespace
