#pragma once

#include "core/GameEventReceiver.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseMenu.h"

class BlockingLayer;
class DefaultButton;

// The modal pop-up: one column of panels in the middle of the screen over a dimmed background,
// opened with a zoom-and-fade (0.2 s) and closed the same way backwards. Behind the content lie a
// touch blocker over the content rectangle (touchBaseZ + 5.99) and one over the whole screen
// (touchBaseZ + 6), whose tap may close the pop-up; an exit button sits in the content's top right
// corner (touchBaseZ - 3). Once the close has begun, a third blocker over the whole screen in front
// of all of these (touchBaseZ - 4) takes every tap, so that nothing in a fading pop-up answers.
//
// The close protocol: every request to close an overlay is a game event carrying an input depth
// (a float), and every open overlay decides by it whether it is meant:
//   GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START z: closes when z is this overlay's touchBaseZ or
//     below 0; z = InputControlManager::HERO_SHEET_Z closes every overlay, unless the hero sheet
//     holds unconfirmed points (GameManager::willDiscardFamilyUpgradeOnClosing), which opens the
//     discard confirmation instead.
//   GAME_EVENT_STATIC_OVERLAY_MENU_KILL z: the same depth test; ends at once, without the fade.
//   GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER z: a tap outside; closes when z is this
//     overlay's blocker depth, it has been fully open for a second, and it has an exit button and
//     touch close.
// At the end of a close the overlay disposes itself, sends GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH
// with its touchBaseZ (by which the menu factory learns which screen is gone) and destroys its
// object.
//
// Placement: the factory creates it with one column, a width share, a centring offset and a depth
// from InputControlManager, and puts the screen object at (0, 0, its scene depth): local
// coordinates are screen pixels. A concrete screen derives from it, adds its panels to column 0 in
// InitComponents, and its Update calls StaticOverlayMenu::Update.
class StaticOverlayMenu : public BaseMenu, public GameEventReceiver {
public:
    // Opening and closing speed, state units per second.
    static constexpr float FADE_SPEED = 5;
    // Seconds fully open before a tap outside may close the pop-up.
    static constexpr float MIN_LIFETIME_FOR_TOUCH_CLOSE = 1;
    // Input depths relative to touchBaseZ: the outer blocker, the inner one just in front of it.
    static constexpr float OUTER_BLOCKER_OFFSET = 6;
    static constexpr float INNER_BLOCKER_GAP = 0.01f;
    // The exit button lies this far in front of the outer blocker (at touchBaseZ - 3).
    static constexpr float EXIT_BUTTON_GAP = 9;
    // The blocker of a closing pop-up lies this far in front of the outer blocker (touchBaseZ - 4),
    // before the exit button and every widget of the content.
    static constexpr float CLOSING_BLOCKER_GAP = 10;

    // --- life cycle ---
    // Builds the pop-up with one column (mc is ignored) at input depth tz, s of the screen width
    // wide, o of it from the left; plays KLICK and registers on the bus.
    void Create(float tz, float s, float o, int mc) override;
    // Create without exit button (and so without touch close).
    void CreateWithNoExit(float tz, float s, float o);
    // Create without touch close.
    void CreateWithNoTouchClose(float tz, float s, float o);
    // BaseMenu::Update, then the zoom and fade and the end of a close (frame time limited to
    // MAX_FRAME_TIME).
    void Update(float dt) override;
    // Starts the close animation once: resumes the music during a mission, plays CLOSE; from then on
    // the pop-up takes no tap.
    void StartClose();
    // The close protocol.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    // A kill of this overlay has come (it closes at once); called before its close starts.
    virtual void OnKill() {}
    // The base fan-out, both blockers, the exit button; Show registers on the bus, Hide and Dispose
    // unregister; Dispose also destroys both blocker objects.
    void Dispose() override;
    void Hide() override;
    void Show() override;

    // --- panels: always column 0, whatever column is given ---
    void AddComponent(engine::SceneObject* c, int mc) override { BaseMenu::AddComponent(c, 0); }
    void UpdateHeight(int mc) override { BaseMenu::UpdateHeight(0); }

    // --- state ---
    // The full-screen dimming sprite.
    engine::ObjectHandle visualBlockingLayer;
    // The blockers behind the content: the whole screen (tap: GAME_EVENT_CLICKED_ON_MENU_OUTER_
    // BLOCKING_LAYER with blockingLayer) and the content rectangle (no event).
    engine::ObjectHandle outerBlockingLayer;
    engine::ObjectHandle innerBlockingLayer;
    // The blocker over the whole screen in front of the content while the pop-up closes; empty
    // before.
    engine::ObjectHandle closingBlockingLayer;
    // The exit button's object (with its DefaultButton) and its sprite.
    engine::ObjectHandle exitButton;
    engine::ObjectHandle exitIcon;
    // Black; alpha is half the opening state.
    engine::Color layerColor{0, 0, 0, 0};
    // Local scale of the column holder: (state, state, 0.1).
    engine::Vec3 contentScale{0.1f, 0.1f, 0.1f};
    // Local position of the column holder during the zoom.
    engine::Vec3 contentCurrentPosition;
    // MenuBaseComponent::INNER_SPACER x scale, screen pixels.
    float spacer = 0;
    // State of the fully open content: 1, or less when the content is too tall to fit.
    float maxContentScale = 1;
    // The close animation runs.
    bool closing = false;
    // Opening state, 0 (closed) to maxContentScale (open); also the content's scale.
    float statusValue = 0;
    // Seconds spent fully open.
    float lifeTime = 0;
    // Input depth of the outer blocker: touchBaseZ + 6.
    float blockingLayer = 0;
    // No exit button, and a tap outside does not close. Set before Create.
    bool dontShowExit = false;
    // A tap outside does not close. Set before Create.
    bool dontCloseOnTouch = false;

protected:
    DefaultButton* ExitButton() const;
    BlockingLayer* Blocker(engine::ObjectHandle h) const;

private:
    // Dimming, content scale and position from statusValue.
    void ApplyStatus();
    void MakeExitButton();
};
