// The input router's registration order, hit test and click routing.

#include "core/InputControlElement.h"
#include "core/InputControlManager.h"
#include "engine/platform/DataFolder.h"
#include "tests/core/GameTestSupport.h"

using engine::Input;
using engine::Scene;
using gametest::GameTest;

namespace {

// Records its clicks; consumes them when told to, and may leave the router from its own click.
class Clickable : public InputControlElement {
public:
    Clickable(std::vector<int>& log, int id, bool consume) : log_(log), id_(id), consume_(consume) {}
    bool OnClick(float x, float y, int touchID) override {
        log_.push_back(id_);
        if (leaveOnClick && InputControlManager::instance) InputControlManager::instance->Unregister(this);
        return consume_;
    }
    bool OnMoveStop(float, float, int) override { return false; }
    bool OnPress(float, float, int) override { return false; }
    bool OnPressCanceled(float, float, int) override { return false; }
    bool OnMove(float, float, float, int) override { return false; }
    bool OnPinchZoom(float, float, float) override { return false; }
    bool OnHold(float, float, int) override { return false; }
    bool leaveOnClick = false;

private:
    std::vector<int>& log_;
    int id_;
    bool consume_;
};

class RouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Get().Clear();
        Input::Get().Reset();
        object = Scene::Get().CreateObject("router");
        router = object->AddComponent<InputControlManager>();
        router->Awake();
        router->InitControls();
    }
    void TearDown() override {
        Scene::Get().Clear();
        Input::Get().Reset();
    }
    void Tap(float x, float y, float releaseX, float releaseY) {
        Input::Get().BeginFrame();
        Input::Get().FingerDown(1, {x, y});
        router->Update(1.0f / 60);
        Input::Get().BeginFrame();
        Input::Get().FingerUp(1, {releaseX, releaseY});
        router->Update(1.0f / 60);
    }
    engine::SceneObject* object = nullptr;
    InputControlManager* router = nullptr;
};

}  // namespace

TEST_F(RouterTest, ClicksGoFrontToBackNewestFirstAmongEqualsWithinTheWidenedRectangle) {
    std::vector<int> log;
    Clickable back(log, 1, false), frontOld(log, 2, false), frontNew(log, 3, false), elsewhere(log, 4, true);
    router->Register(&back, 0, 0, 100, 100, 50);
    router->Register(&frontOld, 0, 0, 100, 100, 10);
    router->Register(&frontNew, 0, 0, 100, 100, 10);
    router->Register(&elsewhere, 500, 500, 10, 10, 1);
    router->Register(&back, 500, 500, 10, 10, 0);  // a second registration is ignored

    Tap(111, 50, 111, 50);  // 11 px right of the rectangle: inside the 12 px border
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));

    log.clear();
    Tap(113, 50, 113, 50);     // beyond the border
    Tap(50, 50, 50 + 48, 50);  // released at the touch tolerance: no click
    EXPECT_TRUE(log.empty());

    // The first element that consumes the click ends the offer; one that leaves the router from its
    // own click does not upset the walk.
    Clickable consumer(log, 5, true);
    frontNew.leaveOnClick = true;
    router->Register(&consumer, 0, 0, 100, 100, 20);
    Tap(50, 50, 60, 50);
    EXPECT_EQ(log, (std::vector<int>{3, 2, 5}));
    EXPECT_FALSE(router->IsRegistered(&frontNew));
}

TEST_F(RouterTest, AnElementLeavesTheRouterWhenItIsDestroyed) {
    std::vector<int> log;
    {
        Clickable temporary(log, 1, true);
        router->Register(&temporary, 0, 0, 10, 10, 0);
        EXPECT_TRUE(router->IsRegistered(&temporary));
    }
    EXPECT_TRUE(router->inputListener.empty());
    Tap(5, 5, 5, 5);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameTest, NothingIsRoutedWhileLoadingUnlessTheLegalScreenIsUp) {
    ASSERT_TRUE(engine::DataFolder::WriteText("savedGames0.gd", "x"));  // no intro
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    std::vector<int> log;
    Clickable element(log, 1, true);
    gm->GetInputControlManager()->Register(&element, 0, 0, 1920, 1080, 100);
    Tap(960, 540);
    EXPECT_TRUE(log.empty());
    StepUntil([gm] { return gm->showMenuLegal; });
    gm->GetInputControlManager()->Unregister(&element);
    gm->GetInputControlManager()->Register(&element, 0, 0, 1920, 1080, 100);
    Tap(960, 540);
    EXPECT_TRUE(log.empty()) << "the legal panel in front consumed it";
    EXPECT_FALSE(gm->showMenuLegal);
    StepUntil([gm] { return !gm->isLoading; });
    Tap(960, 540);
    EXPECT_EQ(log, std::vector<int>{1});
}
