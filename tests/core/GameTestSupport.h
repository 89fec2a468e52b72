#pragma once

// A fixture that brings the game up the way the program does (the loader's template, then the
// game manager's own start-up) on the engine's scene, in a temporary data folder, and steps frames
// in the engine's frame order.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/resources/Assets.h"
#include "engine/resources/AsyncLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/services/CloudService.h"
#include "screens/worldmap/MenuComponentLegal.h"
#include "screens/worldmap/MenuLegal.h"
#include "state/PlayerData.h"
#include "ui/ComponentFullButton.h"
#include "ui/DefaultButton.h"
#include "state/SaveGame.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace gametest {

// Collects every delivered event.
class EventRecorder : public GameEventReceiver {
public:
    std::vector<GameEventManager::GameEvent> events;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override { events.push_back(ge); }
    int Count(GameEventManager::EventType et) const {
        int n = 0;
        for (const auto& e : events) n += e.eventType == et ? 1 : 0;
        return n;
    }
};

// The wall clock of every test: a Saturday noon.
inline int64_t StartTicks() { return engine::Clock::TicksOf(2026, 3, 14, 12, 0, 0); }

class GameTest : public engine::test::TempDataFolderTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    // Start() runs the game as --skip-tutorials does, so that no tutorial opens over what a test
    // drives; fixtures about the tutorials turn it off in SetUp before they start the game.
    bool skipTutorials = true;

    void SetUp() override {
        TempDataFolderTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        engine::Scene::Get().Clear();
        engine::Assets::SetRoot(QUORBEL_ASSET_DIR);
        engine::TemplateLibrary::Get().ClearCache();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::Screen::SetSize(1920, 1080);
        engine::Clock::SetFixed(StartTicks());
        engine::PreferenceStore::Instance().DeleteAll();
        engine::Input::Get().Reset();
        engine::SystemInfo::ClearQuitRequest();
        engine::SystemInfo::SetLanguage("en");
        SaveGame::requests.clear();
        // No sign-in of an earlier test carries over; its data went with its data folder.
        engine::CloudService::Get().ResetSession();
        // A first start goes straight to the first load; the intro's tests switch it back on.
        GameManager::introOnFirstStart = false;
    }

    void TearDown() override {
        // The cloud's worker writes into the data folder, which goes next.
        engine::CloudService::Get().ResetSession();
        engine::MainThreadQueue::Instance().RunPending();
        engine::Scene::Get().Clear();
        engine::Input::Get().Reset();
        engine::Clock::Reset();
        engine::SystemInfo::SetLanguage("");
        engine::SystemInfo::ClearQuitRequest();
        engine::PreferenceStore::Instance().DeleteAll();
        engine::Log::SetEchoToStderr(true);
        TempDataFolderTest::TearDown();
    }

    // The start scene: one object from the loader's template.
    GameManager* Start() {
        PrefabFactory::Create("Prefabs/Loader");
        engine::Scene::Get().EndFrame();
        if (GameManager::instance) GameManager::instance->skipTutorials = skipTutorials;
        return GameManager::instance;
    }

    // One frame in the engine's order; feed puts this frame's input in.
    void Step(float dt = kDt, const std::function<void()>& feed = {}) {
        engine::Input::Get().BeginFrame();
        if (feed) feed();
        engine::AsyncLoader::Get().Pump();
        engine::Scene::Get().Update(dt);
        engine::MainThreadQueue::Instance().RunPending();
        engine::Scene::Get().EndFrame();
        engine::Clock::AdvanceFixed(dt);
        time += dt;
        ++frames;
    }

    // Frames until done() holds (checked after each frame); fails the test past `limit`.
    int StepUntil(const std::function<bool()>& done, int limit = 3000, float dt = kDt) {
        for (int n = 1; n <= limit; ++n) {
            Step(dt);
            if (done()) return n;
        }
        ADD_FAILURE() << "condition not reached in " << limit << " frames";
        return -1;
    }

    // A finger down and up at (x, y), one frame each.
    void Tap(float x, float y) {
        Step(kDt, [&] { engine::Input::Get().FingerDown(7, {x, y}); });
        Step(kDt, [&] { engine::Input::Get().FingerUp(7, {x, y}); });
    }

    // Runs the current loading state to its end; the game time at which each step first ran.
    std::map<int, float> RunLoading(GameManager* gm, const std::function<void()>& beforeEachFrame = {}) {
        std::map<int, float> firstSeen;
        for (int n = 0; n < 5000 && gm->isLoading; ++n) {
            if (beforeEachFrame) beforeEachFrame();
            Step();
            if (gm->loadingStep >= 1 && !firstSeen.count(gm->loadingStep)) firstSeen[gm->loadingStep] = time;
        }
        EXPECT_FALSE(gm->isLoading) << "loading did not end";
        return firstSeen;
    }

    // The middle of one of the legal consent's answers on the screen (yes: with personalised ads),
    // once the screen has fully opened; (0, 0) without the screen.
    engine::Vec2 LegalAnswerPoint(GameManager* gm, bool yes) {
        StepUntil([gm] {
            const auto* legal = gm->menuLegal.IsValid() ? gm->menuLegal->GetComponent<MenuLegal>() : nullptr;
            return legal && legal->statusValue >= legal->maxContentScale;
        });
        Step();
        const auto* legal = gm->menuLegal.IsValid() ? gm->menuLegal->GetComponent<MenuLegal>() : nullptr;
        const auto* panel = legal && legal->legalPanel.IsValid()
                                ? legal->legalPanel->GetComponent<MenuComponentLegal>()
                                : nullptr;
        const auto* row = panel && panel->confirmComponent.IsValid()
                              ? panel->confirmComponent->GetComponent<ComponentFullButton>()
                              : nullptr;
        if (!row || row->button.size() < 2) return {0, 0};
        const auto* button = row->button[yes ? 1 : 0]->GetComponent<DefaultButton>();
        for (const auto& il : InputControlManager::instance->inputListener)
            if (il.inputControlElement == button) return {il.x + il.width / 2, il.y + il.height / 2};
        return {0, 0};
    }
    // Answers the legal consent with a tap on its answer; the screen then fades out.
    void AnswerLegal(GameManager* gm, bool yes = true) {
        const engine::Vec2 p = LegalAnswerPoint(gm, yes);
        Tap(p.x, p.y);
    }

    // A first start up to the world map: the intro, the first load, the legal consent answered.
    GameManager* StartToWorldMap() {
        GameManager* gm = Start();
        if (!gm) return nullptr;
        StepUntil([gm] { return gm->showMenuLegal; });
        AnswerLegal(gm);
        StepUntil([gm] { return !gm->isLoading; });
        Step();
        return gm;
    }

    // The world map, then a mission in area 2.
    GameManager* StartToMission() {
        GameManager* gm = StartToWorldMap();
        if (!gm) return nullptr;
        gm->playerData->currentLevelArea = 2;
        gm->SetLoadingState(GameManager::LoadingState::LEVEL);
        RunLoading(gm);
        Step();
        return gm;
    }

    // The step numbers of one state that the log named, in order.
    static std::vector<int> LoggedSteps(const engine::Log::Capture& capture, const std::string& state) {
        const std::string prefix = "Loading " + state + " step ";
        std::vector<int> steps;
        for (const auto& line : capture.Lines())
            if (line.text.rfind(prefix, 0) == 0) steps.push_back(std::stoi(line.text.substr(prefix.size())));
        return steps;
    }

    static std::vector<int> OneTo(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return v;
    }

    float time = 0;
    int frames = 0;
};

}  // namespace gametest
