// The scripted-input reader: a script file read as --script reads it, then played frame by frame
// into an input state as the app plays it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// Frames played at most: long enough for the seeds' gestures, short enough for a fast run.
constexpr int64_t FRAMES = 240;
constexpr double FRAME_TIME = 1.0 / 60;

std::string scriptPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    scriptPath = fuzz::ScratchFile("script", "script.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(scriptPath, std::string_view(reinterpret_cast<const char*>(data), size));
    std::optional<engine::InputScript> script = engine::InputScript::LoadFile(scriptPath);
    if (!script) return 0;
    engine::Input input;
    engine::InputScriptPlayer player(std::move(*script), input);
    for (int64_t frame = 0; frame < FRAMES && !player.Finished() && !player.QuitRequested(); ++frame) {
        input.BeginFrame();
        player.Update(frame, static_cast<double>(frame) * FRAME_TIME);
        fuzz::Expect(input.TouchCount() <= engine::Input::MAX_TOUCHES, "more touches than the input tracks");
    }
    return 0;
}
