// The HUD's frame: its metrics on several screens, the rebuild of a mode, the options button, the
// events it handles and the counter tooltips.

#include <algorithm>

#include "combat/playfield/PlayfieldManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "hud/HUDRules.h"
#include "tests/hud/HudTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "ui/BlockingLayer.h"
#include "ui/DefaultButton.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using hudtest::At;
using DM = HUDManager::DisplayMode;
using ET = GameEventManager::EventType;
using SFX = SoundManager::SFX;

// Adds small helpers to the shared HUD fixture. The tests look at the HUD's own fields and also at
// the input manager and the event bus, since a rebuild has to keep these in step.
class HUDManagerFrameTest : public hudtest::HudTest {
protected:
    // Gives null for an empty handle as well as for an object without a DefaultButton. The handle
    // is tested first because it is dereferenced afterwards.
    DefaultButton* Button(engine::ObjectHandle h) {
        return h.Get() ? h->GetComponent<DefaultButton>() : nullptr;
    }
    // Sends the event and runs one frame, so the checks that follow see its effects. Without a
    // payload an empty one is sent.
    void Send(ET et, GameEventManager::EventObject o = {}) {
        GameEventManager::instance->SendEvent(et, std::move(o));
        Step();
    }
    // The frame after Dispose lets the old tooltips disappear, so the next count starts from none.
    void ClearTooltips() {
        for (InfoTouchText* t : Tooltips()) t->Dispose();
        Step();
    }
};

TEST_F(HUDManagerFrameTest, TheBarsMetricsFollowTheScreenAndItsBlockerCoversOnlyTheBar) {
    // The expected values hang together: hudWidth is the screen width divided by the scale, 1920 /
    // 0.8875 = 2163.38, and the height in pixels is 96 units times the scale, 96 * 0.8875 = 85.2.
    struct Row {
        int w, h;
        float scale, hudWidth, hudHeightPixels;
    };
    const Row rows[] = {
        {1920, 1080, 0.8875f, 2163.38f, 85.2f},
        {1280, 720, 0.554167f, 2309.77f, 53.2f},
        // A tall phone held sideways (20:9).
        {2400, 1080, 0.91f, 2637.36f, 87.36f},
    };
    for (const Row& r : rows) {
        Rebuild(r.w, r.h);
        EXPECT_NEAR(hud->scale, r.scale, 1e-5f) << r.w;
        EXPECT_NEAR(hud->hudWidth, r.hudWidth, 0.01f) << r.w;
        EXPECT_NEAR(hud->GetHudHeight(), r.hudHeightPixels, 1e-3f) << r.w;
        EXPECT_FLOAT_EQ(hud->hudHeight, 96);
        // The holder's lower edge is the bar's, at the top of the screen.
        EXPECT_NEAR(At(hud->hudHolder).y, r.h - r.hudHeightPixels, 1e-3f) << r.w;
        EXPECT_FLOAT_EQ(At(hud->hudHolder).z, 30);
        // The blocker in pixels: the bar less its lowest 8 units, the whole width.
        const auto* layer = hud->blockingLayer->GetComponent<BlockingLayer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_NEAR(layer->height, 88 * r.scale, 1e-3f) << r.w;
        // The blocker ends exactly at the top of the screen. At 1920 x 1080 it is 88 * 0.8875 =
        // 78.1 pixels high and so starts at 1001.9.
        EXPECT_NEAR(layer->yPos + layer->height, static_cast<float>(r.h), 1e-3f) << r.w;
        EXPECT_FLOAT_EQ(layer->xPos, 0);
        EXPECT_FLOAT_EQ(layer->width, static_cast<float>(r.w));
        EXPECT_FLOAT_EQ(layer->zPos, InputControlManager::SCROLLABLE_MENU_Z_BLOCKER);
        // The counters' touch scale is the HUD's.
        EXPECT_FLOAT_EQ(Button(hud->cashButton)->touchScale, hud->scale);
    }
    // The rules without the HUD, with an extra spacing above the bar.
    const hudrules::HudMetrics m = hudrules::ComputeHudMetrics(1920, 1080, 96, 10);
    EXPECT_FLOAT_EQ(m.hudHeight, 106);
    // The spacing counts twice: as units within the height of 106, which are scaled, and once more
    // as 10 plain pixels. That gives 1080 - 94.075 - 10 = 975.925.
    EXPECT_NEAR(m.hudPosition.y, 1080 - 106 * 0.8875f - 10, 1e-3f);
}

TEST_F(HUDManagerFrameTest, ARebuildLeavesOnlyTheNewElementsAndPutsTheHudLastOnTheBus) {
    // These raw pointers serve to ask the input manager about the old buttons before the next
    // frame. After that frame the old elements are gone, so only the handle to the old holder may
    // still be asked.
    DefaultButton* oldCash = Button(hud->cashButton);
    DefaultButton* oldMenu = Button(hud->menuButton);
    const engine::ObjectHandle oldHolder = hud->hudHolder;
    ASSERT_TRUE(oldCash && oldMenu);
    // Two builds without a frame between them leave two discarded sets waiting for removal at the
    // same time.
    hud->Create(DM::WORLD_MAP);
    hud->Create(DM::WORLD_MAP);
    // The first build's buttons stopped taking touches at once; the new ones take them.
    EXPECT_FALSE(InputControlManager::instance->IsRegistered(oldCash));
    EXPECT_FALSE(InputControlManager::instance->IsRegistered(oldMenu));
    EXPECT_TRUE(InputControlManager::instance->IsRegistered(Button(hud->cashButton)));
    EXPECT_EQ(GameEventManager::instance->Receivers().back(), hud);
    Step();
    // The old holder survives Create and goes with the next frame, which is why the children are
    // counted after Step.
    EXPECT_FALSE(oldHolder.IsValid());
    int holders = 0, blockers = 0;
    for (const engine::SceneObject* child : hud->Object().Children()) {
        holders += child->name == "hudHolder" ? 1 : 0;
        blockers += child->GetComponent<BlockingLayer>() ? 1 : 0;
    }
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(blockers, 1);

    // Clean leaves the mode NONE and the bus; the next Create registers again.
    hud->Clean();
    EXPECT_EQ(hud->displayMode, DM::NONE);
    // A reference to the bus's own list, so the second count below sees the new registration; a
    // copy would still show the state after Clean.
    const auto& receivers = GameEventManager::instance->Receivers();
    EXPECT_EQ(std::count(receivers.begin(), receivers.end(), hud), 0);
    hud->Create(DM::PLAYFIELD);
    EXPECT_EQ(std::count(receivers.begin(), receivers.end(), hud), 1);
    // The mission's bar is built without the counters' buttons and without a touch blocker, so
    // code that uses these must allow for their absence.
    EXPECT_FALSE(hud->hasHUDInfoButtons);
    EXPECT_FALSE(hud->hasBlockingLayer);
    EXPECT_FLOAT_EQ(hud->questBackgroundBoxOffsetY, 24);
}

TEST_F(HUDManagerFrameTest, TheOptionsButtonGrowsInAndHidesUnderScreensAndTutorials) {
    struct Row {
        DM mode;
        float x;  // from the right edge, HUD units
        float size;
        // True where the hidden button's object is already switched off after the first frame; on
        // the world map it is still active then while it shrinks.
        bool deactivates;
    };
    const Row rows[] = {{DM::WORLD_MAP, 196, 148, false}, {DM::PLAYFIELD, 172, 104, true}};
    for (const Row& r : rows) {
        // Create starts the button's scale from zero again, so both rows go through the same
        // growth.
        hud->Create(r.mode);
        DefaultButton* button = Button(hud->menuButton);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(hud->menuButton->transform.localPosition.x, hud->hudWidth - r.x);
        EXPECT_FLOAT_EQ(button->width, r.size);
        EXPECT_EQ(button->clickEvent, ET::GAME_EVENT_OPEN_MAIN_MENU);
        // 6 per second up to 1.25: about 0.21 s.
        Steps(6);
        // Six frames of 1/60 s at 6 per second make 0.6.
        EXPECT_NEAR(hud->menuButtonScale, 0.6f, 1e-4f);
        // Thirteen frames would make 1.3; the scale has to stop at 1.25.
        Steps(7);
        EXPECT_FLOAT_EQ(hud->menuButtonScale, 1.25f);

        // A tutorial screen hides it: it stops taking touches and shrinks.
        gm->tutorialManager->tutorialScreen = true;
        Step();
        EXPECT_FALSE(hud->menuButtonActive);
        EXPECT_FALSE(InputControlManager::instance->IsRegistered(button));
        // Touches stop at once in both modes, but the object's active state differs by mode, so
        // the two are checked separately.
        EXPECT_EQ(hud->menuButton->ActiveSelf(), !r.deactivates);
        gm->tutorialManager->tutorialScreen = false;
        Step();
        EXPECT_TRUE(hud->menuButtonActive);
        EXPECT_TRUE(InputControlManager::instance->IsRegistered(button));
        EXPECT_TRUE(hud->menuButton->ActiveSelf());
    }
    // On the world map a full-screen menu hides it too.
    hud->Create(DM::WORLD_MAP);
    gm->showMenuStorage = true;
    // Enough frames for the scale to reach zero whatever it was before, as 1.25 at 6 per second
    // takes about 13.
    Steps(20);
    EXPECT_FALSE(hud->menuButtonActive);
    EXPECT_FLOAT_EQ(hud->menuButtonScale, 0);
    gm->showMenuStorage = false;
    Step();
    EXPECT_TRUE(hud->menuButtonActive);
    // While loading nothing changes.
    hud->SetDisplayMode(DM::LOADING);
    // The same flag hid the button a few frames earlier; in the loading mode it has to leave the
    // last state alone.
    gm->showMenuStorage = true;
    Step();
    EXPECT_TRUE(hud->menuButtonActive);
}

TEST_F(HUDManagerFrameTest, TheSettingsEventsReachThePlayerRecord) {
    SoundManager& sm = *gm->soundManager;
    // A known start value, so the row that switches the call on makes a visible change.
    pd->callDroneAfterVictory = false;
    // Each row holds the complete expected record after its event, not just the changed field. The
    // record is not reset between rows, so their order matters: the position 0.25 set by the
    // second row is still expected in the last.
    struct Row {
        ET event;
        GameEventManager::EventObject payload;
        bool invert, callDrone;
        float position, shake;
        SFX sound;
    };
    // Position and shake arrive from 0 upwards and are stored less 0.5: 0.75 becomes 0.25, and 0.2
    // becomes -0.3.
    const Row rows[] = {
        {ET::GAME_EVENT_ACTION_BUTTON_INVERTED, {}, true, false, 0, 0, SFX::KLICK},
        {ET::GAME_EVENT_ACTION_BUTTON_POSITION, 0.75f, true, false, 0.25f, 0, SFX::LOW_PRIO},
        {ET::GAME_EVENT_ACTION_BUTTON_NORMAL, {}, false, false, 0.25f, 0, SFX::KLICK},
        {ET::GAME_EVENT_SCREEN_SHAKE_POSITION, 0.2f, false, false, 0.25f, -0.3f, SFX::LOW_PRIO},
        {ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON, {}, false, true, 0.25f, -0.3f, SFX::KLICK},
        {ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF, {}, false, false, 0.25f, -0.3f, SFX::KLICK},
    };
    for (const Row& r : rows) {
        Steps(5);
        // LOW_PRIO is put in as a marker, so a row that expects it says the event left the last
        // sound as it was.
        sm.lastSFX = SFX::LOW_PRIO;
        Send(r.event, r.payload);
        EXPECT_EQ(pd->actionButtonsInvert, r.invert) << static_cast<int>(r.event);
        EXPECT_EQ(pd->callDroneAfterVictory, r.callDrone) << static_cast<int>(r.event);
        EXPECT_FLOAT_EQ(pd->actionButtonsPosition, r.position) << static_cast<int>(r.event);
        EXPECT_FLOAT_EQ(pd->screenShake, r.shake) << static_cast<int>(r.event);
        EXPECT_EQ(sm.lastSFX, r.sound) << static_cast<int>(r.event);
    }
}

TEST_F(HUDManagerFrameTest, InAMissionTheButtonSettingsMoveTheActionButtons) {
    EnterMission();
    PlayfieldManager* playfield = gm->GetPlayfieldManager();
    ASSERT_NE(playfield, nullptr);
    // The scale and width are read from the running mission, so the expected positions hold for
    // whatever screen the fixture uses.
    const float s = playfield->scale, w = static_cast<float>(engine::Screen::Width());
    // The payload 1.0 is stored as 0.5, the far end of the range.
    Send(ET::GAME_EVENT_ACTION_BUTTON_POSITION, 1.0f);
    // Position 0.5: the anchor W - (130 + 520) s; the attack button right of the special one.
    EXPECT_FLOAT_EQ(playfield->vPowerSelectX[0], w - 650 * s + 250 * s);
    EXPECT_FLOAT_EQ(playfield->vPowerSelectX[1], w - 650 * s);
    // Inverting swaps the two offsets and keeps the anchor, so the 250 s move from index 0 to
    // index 1.
    Send(ET::GAME_EVENT_ACTION_BUTTON_INVERTED);
    EXPECT_FLOAT_EQ(playfield->vPowerSelectX[0], w - 650 * s);
    EXPECT_FLOAT_EQ(playfield->vPowerSelectX[1], w - 650 * s + 250 * s);
    // The button's object has to follow as well, not just the stored coordinate.
    EXPECT_FLOAT_EQ(playfield->vPowers[1]->Object().transform.localPosition.x, w - 650 * s + 250 * s);
}

TEST_F(HUDManagerFrameTest, TheMissionEventsCallTheDroneOnce) {
    EnterMission();
    PlayfieldManager* playfield = gm->GetPlayfieldManager();
    ASSERT_NE(playfield, nullptr);
    EXPECT_EQ(hud->displayMode, DM::PLAYFIELD);
    SoundManager& sm = *gm->soundManager;
    gametest::EventRecorder events;
    // The recorder is a local object, so it must leave the bus before the test ends. The fatal
    // checks come before this line, so none of them can return early and leave a dangling
    // receiver.
    GameEventManager::instance->Register(&events);

    sm.lastSFX = SFX::LOW_PRIO;
    Send(ET::GAME_EVENT_FINISH_MISSION);
    EXPECT_TRUE(playfield->cancelMission);
    EXPECT_EQ(sm.lastSFX, SFX::MISSION_CHECK);
    // Finished already: no sound, nothing changes.
    Steps(5);
    // The marker is set again, so a repeated finish that played its sound would show.
    sm.lastSFX = SFX::LOW_PRIO;
    Send(ET::GAME_EVENT_FINISH_MISSION);
    EXPECT_EQ(sm.lastSFX, SFX::LOW_PRIO);

    // Cancelling closes the settings screen.
    playfield->cancelMission = false;
    Send(ET::GAME_EVENT_CANCEL_MISSION, 0);
    EXPECT_TRUE(playfield->cancelMission);
    // A further frame gives the close event, raised while the cancel is handled, time to reach the
    // recorder.
    Step();
    bool closed = false;
    // The payload is compared too, since closing some other overlay must not count as closing the
    // settings screen.
    for (const auto& e : events.events)
        closed |= e.eventType == ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START &&
                  e.eventObject.AsFloat() == InputControlManager::CONFIG_SELECTION_Z;
    EXPECT_TRUE(closed);
    GameEventManager::instance->Unregister(&events);
}

TEST_F(HUDManagerFrameTest, ACounterTapShowsItsTooltipAndTheBoostTextFollowsTheMultiplier) {
    const LocalizationManager& lm = *LocalizationManager::instance;
    // The info number picks the counter, and the multiplier matters for number 4 alone. An empty
    // title means that no tooltip may appear.
    struct Row {
        int info;
        float multiplier;
        const char* title;  // "" for no tooltip
        const char* text;
    };
    // The boost text follows the rounded multiplier, with halves going to the even number: 1.49
    // becomes 1 and shows nothing, 2.5 becomes 2 and 3.5 becomes 4.
    const Row rows[] = {
        {1, 1, "INFO_STARS", "INFO_STARS_DESC"},
        {2, 1, "INFO_CASH", "INFO_CASH_DESC"},
        {3, 1, "INFO_CRYSTALS", "INFO_CRYSTALS_DESC"},
        {4, 1, "", ""},
        {4, 1.49f, "", ""},
        {4, 2.5f, "INFO_PRODUCTION_BOOST", "INFO_PRODUCTION_BOOST_DESC_2X"},
        {4, 3, "INFO_PRODUCTION_BOOST", "INFO_PRODUCTION_BOOST_DESC_3X"},
        {4, 3.5f, "INFO_PRODUCTION_BOOST", "INFO_PRODUCTION_BOOST_DESC_4X"},
        {0, 1, "", ""},
        {99, 1, "", ""},
    };
    // Indexed by the info number, with an empty handle for 0. The row with 99 never gets as far as
    // this array, because its empty title skips the rest of the loop.
    const engine::ObjectHandle buttons[] = {
        {}, hud->starsButton, hud->cashButton, hud->crystalButton, hud->productionBoostButton};
    for (const Row& r : rows) {
        pd->productionBoostMultiplier = r.multiplier;
        Send(ET::GAME_EVENT_SHOW_BUTTON_INFO, r.info);
        const std::vector<InfoTouchText*> tips = Tooltips();
        if (std::string(r.title).empty()) {
            EXPECT_TRUE(tips.empty()) << r.info << " at " << r.multiplier;
            continue;
        }
        ASSERT_EQ(tips.size(), 1u) << r.info << " at " << r.multiplier;
        // The expected texts come from the same localization manager, so the test does not depend
        // on the chosen language.
        EXPECT_EQ(tips[0]->headline, lm.GetText(r.title));
        EXPECT_EQ(tips[0]->description, lm.GetText(r.text));
        EXPECT_FLOAT_EQ(tips[0]->touchLayer, -20);
        // Anchored at the button, but kept inside the screen: its centre is the button's x.
        const float margin = (tips[0]->boxWidth / 2 + 16) * tips[0]->scale;
        // The centre is kept in the tooltip's own units and becomes pixels through its scale. A
        // button closer to the left edge than half the box plus 16 units gets its tooltip pushed
        // right to that margin.
        EXPECT_NEAR(tips[0]->center.x * tips[0]->scale, std::max(At(buttons[r.info]).x, margin), 0.01f);
        ClearTooltips();
    }
    // The mission's bar has no counters to explain.
    hud->Create(DM::PLAYFIELD);
    // The same number brought up the cash tooltip on the world map above.
    Send(ET::GAME_EVENT_SHOW_BUTTON_INFO, 2);
    EXPECT_TRUE(Tooltips().empty());
}

}  // namespace
