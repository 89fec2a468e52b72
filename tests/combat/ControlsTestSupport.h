#pragma once

// The squad's mission fixture with what the controls and panels reach besides: the input router
// (fed by the engine's own input, which scripts play into), the effect and loot managers. The
// playfield is made by the game's Create on a plain 16 x 16 map; Frame runs one frame of input
// routing and the playfield's update, as the main loop does.

#include <string>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LootManager.h"
#include "core/InputControlManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/scene/Scene.h"
#include "tests/combat/MissionTestSupport.h"
#include "tests/combat/SquadTestSupport.h"
#include "ui/ToggleSpritePrefab.h"

namespace combattest {

class ControlsTest : public SquadTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        SquadTest::SetUp();
        engine::Input::Get().Reset();
        gm->mapManager = engine::Ref<MapManager>(maps);
        engine::SceneObject* router = engine::Scene::Get().CreateObject("InputControlManager");
        icm = router->AddComponent<InputControlManager>();
        icm->Awake();
        icm->InitControls();
        // A mission's loading forbids two-finger pinches.
        icm->SetAllowPinchZoom(false);
        gm->inputControlManager = engine::Ref<InputControlManager>(icm);
        gm->fxManager = FromTemplate<FXManager>(PrefabFactory::FX_MANAGER);
        gm->lootManager = FromTemplate<LootManager>(PrefabFactory::LOOT_MANAGER);
        ASSERT_TRUE(gm->fxManager && gm->lootManager);
        gm->fxManager->Init();
        gm->lootManager->Init();
    }
    void TearDown() override {
        engine::Input::Get().Reset();
        SquadTest::TearDown();
    }

    // The mission with the combat tutorial cleared (no guidance), or not, after its first frame,
    // in which the squad is set down and the controls start to fade in.
    Squad& Start(bool tutorialCleared = true) {
        gm->tutorialManager->combatTutorialCleared = tutorialCleared;
        Squad& squad = MakeSquad();
        Frame();
        return squad;
    }

    // One frame: the engine's input (a script's share of it when a player is given, at the player's
    // own frame index), the router, the playfield. With asInTheGame set, the frame runs in the
    // game's order instead: the main loop's playfield and alien manager, then the scene's own
    // behaviours (the router, the tutorial's hands), so that a touch reaches the playfield's
    // control step in the next frame.
    void Frame(engine::InputScriptPlayer* player = nullptr, int64_t index = 0) {
        engine::Input::Get().BeginFrame();
        if (player) player->Update(index, static_cast<double>(index) * kDt);
        if (asInTheGame) {
            pf->Update(kDt);
            gm->alienManager->Update(kDt);
            engine::Scene::Get().Update(kDt);
        } else {
            icm->Update(kDt);
            pf->Update(kDt);
        }
        engine::Scene::Get().EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Plays a script for n frames; its times count from the first of them.
    void Play(const std::string& script, int n) {
        std::optional<engine::InputScript> parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed) << script;
        engine::InputScriptPlayer player(std::move(*parsed));
        for (int i = 0; i < n; ++i) Frame(&player, i);
    }

    // The screen point of a hero's middle, as the view shows it.
    engine::Vec2 OnScreen(const HeroData& hd) const {
        const engine::Vec3 p = pf->mapHolder->transform.localPosition;
        const float s = pf->mapHolder->transform.localScale.x;
        return {p.x + hd.x * s, p.y + (hd.y + Squad::UNIT_HEIGHT / 2) * s};
    }
    static int Variation(const engine::Ref<ToggleSpritePrefab>& t) {
        const ToggleSpritePrefab* p = t.Get();
        if (!p || !p->spriteRenderer) return -1;
        for (size_t i = 0; i < p->sprites.size(); ++i)
            if (p->sprites[i] == p->spriteRenderer->sprite) return static_cast<int>(i);
        return -1;
    }

    InputControlManager* icm = nullptr;
    bool asInTheGame = false;
};

}  // namespace combattest
