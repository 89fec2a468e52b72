#pragma once

#include <vector>

#include "engine/scene/ObjectHandle.h"
#include "ui/BaseMenu.h"

class BlockingLayer;
class DefaultButton;
class MenuColumnHolder;

// The full-screen menu: columns of panels below the HUD bar that the player drags up and down,
// each on its own, with inertia and clamping at both ends. It draws the menu background (per
// column a gradient, a tiled texture and a solid filler, and a divider between the columns) and an
// exit button in the band of the HUD, whose tap sends GAME_EVENT_CLOSE_SCROLLABLE_MENU_START with
// -1: the request to whoever opened the menu (the game manager's menu factory) to Dispose it and
// destroy its object.
//
// Placement: the factory creates it with (InputControlManager::SCROLLABLE_MENU_Z, 1, 0, 2) and
// puts the screen object at (0, screen height - upperHudHeight, 0): local y 0 is the HUD's lower
// edge and the columns extend downwards. A full-screen touch blocker lies behind the columns, so
// that no touch reaches the world map through the gap between them.
//
// A concrete screen derives from it, builds its panels in InitComponents (MenuBaseComponent with
// this screen and a column, then AddComponent), and overrides Update, Dispose, Hide, Show and
// ResetScrollPosition where it needs to, calling these versions.
class ScrollableMenu : public BaseMenu {
public:
    // Input depth of the exit button relative to touchBaseZ.
    static constexpr float EXIT_BUTTON_OFFSET = -2.1f;
    // Input depth of the blocker behind the columns relative to touchBaseZ.
    static constexpr float BLOCKER_OFFSET = 6;
    // Scroll speeds whose magnitude falls below this (pixels per frame) stop.
    static constexpr float MIN_SCROLL_SPEED = 0.25f;

    // --- life cycle ---
    // Builds the screen: columns and their holders, background, divider, exit button (unless
    // dontShowExit), then InitComponents and the background textures sized to the content then.
    void Create(float tz, float s, float o, int mColumn) override;
    // BaseMenu::Update, then the scrolling of every column (frame time limited to MAX_FRAME_TIME).
    void Update(float dt) override;
    // The base fan-out, then the column holders, the exit button and the blocker.
    void Dispose() override;
    void Hide() override;
    void Show() override;
    // Every column back to the top (at the next Update) and its glide stopped.
    virtual void ResetScrollPosition();

    // --- scrolling ---
    // Sets column mc's scroll speed to dy pixels per frame (-dy while InputControlManager::invertYAxis).
    void MoveContentPosition(float dy, int mc);
    // The largest scroll offset of column mc: content height + SPACE_Y x scale - the visible height.
    float MaxContentY(int mc) const;

    // --- state ---
    // The divider between the columns.
    engine::ObjectHandle devider;
    // Per column: pixels added to contentY each frame.
    std::vector<float> scrollSpeed;
    // Per column: finger movement summed since the current drag began.
    std::vector<float> totalMoveX;
    std::vector<float> totalMoveY;
    // The exit button's object (with its DefaultButton) and its sprite.
    engine::ObjectHandle exitButton;
    engine::ObjectHandle exitIcon;
    // Set before Create: no exit button.
    bool dontShowExit = false;
    // The tutorial hand on the exit button, made while the production tutorial quest runs.
    engine::ObjectHandle tutorialPointer;
    // The full-screen blocker behind the columns.
    engine::ObjectHandle backgroundBlockingLayer;

protected:
    DefaultButton* ExitButton() const;
    MenuColumnHolder* ColumnHolder(int mc) const;
    BlockingLayer* BackgroundBlocker() const;

private:
    void MakeExitButton();
    void MakeBackgroundTiles();
};
