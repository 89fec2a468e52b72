#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Math.h"

namespace engine {

// A parsed input script: timed commands that stand in for a player's fingers, mouse and keys.
//
// One command per line; '#' starts a comment that runs to the end of the line; blank lines are
// skipped; words are separated by spaces or tabs; command and key names ignore case.
//
//     @TIME COMMAND ARGUMENTS...
//
// TIME is seconds with an "s" suffix (@1.5s) or a frame index with an "f" suffix (@90f). A command
// starts in the first frame whose index reaches its frame, or whose time reaches its seconds (within
// 0.1 ms). DURATION arguments take the same suffixes (0.5s, 30f). X, Y are screen pixels with the
// origin at the lower left, y up. Commands may come in any order and may overlap; every gesture uses
// fingers of its own.
//
//     @T tap X Y                                 finger down at X Y, up in the next frame
//     @T click X Y [BUTTON]                      mouse button (0 left, 1 right, 2 middle; 0 if not
//                                                given) down at X Y, up in the next frame
//     @T drag X1 Y1 X2 Y2 DURATION               finger down at X1 Y1, moved every frame along the
//                                                line to X2 Y2, arriving after DURATION; up in the
//                                                frame after it arrives
//     @T mousedrag X1 Y1 X2 Y2 DURATION          mouse button 0 down at X1 Y1, the pointer moved
//                                                every frame along the line to X2 Y2, arriving
//                                                after DURATION; up in the frame after it arrives
//     @T hold X Y DURATION                       finger down at X Y, still; up in the first frame
//                                                DURATION after (at least one frame later)
//     @T pinch CX CY STARTDIST ENDDIST DURATION  two fingers level with CX CY, one on each side,
//                                                STARTDIST apart at first and ENDDIST apart after
//                                                DURATION, moved linearly; up in the frame after
//     @T fingers N X Y DURATION                  N (1..20) fingers down at once, finger i at
//                                                X + 20*i, Y; held still, up together as in hold
//     @T wheel VALUE [X Y]                       wheel axis value for that frame (0.1 is one notch
//                                                away from the user, negative towards), with the
//                                                mouse pointer moved to X Y first when given
//     @T key NAME                                key down, up in the next frame; names as
//                                                KeyFromName: escape (or back), space, return (or
//                                                enter), backspace, tab, up, down, left, right,
//                                                a..z, 0..9, f1..f12
//     @T quit                                    asks the app to quit (as closing the window does)
//     @T pause                                   the app goes to the background (the window is
//                                                minimised); no frames run until it comes back
//     @T resume                                  the app comes back (the window is restored)
//     @T blur                                    the window loses the focus; no frames run
//     @T focus                                   the window gets the focus back
//
// Example:
//
//     # open the first level and scroll the map
//     @0.5s tap 640 360
//     @60f drag 900 300 300 300 0.5s
//     @2s pinch 640 360 100 300 20f
//     @3s key back
//     @4s quit
class InputScript {
public:
    // A time or a duration, in seconds or in frames.
    struct Time {
        enum class Unit : int { SECONDS = 0, FRAMES = 1 };
        // How value counts.
        Unit unit = Unit::SECONDS;
        // Seconds (any value >= 0), or frames (a whole number >= 0).
        double value = 0;
        bool operator==(const Time&) const = default;
    };

    struct Command {
        enum class Type : int {
            TAP = 0,
            CLICK = 1,
            DRAG = 2,
            HOLD = 3,
            PINCH = 4,
            FINGERS = 5,
            WHEEL = 6,
            KEY = 7,
            QUIT = 8,
            MOUSE_DRAG = 9,
            PAUSE = 10,
            RESUME = 11,
            FOCUS = 12,
            BLUR = 13,
        };
        // The command word.
        Type type = Type::TAP;
        // When the command starts.
        Time start;
        // Length of drag, mouse drag, hold, pinch and fingers.
        Time duration;
        // Pixels: the point of tap, click, hold, fingers and a pointed wheel; the start of a drag or a
        // mouse drag; the pinch centre.
        Vec2 from;
        // A wheel command that puts the mouse pointer at `from` first.
        bool pointed = false;
        // Pixels: the end of a drag or a mouse drag.
        Vec2 to;
        // Pixels between the two pinch fingers at the start and at the end.
        float startDistance = 0;
        float endDistance = 0;
        // Fingers of a fingers command, 1..MAX_FINGERS.
        int count = 1;
        // Mouse button of a click, 0..2.
        int button = 0;
        // Wheel axis value of a wheel command.
        float value = 0;
        // Key of a key command.
        Key key = Key::NONE;
        // Line of the script it came from, from 1.
        int line = 0;
        bool operator==(const Command&) const = default;
    };

    // Most fingers a fingers command may put down.
    static constexpr int MAX_FINGERS = 20;
    // Pixels between neighbouring fingers of a fingers command.
    static constexpr float FINGER_SPACING = 20;
    // Largest script file read, in bytes.
    static constexpr size_t MAX_FILE_SIZE = 4 * 1024 * 1024;

    // Parses script text; sourceName names it in the error line. A bad line rejects the whole
    // script with one error line naming the line number.
    static std::optional<InputScript> Parse(std::string_view text,
                                            std::string_view sourceName = "input script");
    // Reads and parses a script file; a file that is missing, oversized or not a regular file (a
    // folder, a named pipe) logs one error line at once.
    static std::optional<InputScript> LoadFile(const std::string& path);

    // The commands in the order of the file.
    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace engine
