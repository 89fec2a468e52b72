/*
 * Turns touches into short strings and plays scripts over frames of fixed length, so that tests
 * can compare whole frames as text.
 */
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace input_test {

inline const char* PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::BEGAN:
            return "BEGAN";
        case engine::TouchPhase::MOVED:
            return "MOVED";
        case engine::TouchPhase::STATIONARY:
            return "STATIONARY";
        case engine::TouchPhase::ENDED:
            return "ENDED";
        case engine::TouchPhase::CANCELED:
            return "CANCELED";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a phase is added.
    return "?";
}

// "s0 BEGAN 100,200 d0,0": slot, phase, position, delta. Tables of these read like a frame log.
inline std::string Describe(const engine::Touch& touch) {
    // Longer text would be cut off by snprintf, not written past the end. %g prints 100 without
    // decimals and rounds to six digits, which hides tiny float errors.
    char text[128];
    std::snprintf(text, sizeof text, "s%d %s %g,%g d%g,%g", touch.fingerId, PhaseName(touch.phase),
                  static_cast<double>(touch.position.x), static_cast<double>(touch.position.y),
                  static_cast<double>(touch.deltaPosition.x), static_cast<double>(touch.deltaPosition.y));
    return text;
}

inline std::vector<std::string> Describe(const engine::Input& input) {
    std::vector<std::string> lines;
    for (const engine::Touch& touch : input.Touches()) lines.push_back(Describe(touch));
    return lines;
}

using Frames = std::vector<std::vector<std::string>>;

// Plays a script for a number of frames of fixed length, recording the touches of every frame.
inline Frames PlayTouches(std::string_view text, int frames, double frameSeconds = 1.0 / 60) {
    engine::Input input;
    std::optional<engine::InputScript> script = engine::InputScript::Parse(text);
    // A rejected script comes back as one frame with this text, so the comparison in the test
    // fails with a readable reason.
    if (!script) return {{"script rejected"}};
    engine::InputScriptPlayer player(std::move(*script), input);
    Frames result;
    for (int f = 0; f < frames; ++f) {
        // The order matters: the frame is opened, the player fills it, and then it is recorded.
        input.BeginFrame();
        player.Update(f, f * frameSeconds);
        result.push_back(Describe(input));
    }
    return result;
}

}  // namespace input_test
