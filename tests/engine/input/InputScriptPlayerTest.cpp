/*
 * Runs parsed scripts through an InputScriptPlayer and checks what a game would read from the
 * Input in each frame. The player writes into the Input it was given, so the two go together:
 * BeginFrame opens the frame, Update plays the commands that are due, and only then is the Input
 * read. RunScript does this for a whole script and turns every frame into one line of text, so
 * that two runs can be compared as lists of strings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/engine/input/InputTestSupport.h"

using engine::Input;
using engine::InputScript;
using engine::InputScriptPlayer;
using engine::Key;
using engine::Vec2;

namespace {

// A script that does not parse fails the test here, and the test then goes on with an empty
// script. ASSERT_TRUE cannot be used, since GoogleTest allows fatal assertions only in functions
// that return void.
InputScript Parsed(std::string_view text) {
    std::optional<InputScript> script = InputScript::Parse(text);
    EXPECT_TRUE(script.has_value()) << text;
    return script ? std::move(*script) : InputScript{};
}

// Everything the game can read in one frame, as one line.
std::string Snapshot(const Input& input) {
    std::ostringstream out;
    for (const std::string& touch : input_test::Describe(input)) out << touch << "; ";
    for (int b = 0; b < Input::MOUSE_BUTTONS; ++b)
        out << "b" << b << ":" << input.GetMouseButtonDown(b) << input.GetMouseButton(b)
            << input.GetMouseButtonUp(b) << " ";
    out << "at " << input.MousePosition().x << "," << input.MousePosition().y << " wheel "
        << input.MouseScrollWheel();
    // The loop starts at 1, so the key with value 0 is never printed.
    for (int k = 1; k < engine::KEY_COUNT; ++k) {
        const Key key = static_cast<Key>(k);
        // All three flags are tested because in the release frame GetKey is already false. A key
        // pressed for one frame prints as escape:110 and then as escape:001, and idle keys add
        // nothing to the line.
        if (input.GetKeyDown(key) || input.GetKey(key) || input.GetKeyUp(key))
            out << " " << engine::KeyName(key) << ":" << input.GetKeyDown(key) << input.GetKey(key)
                << input.GetKeyUp(key);
    }
    return out.str();
}

// The script is taken by value and moved into the player, so a caller can pass the same script
// again for a second run.
std::vector<std::string> RunScript(InputScript script, int frames, double frameSeconds) {
    Input input;
    InputScriptPlayer player(std::move(script), input);
    std::vector<std::string> log;
    for (int f = 0; f < frames; ++f) {
        input.BeginFrame();
        player.Update(f, f * frameSeconds);
        log.push_back(Snapshot(input) + (player.QuitRequested() ? " quit" : ""));
    }
    return log;
}

TEST(InputScriptPlayer, ClickPressesForOneFrameAtItsPoint) {
    Input input;
    InputScriptPlayer player(Parsed("@1f click 30 40\n@1f click 30 40 1"), input);
    // Each pair holds the down, held and up flags of button 0 and of button 1. The first click
    // names no button and acts on button 0. Both start at frame 1, so that frame reads 110 and
    // frame 2 reads 001.
    const std::pair<std::string, std::string> expected[] = {
        {"000", "000"}, {"110", "110"}, {"001", "001"}, {"000", "000"}};
    for (int f = 0; f < 4; ++f) {
        input.BeginFrame();
        player.Update(f, f / 60.0);
        for (int b = 0; b < 2; ++b) {
            const std::string flags = std::to_string(int(input.GetMouseButtonDown(b))) +
                                      std::to_string(int(input.GetMouseButton(b))) +
                                      std::to_string(int(input.GetMouseButtonUp(b)));
            EXPECT_EQ(flags, b == 0 ? expected[f].first : expected[f].second)
                << "frame " << f << " button " << b;
        }
    }
    EXPECT_EQ(input.MousePosition(), Vec2(30, 40));
}

TEST(InputScriptPlayer, MouseDragHoldsTheLeftButtonAlongItsLine) {
    // Down at the start, one step a frame, at the end after four frames, up in the next.
    const std::vector<std::string> log = RunScript(Parsed("@1f mousedrag 10 20 50 60 4f"), 8, 1 / 60.0);
    // Buttons 1 and 2 have to stay idle in every frame, so this middle part is the same in all the
    // expected lines.
    const char* rest = " b1:000 b2:000 ";
    // The way is 40 pixels in x and in y over 4 frames, so 10 a frame: 10,20 at frame 1, 20,30 at
    // frame 2 and 50,60 at frame 5. The button goes up in frame 6, and the pointer stays where the
    // drag left it.
    const std::string expected[] = {
        std::string("b0:000") + rest + "at 0,0 wheel 0",   std::string("b0:110") + rest + "at 10,20 wheel 0",
        std::string("b0:010") + rest + "at 20,30 wheel 0", std::string("b0:010") + rest + "at 30,40 wheel 0",
        std::string("b0:010") + rest + "at 40,50 wheel 0", std::string("b0:010") + rest + "at 50,60 wheel 0",
        std::string("b0:001") + rest + "at 50,60 wheel 0", std::string("b0:000") + rest + "at 50,60 wheel 0"};
    for (size_t f = 0; f < log.size(); ++f) EXPECT_EQ(log[f], expected[f]) << "frame " << f;
}

TEST(InputScriptPlayer, KeyWheelAndQuitAct) {
    Input input;
    // The key named back arrives as ESCAPE. The two wheel commands share frame 2 and add up: 0.3 -
    // 0.1 = 0.2.
    InputScriptPlayer player(Parsed("@1f key back\n@2f wheel 0.3\n@2f wheel -0.1\n@3f quit"), input);
    input.BeginFrame();
    player.Update(0, 0);
    EXPECT_FALSE(input.GetKey(Key::ESCAPE));
    input.BeginFrame();
    player.Update(1, 1 / 60.0);
    EXPECT_TRUE(input.GetKeyDown(Key::ESCAPE));
    input.BeginFrame();
    player.Update(2, 2 / 60.0);
    EXPECT_TRUE(input.GetKeyUp(Key::ESCAPE));
    EXPECT_FLOAT_EQ(input.MouseScrollWheel(), 0.2f);
    EXPECT_FALSE(player.QuitRequested());
    EXPECT_FALSE(player.Finished());
    input.BeginFrame();
    player.Update(3, 3 / 60.0);
    // The wheel value belongs to one frame, so the 0.2 of frame 2 must be gone after the next
    // BeginFrame.
    EXPECT_EQ(input.MouseScrollWheel(), 0);
    EXPECT_TRUE(player.QuitRequested());
    EXPECT_TRUE(player.Finished());
}

TEST(InputScriptPlayer, SecondsStartOnTheirFrameDespiteRounding) {
    // Time summed frame by frame falls a hair short of 1.5 at frame 90; the command still starts there.
    Input input;
    InputScriptPlayer player(Parsed("@1.5s tap 1 1"), input);
    double time = 0;
    int began = -1;
    for (int f = 0; f < 100; ++f) {
        input.BeginFrame();
        player.Update(f, time);
        // The count is checked first because Touches()[0] does not exist in a frame without
        // touches.
        if (input.TouchCount() > 0 && input.Touches()[0].phase == engine::TouchPhase::BEGAN) began = f;
        time += 1.0 / 60;
    }
    EXPECT_EQ(began, 90);
}

TEST(InputScriptPlayer, CommandsRunByTimeNotByFileOrder) {
    // The tap of frame 2 gets slot 0 back, since the first tap was reported as ended in frame 1.
    // Touches are listed by slot, so the new s0 stands before s1, which is just ending.
    const input_test::Frames frames = input_test::PlayTouches("@2f tap 2 2\n@0f tap 0 0\n@1f tap 1 1", 3);
    EXPECT_EQ(frames, (input_test::Frames{
                          {"s0 BEGAN 0,0 d0,0"},
                          {"s0 ENDED 0,0 d0,0", "s1 BEGAN 1,1 d0,0"},
                          {"s0 BEGAN 2,2 d0,0", "s1 ENDED 1,1 d0,0"},
                      }));
}

TEST(InputScriptPlayer, RepeatedFrameIndexDoesNotAdvance) {
    Input input;
    InputScriptPlayer player(Parsed("@0f drag 0 0 20 0 2f"), input);
    input.BeginFrame();
    player.Update(0, 0);
    input.BeginFrame();
    player.Update(1, 1 / 60.0);
    // Neither the same index again nor a lower one may move the drag on. 20 pixels over 2 frames
    // make 10 at frame 1; one step too many would show 20,0.
    player.Update(1, 1 / 60.0);
    player.Update(0, 0);
    EXPECT_EQ(input_test::Describe(input), std::vector<std::string>{"s0 MOVED 10,0 d10,0"});
}

TEST(InputScriptPlayer, FinishedOnceEveryGestureLetGo) {
    Input input;
    InputScriptPlayer player(Parsed("@0f hold 0 0 2f"), input);
    std::vector<bool> finished;
    for (int f = 0; f < 4; ++f) {
        input.BeginFrame();
        player.Update(f, f / 60.0);
        finished.push_back(player.Finished());
    }
    // The hold goes down in frame 0 and lifts in frame 2, and Finished is already true in the
    // frame of the lift.
    EXPECT_EQ(finished, (std::vector<bool>{false, false, true, true}));
    // A player with no commands is finished before its first Update.
    EXPECT_TRUE(InputScriptPlayer(InputScript{}, input).Finished());
}

TEST(InputScriptPlayer, SameScriptAndFrameTimeGiveTheSameInput) {
    const std::optional<InputScript> script =
        InputScript::LoadFile(QUORBEL_TEST_DATA_DIR "/input/every_command.txt");
    ASSERT_TRUE(script.has_value());
    const std::vector<std::string> first = RunScript(*script, 16, 1.0 / 60);
    EXPECT_EQ(RunScript(*script, 16, 1.0 / 60), first);
    // Two equal runs would also pass if both did nothing, so these checks make sure that the quit,
    // the wheel and the key press really show up.
    EXPECT_NE(first.back().find(" quit"), std::string::npos);
    EXPECT_NE(first[7].find("wheel 0.2"), std::string::npos) << first[7];
    EXPECT_NE(first[7].find("escape:110"), std::string::npos) << first[7];
    EXPECT_NE(RunScript(*script, 16, 1.0 / 30), first) << "seconds-timed commands move with the frame time";
}

}  // namespace
