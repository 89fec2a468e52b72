/*
 * Replays parsed commands as finger, mouse, wheel and key calls on an Input, driven by one Update
 * per frame. A due command is started once; if it has something to release later, it becomes a
 * gesture in active_, which following frames advance until it lets go. Wheel, quit and life-cycle
 * commands finish on the spot, the last two leaving a flag or a queue entry for the app to
 * collect. Progress is measured from the frame and time at which a gesture really started, so a
 * late start shifts the gesture instead of shortening it.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

using Time = InputScript::Time;

// Both units compare with >=, so a command still starts if its exact frame or time was skipped.
// The tolerance absorbs rounding in summed frame times: 0.49995 s counts as having reached 0.5 s
// instead of waiting one more frame.
bool Due(const Time& start, int64_t frameIndex, double timeSeconds) {
    switch (start.unit) {
        case Time::Unit::SECONDS:
            return timeSeconds + InputScriptPlayer::TIME_TOLERANCE >= start.value;
        case Time::Unit::FRAMES:
            return static_cast<double>(frameIndex) >= start.value;
    }
    return false;
}

Vec2 Lerp(Vec2 a, Vec2 b, double t) { return a + (b - a) * static_cast<float>(t); }

}  // namespace

// script_ is declared before started_ and so is initialised first. The count must come from
// script_, because the parameter has been moved from by then.
InputScriptPlayer::InputScriptPlayer(InputScript script, Input& input)
    : script_(std::move(script)), input_(input), started_(script_.Commands().size(), false) {}

void InputScriptPlayer::Update(int64_t frameIndex, double timeSeconds) {
    // updated_ is needed because lastFrame_ begins at 0: without it, a first call with frame 0
    // would be taken for a repeat.
    if (updated_ && frameIndex <= lastFrame_) return;
    updated_ = true;
    lastFrame_ = frameIndex;

    // Running gestures first, so that a gesture never moves in the frame it started.
    std::erase_if(active_, [&](Gesture& gesture) { return Advance(gesture, frameIndex, timeSeconds); });
    const std::vector<Command>& commands = script_.Commands();
    // The whole list is scanned because commands need not be sorted by time. Those due in the same
    // frame start in file order.
    for (size_t i = 0; i < commands.size(); ++i) {
        if (started_[i] || !Due(commands[i].start, frameIndex, timeSeconds)) continue;
        started_[i] = true;
        Start(i, frameIndex, timeSeconds);
    }
}

// True at once for a script without commands. Life-cycle commands may still be waiting in the
// queue when this turns true.
bool InputScriptPlayer::Finished() const {
    return active_.empty() && std::all_of(started_.begin(), started_.end(), [](bool s) { return s; });
}

void InputScriptPlayer::Start(size_t index, int64_t frameIndex, double timeSeconds) {
    const Command& command = script_.Commands()[index];
    Gesture gesture;
    // An index is enough, since script_ does not change after construction.
    gesture.command = index;
    gesture.startFrame = frameIndex;
    gesture.startTime = timeSeconds;
    switch (command.type) {
        case Command::Type::TAP:
        case Command::Type::DRAG:
        case Command::Type::HOLD:
            PutDown(gesture, command.from);
            break;
        case Command::Type::CLICK:
            input_.MouseDown(command.button, command.from);
            break;
        case Command::Type::MOUSE_DRAG:
            input_.MouseDown(0, command.from);
            break;
        case Command::Type::PINCH:
            for (Vec2 position : PinchFingers(command, command.startDistance)) PutDown(gesture, position);
            break;
        case Command::Type::FINGERS:
            for (Vec2 position : Fingers(command)) PutDown(gesture, position);
            break;
        case Command::Type::KEY:
            input_.KeyDown(command.key);
            break;
        case Command::Type::WHEEL:
            // The pointer moves first, so the wheel value arrives with the pointer already at its
            // place.
            if (command.pointed) input_.MouseMove(command.from);
            input_.Wheel(command.value);
            // Returning here, as the cases below do, skips the push into active_: there is nothing
            // to release later.
            return;
        case Command::Type::QUIT:
            // Only a flag for the app to poll; running gestures and later commands carry on for as
            // long as Update is called.
            quitRequested_ = true;
            return;
        case Command::Type::PAUSE:
        case Command::Type::RESUME:
        case Command::Type::FOCUS:
        case Command::Type::BLUR:
            lifeCycle_.push_back(command.type);
            return;
    }
    active_.push_back(std::move(gesture));
}

// Runs at the earliest one frame after Start, which is why tap, click and key can release without
// checking time.
bool InputScriptPlayer::Advance(Gesture& gesture, int64_t frameIndex, double timeSeconds) {
    const Command& command = script_.Commands()[gesture.command];
    switch (command.type) {
        case Command::Type::TAP:
            LiftAll(gesture, {command.from});
            return true;
        case Command::Type::CLICK:
            input_.MouseUp(command.button, command.from);
            return true;
        case Command::Type::KEY:
            input_.KeyUp(command.key);
            return true;
        case Command::Type::DRAG: {
            // Arrival and release take separate frames, so the game sees the finger at its end
            // point before it lifts. A drag of 3f started in frame 90 moves in 91 and 92, arrives
            // in 93 and lifts in 94.
            if (gesture.arrived) {
                LiftAll(gesture, {command.to});
                return true;
            }
            const double progress = Progress(gesture, frameIndex, timeSeconds);
            gesture.arrived = progress >= 1;
            input_.FingerMove(gesture.fingers[0],
                              gesture.arrived ? command.to : Lerp(command.from, command.to, progress));
            return false;
        }
        case Command::Type::MOUSE_DRAG: {
            if (gesture.arrived) {
                input_.MouseUp(0, command.to);
                return true;
            }
            const double progress = Progress(gesture, frameIndex, timeSeconds);
            gesture.arrived = progress >= 1;
            input_.MouseMove(gesture.arrived ? command.to : Lerp(command.from, command.to, progress));
            return false;
        }
        case Command::Type::PINCH: {
            if (gesture.arrived) {
                LiftAll(gesture, PinchFingers(command, command.endDistance));
                return true;
            }
            const double progress = Progress(gesture, frameIndex, timeSeconds);
            gesture.arrived = progress >= 1;
            const float distance =
                gesture.arrived
                    ? command.endDistance
                    : static_cast<float>(command.startDistance +
                                         (command.endDistance - command.startDistance) * progress);
            const std::vector<Vec2> positions = PinchFingers(command, distance);
            for (size_t i = 0; i < positions.size(); ++i) input_.FingerMove(gesture.fingers[i], positions[i]);
            return false;
        }
        case Command::Type::HOLD:
        case Command::Type::FINGERS:
            // No moves are sent while waiting. A duration of zero gives progress 1 at once, so the
            // fingers lift in the frame after they went down.
            if (Progress(gesture, frameIndex, timeSeconds) < 1) return false;
            LiftAll(gesture,
                    command.type == Command::Type::HOLD ? std::vector<Vec2>{command.from} : Fingers(command));
            return true;
        // Start never puts these into active_; the cases complete the switch.
        case Command::Type::WHEEL:
        case Command::Type::QUIT:
        case Command::Type::PAUSE:
        case Command::Type::RESUME:
        case Command::Type::FOCUS:
        case Command::Type::BLUR:
            return true;
    }
    return true;
}

void InputScriptPlayer::PutDown(Gesture& gesture, Vec2 position) {
    // Ids are not reused, so overlapping gestures cannot take over each other's fingers.
    const int64_t id = nextFinger_++;
    gesture.fingers.push_back(id);
    input_.FingerDown(id, position);
}

// Fingers and positions are paired by index, so positions must come in the order used for PutDown.
void InputScriptPlayer::LiftAll(const Gesture& gesture, const std::vector<Vec2>& positions) {
    for (size_t i = 0; i < gesture.fingers.size() && i < positions.size(); ++i)
        input_.FingerUp(gesture.fingers[i], positions[i]);
}

// The left finger comes first. A centre of 640, 360 and a distance of 100 give x = 590 and x =
// 690, both at y = 360.
std::vector<Vec2> InputScriptPlayer::PinchFingers(const Command& command, float distance) const {
    const Vec2 half{distance * 0.5f, 0};
    return {command.from - half, command.from + half};
}

std::vector<Vec2> InputScriptPlayer::Fingers(const Command& command) const {
    std::vector<Vec2> positions;
    // Three fingers from x = 100 land at 100, 120 and 140.
    for (int i = 0; i < command.count; ++i)
        positions.push_back(command.from + Vec2{InputScript::FINGER_SPACING * static_cast<float>(i), 0});
    return positions;
}

double InputScriptPlayer::Progress(const Gesture& gesture, int64_t frameIndex, double timeSeconds) const {
    const Time& duration = script_.Commands()[gesture.command].duration;
    double elapsed = 0;
    bool over = false;
    switch (duration.unit) {
        case Time::Unit::SECONDS:
            elapsed = timeSeconds - gesture.startTime;
            over = elapsed + TIME_TOLERANCE >= duration.value;
            break;
        case Time::Unit::FRAMES:
            elapsed = static_cast<double>(frameIndex - gesture.startFrame);
            over = elapsed >= duration.value;
            break;
    }
    // The second test also keeps a zero duration out of the division below.
    if (over || duration.value <= 0) return 1;
    // The lower bound matters if timeSeconds falls below the start time: the gesture then stays at
    // its starting point.
    return std::clamp(elapsed / duration.value, 0.0, 1.0);
}

}  // namespace engine
