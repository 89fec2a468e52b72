#pragma once

// The HUD's tests run in the game as it starts (the loader's template, the first load, the legal
// stand-in tapped): the HUD, its tooltips and fly-ins are the game's own objects. Helpers reach
// them, rebuild the HUD for a screen size and look for tooltips.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/InputControlElement.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "state/PlayerData.h"
#include "tests/core/GameTestSupport.h"

namespace hudtest {

// An element that consumes and counts every click that reaches it: what lies behind the HUD.
class Behind : public engine::Behaviour, public InputControlElement {
public:
    int clicks = 0;
    bool OnClick(float, float, int) override {
        ++clicks;
        return true;
    }
    bool OnMoveStop(float, float, int) override { return true; }
    bool OnPress(float, float, int) override { return true; }
    bool OnPressCanceled(float, float, int) override { return true; }
    bool OnMove(float, float, float, int) override { return true; }
    bool OnPinchZoom(float, float, float) override { return true; }
    bool OnHold(float, float, int) override { return true; }
};

// World (screen) position of an object; the origin when it is gone.
inline engine::Vec3 At(engine::ObjectHandle h) {
    const engine::SceneObject* o = h.Get();
    return o ? o->WorldPosition() : engine::Vec3{};
}

class HudTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gm = StartToWorldMap();
        ASSERT_NE(gm, nullptr);
        hud = gm->GetHUDManager();
        ASSERT_NE(hud, nullptr);
        pd = gm->GetPlayerData();
    }
    void TearDown() override {
        engine::Screen::SetSize(1920, 1080);
        GameTest::TearDown();
    }

    // The HUD built anew for a screen of w x h pixels.
    void Rebuild(int w, int h, HUDManager::DisplayMode dm = HUDManager::DisplayMode::WORLD_MAP) {
        engine::Screen::SetSize(w, h);
        hud->Create(dm);
    }

    // From the world map into stage 3 of area 2.
    void EnterMission() {
        gm->StartLevel(2, 3);
        RunLoading(gm);
        Step();
    }
    // Frames until the drone has set the family down on the field.
    void WaitForLanding() {
        StepUntil([this] {
            const PlayfieldManager* pf = gm->GetPlayfieldManager();
            const Squad* sq = pf ? pf->squad.Get() : nullptr;
            return sq && !sq->droneTransportEnterMode;
        });
    }

    // Frames of dt seconds.
    void Steps(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Step(dt);
    }

    // The tooltips alive now (not disposed).
    static std::vector<InfoTouchText*> Tooltips() {
        std::vector<InfoTouchText*> out;
        for (engine::SceneObject* root : engine::Scene::Get().Roots())
            if (auto* t = root->GetComponent<InfoTouchText>();
                t && !t->IsDisposed() && !root->IsDestroyPending())
                out.push_back(t);
        return out;
    }

    // A tooltip made the way the callers make it; null when its Create refused it.
    static InfoTouchText* OpenTooltip(const std::string& h, const std::string& d, float x, float y) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT);
        auto* tip = object->GetComponent<InfoTouchText>();
        const bool accepted = tip->Create(h, d, x, y, HUDManager::TOOLTIP_TOUCH_LAYER);
        object->transform.localPosition = {0, 0, 0};
        object->transform.localScale = {1, 1, 1};
        return accepted ? tip : nullptr;
    }

    // A whole-screen element behind everything.
    Behind* MakeBehind() {
        Behind* b = engine::Scene::Get().CreateObject("behind")->AddComponent<Behind>();
        InputControlManager::instance->Register(b, 0, 0, static_cast<float>(engine::Screen::Width()),
                                                static_cast<float>(engine::Screen::Height()),
                                                InputControlManager::WORLD_MAP_Z);
        return b;
    }

    GameManager* gm = nullptr;
    HUDManager* hud = nullptr;
    PlayerData* pd = nullptr;
};

}  // namespace hudtest
