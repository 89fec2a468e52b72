#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "engine/app/RunOptions.h"

namespace engine {

class Display;
class InputScriptPlayer;

// The program's frame loop. Init sets up the platform services from the run options, the window
// (or the headless target) and audio; Run builds the first scene and then runs frames:
//
//   input (SDL events, then the script) -> async completions -> behaviours' Update(dt)
//   -> main-thread queue -> audio clocks -> end-of-frame destruction -> drawing and screenshots
//
// until the game or the platform asks to quit, or the frame or time limit is reached. With a fixed
// frame time the queue first waits for the frame's cloud calls to finish, so that a scripted run
// does not depend on how fast the machine gets round to the cloud's worker; that wait is bounded,
// so that a call that never returns cannot hold the run.
class App {
public:
    // How long a frame with a fixed frame time waits for the cloud's worker, and the end of a run
    // for its last calls, before it goes on without them.
    static constexpr std::chrono::milliseconds CLOUD_WAIT_LIMIT{3000};

    explicit App(RunOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False (logged) when the window, the script or a run option cannot be set up.
    bool Init();
    // Runs until quit; returns the process exit code.
    int Run(const std::function<void()>& buildFirstScene);

    const RunOptions& Options() const { return options_; }
    // Frames run so far, and game time in seconds summed over their frame times.
    int64_t FrameIndex() const { return frameIndex_; }
    double Time() const { return time_; }

    // Saves a screenshot of the current frame to `file` once the frame is done, beside those the
    // run options ask for at fixed times: for runs that find their moments as they play.
    void RequestScreenshot(std::string file) { requestedShots_.push_back(std::move(file)); }

    // The running app, or null (tests without one).
    static App* Current() { return current_; }

    // The app's life-cycle state as the game was told it: in the background (minimised), and
    // without the focus. While either holds no frames run: the game is held as a phone holds an
    // app in the background, and settles the time away when it comes back.
    bool Paused() const { return minimized_; }
    bool Focused() const { return focused_; }
    bool Suspended() const { return minimized_ || !focused_; }

    // Asks the running app to stop as closing its window does: from a signal handler (SIGINT,
    // SIGTERM), so it only raises a flag.
    static void RequestCloseFromSignal();

private:
    enum class LifeCycle : int { PAUSE = 0, RESUME = 1, FOCUS = 2, BLUR = 3 };
    bool PollEvents();
    // Tells the scene of a change; a notice that changes nothing is not sent again.
    void Notify(LifeCycle change);
    // Closing the window, a signal or the scripted quit: the pause notice first (its autosave),
    // so that nothing played since the last autosave is lost.
    void PauseBeforeClose();
    float NextFrameTime();
    void TakeScreenshots(bool remaining);
    // The frame's wait for the cloud's worker: bounded, and skipped while a call that outlasted
    // the bound still runs.
    void WaitForCloud();

    RunOptions options_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<InputScriptPlayer> script_;
    int64_t frameIndex_ = 0;
    double time_ = 0;
    uint64_t lastCounter_ = 0;
    size_t nextShot_ = 0;
    std::vector<std::string> requestedShots_;
    bool sdlStarted_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    // The window was resized or uncovered since the last frame drawn.
    bool redraw_ = false;
    // A cloud call outlasted the frame's wait and has not finished since.
    bool cloudHeld_ = false;
    static inline App* current_ = nullptr;
};

}  // namespace engine
