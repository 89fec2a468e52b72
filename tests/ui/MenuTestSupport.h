#pragma once

// A small world for the menu kit's tests: a game manager that is not started (it gives the scale,
// the flags and the managers the kit asks for), the sprite cache, the event bus and the input
// router on the engine's scene, fed by an input of the test's own. Frames run in the engine's order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "core/GameManager.h"
#include "core/InputControlElement.h"
#include "core/InputControlManager.h"
#include "core/SpriteResourceManager.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLibrary.h"
#include "ui/BaseComponent.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/ScrollableMenu.h"
#include "ui/StaticOverlayMenu.h"

namespace menutest {

using EventType = GameEventManager::EventType;

// Collects every delivered event.
class EventRecorder : public GameEventReceiver {
public:
    std::vector<GameEventManager::GameEvent> events;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override { events.push_back(ge); }
    int Count(EventType et) const {
        int n = 0;
        for (const auto& e : events) n += e.eventType == et ? 1 : 0;
        return n;
    }
    // Payloads (as floats) of the events of one type, in order.
    std::vector<float> Depths(EventType et) const {
        std::vector<float> out;
        for (const auto& e : events)
            if (e.eventType == et) out.push_back(e.eventObject.AsFloat());
        return out;
    }
};

// An element that consumes and counts everything: what lies behind a screen (the world map).
class Behind : public engine::Behaviour, public InputControlElement {
public:
    int calls = 0, pinches = 0;
    bool OnClick(float, float, int) override { return Note(); }
    bool OnMoveStop(float, float, int) override { return Note(); }
    bool OnPress(float, float, int) override { return Note(); }
    bool OnPressCanceled(float, float, int) override { return Note(); }
    bool OnMove(float, float, float, int) override { return Note(); }
    bool OnPinchZoom(float, float, float) override {
        ++pinches;
        return Note();
    }
    bool OnHold(float, float, int) override { return Note(); }

private:
    bool Note() {
        ++calls;
        return true;
    }
};

// A widget of a given height that counts the fan-out calls.
class BlockWidget : public BaseComponent {
public:
    float h = 60;
    int disposed = 0, shown = 0, hidden = 0;
    float GetHeight() override { return h; }
    void Dispose() override { ++disposed; }
    void Show() override { ++shown; }
    void Hide() override { ++hidden; }
};

// A panel with one block widget per height given before creation, and optionally a button.
class TestPanel : public MenuBaseComponent {
public:
    std::vector<float> heights;
    std::vector<BlockWidget*> widgets;
    int disposed = 0, shown = 0, hidden = 0;

    void AddComponents() override {
        for (float h : heights) {
            BlockWidget* w = engine::Scene::Get().CreateObject("widget")->AddComponent<BlockWidget>();
            w->h = h;
            w->menuComponentParent = engine::Ref<MenuBaseComponent>(this);
            AppendComponent(w);
            widgets.push_back(w);
        }
    }
    void Dispose() override {
        ++disposed;
        MenuBaseComponent::Dispose();
    }
    void Show() override {
        ++shown;
        MenuBaseComponent::Show();
    }
    void Hide() override {
        ++hidden;
        MenuBaseComponent::Hide();
    }
};

// Screens whose panels the test builds in InitComponents.
class TestScrollMenu : public ScrollableMenu {
public:
    std::function<void(TestScrollMenu&)> build;
    void InitComponents() override {
        if (build) build(*this);
    }
};
class TestOverlay : public StaticOverlayMenu {
public:
    std::function<void(TestOverlay&)> build;
    // Counts the disposals where the test can read it after the overlay is gone.
    int* disposed = nullptr;
    void InitComponents() override {
        if (build) build(*this);
    }
    void Dispose() override {
        if (disposed) ++*disposed;
        StaticOverlayMenu::Dispose();
    }
};

class MenuTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        engine::Scene::Get().Clear();
        engine::Assets::SetRoot(QUORBEL_ASSET_DIR);
        engine::TemplateLibrary::Get().ClearCache();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::Screen::SetSize(1920, 1080);
        GameManager::instance = &gm;
        engine::Scene& scene = engine::Scene::Get();
        srm = scene.CreateObject("srm")->AddComponent<SpriteResourceManager>();
        srm->Init();
        gm.srm = engine::Ref<SpriteResourceManager>(srm);
        bus = scene.CreateObject("bus")->AddComponent<GameEventManager>();
        router = scene.CreateObject("router")->AddComponent<InputControlManager>();
        router->InitControls();
        router->SetInput(&input);
        bus->Register(&recorder);
    }
    void TearDown() override {
        engine::Scene::Get().Clear();
        GameManager::instance = nullptr;
        DefaultButton::globalLongPressClickBlock = false;
        InputControlManager::invertYAxis = false;
        InputControlManager::releaseLongPressClickBlock = nullptr;
        engine::Screen::SetSize(1920, 1080);
    }

    // One frame; feed puts this frame's input in.
    void Step(const std::function<void(engine::Input&)>& feed = {}, float dt = kDt) {
        input.BeginFrame();
        if (feed) feed(input);
        engine::Scene::Get().Update(dt);
        engine::Scene::Get().EndFrame();
    }
    void Steps(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Step({}, dt);
    }
    // A finger down at (x, y) and up in the next frame, then a frame for the bus to deliver.
    void Tap(float x, float y, int64_t finger = 1) {
        Step([&](engine::Input& in) { in.FingerDown(finger, {x, y}); });
        Step([&](engine::Input& in) { in.FingerUp(finger, {x, y}); });
        Step();
    }
    // A finger held still at (x, y) for `frames` frames after the one it went down in, not lifted.
    void HoldDown(float x, float y, int frames, int64_t finger = 1) {
        Step([&](engine::Input& in) { in.FingerDown(finger, {x, y}); });
        Steps(frames);
    }
    void Lift(float x, float y, int64_t finger = 1) {
        Step([&](engine::Input& in) { in.FingerUp(finger, {x, y}); });
        Step();
    }

    // A panel object of the given widget heights, built for column mc of screen s.
    TestPanel* MakePanel(BaseMenu& s, int mc, const std::string& box, std::vector<float> heights,
                         float startHeight = 100) {
        TestPanel* p = engine::Scene::Get().CreateObject("panel")->AddComponent<TestPanel>();
        p->heights = std::move(heights);
        p->CreateWithBox(&s, mc, box, startHeight);
        return p;
    }
    // Whole-screen element at the world map's depth.
    Behind* MakeBehind() {
        Behind* b = engine::Scene::Get().CreateObject("behind")->AddComponent<Behind>();
        router->Register(b, 0, 0, 1920, 1080, InputControlManager::WORLD_MAP_Z);
        return b;
    }

    GameManager gm;
    SpriteResourceManager* srm = nullptr;
    GameEventManager* bus = nullptr;
    InputControlManager* router = nullptr;
    engine::Input input;
    EventRecorder recorder;
};

}  // namespace menutest
