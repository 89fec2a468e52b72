#include "engine/app/App.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>

#include <SDL2/SDL.h>

#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Display.h"
#include "engine/resources/Assets.h"
#include "engine/resources/AsyncLoader.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdService.h"
#include "engine/services/CloudService.h"

namespace engine {

namespace {

// A measured frame never steps the game by more than this (a stall or a debugger break).
constexpr double kMaxMeasuredFrameTime = 1.0 / 3.0;

// Raised by SIGINT or SIGTERM; the frame loop sees it.
std::atomic<bool> closeRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnCloseSignal(int) { App::RequestCloseFromSignal(); }

}  // namespace

App::App(RunOptions options) : options_(std::move(options)) { current_ = this; }

App::~App() {
    Scene::Get().Clear();
    AudioSystem::Get().Shutdown();
    display_.reset();
    if (sdlStarted_) SDL_Quit();
    if (current_ == this) current_ = nullptr;
}

bool App::Init() {
    // Platform services first: everything after may log, read the clock or the data folder.
    if (!options_.dataDir.empty()) DataFolder::SetRoot(options_.dataDir);
    Log::OpenDefaultFile(options_.logFile);
    // A new run starts without the quit request an earlier run in this process may have left.
    SystemInfo::ClearQuitRequest();
    // The preferences are the data folder's: read them now, so that nothing read earlier from
    // another folder (a previous run in this process) stands in for them.
    PreferenceStore::Instance().Load();
    if (!options_.assetsDir.empty()) Assets::SetRoot(options_.assetsDir);
    if (!options_.now.empty()) {
        auto ticks = Clock::ParseNow(options_.now);
        if (!ticks) {
            Log::Error("Bad --now value : " + options_.now);
            return false;
        }
        Clock::SetFixed(*ticks);
    }
    if (options_.seed) Random::Seed(*options_.seed);
    if (!options_.lang.empty()) SystemInfo::SetLanguage(options_.lang);
    if (AdService::Outcome outcome; AdService::ParseOutcome(options_.adResult, outcome))
        AdService::Get().SetOutcome(outcome);
    SystemInfo::SetHeadless(options_.headless);
    Screen::SetSize(options_.width, options_.height);

    if (!options_.script.empty()) {
        auto script = InputScript::LoadFile(options_.script);
        if (!script) return false;
        script_ = std::make_unique<InputScriptPlayer>(std::move(*script));
    }

    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start : ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // After SDL, which installs handlers of its own: a signal closes the app as its window does.
    closeRequested.store(false);
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    display_ = std::make_unique<Display>();
    if (!display_->Create(options_.headless ? Display::Mode::HEADLESS : Display::Mode::WINDOW, options_.width,
                          options_.height,
                          options_.sizeGiven ? Display::Sizing::EXACT : Display::Sizing::FIT_DISPLAY)) {
        return false;
    }
    Screen::SetSize(display_->Width(), display_->Height());
    AudioSystem::Get().Init(options_.headless);
    RegisterEngineComponents();
    std::sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const RunOptions::Screenshot& a, const RunOptions::Screenshot& b) {
                  return a.atSeconds < b.atSeconds;
              });
    return true;
}

void App::RequestCloseFromSignal() { closeRequested.store(true); }

void App::Notify(LifeCycle change) {
    Scene& scene = Scene::Get();
    // Only a change is told, and logged.
    const auto tell = [&](Scene::Notice notice, const char* what) {
        scene.Broadcast(notice);
        Log::Info(std::string("Life cycle : ") + what);
    };
    switch (change) {
        case LifeCycle::PAUSE:
            if (!minimized_) tell(Scene::Notice::PAUSE, "pause");
            minimized_ = true;
            break;
        case LifeCycle::RESUME:
            if (minimized_) tell(Scene::Notice::RESUME, "resume");
            minimized_ = false;
            break;
        case LifeCycle::FOCUS:
            if (!focused_) tell(Scene::Notice::FOCUS_GAINED, "focus");
            focused_ = true;
            break;
        case LifeCycle::BLUR:
            if (focused_) tell(Scene::Notice::FOCUS_LOST, "blur");
            focused_ = false;
            break;
    }
}

void App::PauseBeforeClose() { Notify(LifeCycle::PAUSE); }

bool App::PollEvents() {
    Input& input = Input::Get();
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Notify(LifeCycle::FOCUS);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Notify(LifeCycle::BLUR);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Notify(LifeCycle::PAUSE);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Notify(LifeCycle::RESUME);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The renderer scales the game's frame to the new size; the game's
                        // screen size stays.
                        Log::Info("Window size : " + std::to_string(e.window.data1) + "x" +
                                  std::to_string(e.window.data2));
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        redraw_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                input.HandleSdlEvent(e, display_->Width(), display_->Height());
                break;
        }
    }
    return !quit;
}

float App::NextFrameTime() {
    if (auto fixed = options_.EffectiveFixedDt()) return static_cast<float>(*fixed);
    const uint64_t now = SDL_GetPerformanceCounter();
    double dt = 1.0 / Screen::TargetFrameRate();
    if (lastCounter_ != 0) dt = static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency();
    lastCounter_ = now;
    return static_cast<float>(std::clamp(dt, 0.0, kMaxMeasuredFrameTime));
}

void App::TakeScreenshots(bool remaining) {
    // A shot is the first frame whose game time has reached the time asked for; shots asked for
    // past the end of the run get the last frame. Shots requested during the frame follow.
    bool built = false;
    const auto save = [&](const std::string& file) {
        if (!built && display_->GetMode() == Display::Mode::HEADLESS) {
            display_->Render().Build();
            built = true;
        }
        if (display_->SaveScreenshot(file)) Log::Info("Screenshot : " + file);
    };
    while (nextShot_ < options_.screenshots.size() &&
           (remaining || options_.screenshots[nextShot_].atSeconds <= time_ + 1e-6))
        save(options_.screenshots[nextShot_++].file);
    for (const std::string& file : requestedShots_) save(file);
    requestedShots_.clear();
}

int App::Run(const std::function<void()>& buildFirstScene) {
    Scene& scene = Scene::Get();
    Input& input = Input::Get();
    if (buildFirstScene) buildFirstScene();
    scene.EndFrame();

    const bool window = display_->GetMode() == Display::Mode::WINDOW;
    bool running = true;
    // Closed from outside (the window, a signal, the script) rather than by the game itself.
    bool closed = false;
    while (running) {
        const uint64_t frameStart = SDL_GetTicks64();
        input.BeginFrame();
        if (!PollEvents()) closed = true;
        if (script_) {
            script_->Update(frameIndex_, time_);
            for (const InputScript::Command::Type command : script_->TakeLifeCycleCommands()) {
                switch (command) {
                    case InputScript::Command::Type::PAUSE:
                        Notify(LifeCycle::PAUSE);
                        break;
                    case InputScript::Command::Type::RESUME:
                        Notify(LifeCycle::RESUME);
                        break;
                    case InputScript::Command::Type::FOCUS:
                        Notify(LifeCycle::FOCUS);
                        break;
                    case InputScript::Command::Type::BLUR:
                        Notify(LifeCycle::BLUR);
                        break;
                    case InputScript::Command::Type::TAP:
                    case InputScript::Command::Type::CLICK:
                    case InputScript::Command::Type::DRAG:
                    case InputScript::Command::Type::HOLD:
                    case InputScript::Command::Type::PINCH:
                    case InputScript::Command::Type::FINGERS:
                    case InputScript::Command::Type::MOUSE_DRAG:
                    case InputScript::Command::Type::WHEEL:
                    case InputScript::Command::Type::KEY:
                    case InputScript::Command::Type::QUIT:
                        break;
                }
            }
            if (script_->QuitRequested()) closed = true;
        }
        if (closeRequested.load()) closed = true;
        if (closed) running = false;

        const float dt = NextFrameTime();
        // In the background the game is held: no behaviour runs, nothing is drawn anew. Game time
        // and a fixed wall clock go on, so that the time away is there to settle on return.
        if (!Suspended()) {
            AsyncLoader::Get().Pump();
            scene.Update(dt);
            // With a fixed frame time a run must play out the same on a busy machine: the cloud
            // calls made this frame finish before the queue is drained, as they do when the
            // worker is not held up, so their answers always arrive in the same frame.
            if (options_.EffectiveFixedDt()) WaitForCloud();
            MainThreadQueue::Instance().RunPending();
            AdService::Get().Update(dt);
            AudioSystem::Get().Update(dt);
            scene.EndFrame();
        }

        ++frameIndex_;
        time_ += dt;
        if (options_.EffectiveFixedDt()) Clock::AdvanceFixed(dt);

        if (window && Suspended()) {
            // Held, but a resized or uncovered window still shows the game's last picture.
            if (redraw_) {
                display_->DrawFrame();
                display_->Present();
            }
            TakeScreenshots(false);
        } else if (window) {
            display_->DrawFrame();
            TakeScreenshots(false);
            display_->Present();
        } else {
            TakeScreenshots(false);
        }
        redraw_ = false;

        if (SystemInfo::QuitRequested()) running = false;
        if (options_.frames && frameIndex_ >= *options_.frames) running = false;
        if (options_.seconds && time_ + 1e-9 >= *options_.seconds) running = false;

        // Without vsync doing it for us, a window keeps to the target frame rate.
        if (window && !options_.EffectiveFixedDt()) {
            const uint64_t budget = 1000 / static_cast<uint64_t>(Screen::TargetFrameRate());
            const uint64_t spent = SDL_GetTicks64() - frameStart;
            if (spent < budget) SDL_Delay(static_cast<uint32_t>(budget - spent));
        } else if (window) {
            SDL_Delay(1);
        }
    }
    if (closed) PauseBeforeClose();
    // A backup the pause notice started is on disk before the process ends, unless the worker is
    // held up in a call that does not return.
    if (!cloudHeld_ && !CloudService::Get().WaitIdleFor(CLOUD_WAIT_LIMIT))
        Log::Error("Cloud : no answer at the end of the run; quitting without it");
    TakeScreenshots(true);
    scene.Broadcast(Scene::Notice::QUIT);
    PreferenceStore::Instance().Save();
    return 0;
}

void App::WaitForCloud() {
    CloudService& cloud = CloudService::Get();
    if (cloudHeld_) {
        if (!cloud.WaitIdleFor(std::chrono::milliseconds(0))) return;
        cloudHeld_ = false;
        Log::Info("Cloud : answering again");
        return;
    }
    if (cloud.WaitIdleFor(CLOUD_WAIT_LIMIT)) return;
    cloudHeld_ = true;
    Log::Error("Cloud : no answer in " + std::to_string(CLOUD_WAIT_LIMIT.count() / 1000) +
               " s; the frames go on without waiting for it");
}

}  // namespace engine
