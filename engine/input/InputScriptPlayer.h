#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

// Plays an input script into an Input, one frame at a time. The app calls Update once per frame,
// after Input::BeginFrame and the platform's events and before the game reads its input. With the
// same script and the same frame times every run feeds the same input.
class InputScriptPlayer {
public:
    // Platform finger id of the first scripted finger; later ones count up from it, one per finger.
    static constexpr int64_t FIRST_FINGER_ID = 1000000;
    // Seconds by which a frame may fall short of a command's time and still start it.
    static constexpr double TIME_TOLERANCE = 1e-4;

    // Plays script into input from the first Update on.
    explicit InputScriptPlayer(InputScript script, Input& input = Input::Get());

    // Advances the running gestures, then starts every command that is due: frameIndex counts
    // frames from 0, timeSeconds is the time of this frame since the start. A call whose frameIndex
    // is not above the previous call's does nothing.
    void Update(int64_t frameIndex, double timeSeconds);

    // A quit command has run.
    bool QuitRequested() const { return quitRequested_; }
    // The life-cycle commands (pause, resume, focus, blur) that ran since the last call, in order.
    std::vector<InputScript::Command::Type> TakeLifeCycleCommands() { return std::exchange(lifeCycle_, {}); }
    // Every command has started and every gesture has let go.
    bool Finished() const;

private:
    using Command = InputScript::Command;

    struct Gesture {
        size_t command = 0;
        int64_t startFrame = 0;
        double startTime = 0;
        // Platform ids of its fingers, FIRST_FINGER_ID and up.
        std::vector<int64_t> fingers;
        // Drag and pinch: the fingers reached their end positions; they lift next frame.
        bool arrived = false;
    };

    void Start(size_t index, int64_t frameIndex, double timeSeconds);
    // Feeds this frame's part of the gesture; true once it is over.
    bool Advance(Gesture& gesture, int64_t frameIndex, double timeSeconds);
    void PutDown(Gesture& gesture, Vec2 position);
    void LiftAll(const Gesture& gesture, const std::vector<Vec2>& positions);
    std::vector<Vec2> PinchFingers(const Command& command, float distance) const;
    std::vector<Vec2> Fingers(const Command& command) const;
    // Share of the command's duration gone by, 0..1; 1 once it is over.
    double Progress(const Gesture& gesture, int64_t frameIndex, double timeSeconds) const;

    InputScript script_;
    Input& input_;
    std::vector<bool> started_;
    std::vector<Gesture> active_;
    int64_t nextFinger_ = FIRST_FINGER_ID;
    int64_t lastFrame_ = 0;
    bool updated_ = false;
    bool quitRequested_ = false;
    std::vector<InputScript::Command::Type> lifeCycle_;
};

}  // namespace engine
