#pragma once

#include <string>
#include <vector>

#include "core/GameEventReceiver.h"
#include "core/InputControlElement.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/worldmap/LevelSelectRules.h"
#include "ui/BaseComponent.h"

class PurchaseDefaultButton;

// The level select's one widget: the area's name and stars at the top, a scrolling list of its
// missions (each with its stars, the commander reward or special style it still offers and a
// START button), a row that tells the stars of the next block of missions, the arena row once
// the arena reaches the area, and the boost and dog switches for the next mission at the bottom.
// START sends GAME_EVENT_START_LEVEL with the area and the stage; the game manager starts the
// mission. The switches change the player record's choices for the next mission; with no boost
// left, or the dog resting and not bought, they open the offer of 20 boosts or of the dog instead.
//
// Lengths are reference pixels in the widget (origin its lower-left corner); the panel scales
// them. The panel makes it from PrefabFactory::COMPONENT_LEVEL_SELECT and calls Create once.
class ComponentLevelSelect : public BaseComponent, public InputControlElement, public GameEventReceiver {
public:
    using Rules = LevelSelectRules;

    // Tooltips of a tap on a row: reward and special style, seconds; their touch depth.
    static constexpr float REWARD_TIP_SECONDS = 3.5f;
    static constexpr float STYLE_TIP_SECONDS = 4;
    static constexpr float TIP_Z = -20;

    // --- life cycle ---
    // Builds the screen for area lz (0..9) at widget width w, panel spacer s and panel scale sc;
    // sets the boost and dog defaults of the record; registers on the bus and as the list's input
    // element (in front of the world map, behind the START buttons).
    void Create(int lz, float w, float s, float sc);
    // Off input and the bus; disposes the START buttons, the bar blockers and the switches.
    void Dispose() override;
    float GetHeight() override { return height; }

    // --- per frame ---
    // Scrolling with inertia, the rows shown, the status texts and the dog's animation.
    void Update(float dt) override;

    // --- input (every operation consumes) ---
    // A tap on a row outside its START button shows what the row offers.
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return true; }
    bool OnPress(float x, float y, int touchID) override { return true; }
    bool OnPressCanceled(float x, float y, int touchID) override { return true; }
    // The list follows the finger: dy becomes the scroll speed.
    bool OnMove(float dx, float dy, float dt, int touchID) override;
    bool OnPinchZoom(float d, float dt, float sc) override { return true; }
    bool OnHold(float x, float y, int touchID) override { return true; }

    // The switches and their offers.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // The status texts under the boost and dog icons from the visual values.
    void UpdateTexts();
    // Flip the boost or the dog choice for the next mission.
    void ToggleBoost();
    void ToggleDog();

    // --- layout ---
    int levelZone = 0;
    float width = 0;
    float spacer = 0;
    float scale = 1;
    float height = 0;
    float upperHeight = 128;
    float lowerHeight = 128;
    float centerMaxHeight = 0;
    float elementHeight = Rules::ELEMENT_HEIGHT;
    float elementSpacer = Rules::ELEMENT_SPACER;
    float buttonWidth = 220;
    float innerSpacer = 16;
    float localElementSpacer = 16;
    float localElementWidth = 0;
    float statusBarWidth = 0;

    // --- content ---
    int starCount = 0;
    int levelCount = 0;
    int borderUnlockCount = -1;
    bool unlockFinalBattle = false;
    bool showArena = false;
    int selectedArena = 0;
    int focusPosition = -1;
    float focusPositionY = 0;
    // The rows as built, lowest first, with their objects.
    std::vector<Rules::Row> rows;
    std::vector<engine::ObjectHandle> elementList;
    std::vector<engine::Ref<PurchaseDefaultButton>> buttonList;

    // --- scrolling ---
    engine::ObjectHandle scrollArea;
    engine::ObjectHandle scrollAnker;
    engine::Vec3 scrollPosition;
    // How far the list is scrolled, 0 = its top; reference pixels.
    float scrollOffsetY = 0;
    float centerUsedHeight = 0;
    float centerOffsetY = 0;
    // The last finger movement, decaying every frame.
    float scrollSpeed = 0;

    // --- bottom bar ---
    bool hasLowerButtons = false;
    bool hasBoostButton = false;
    bool hasDogButton = false;
    float lowerSpacer = 16;
    float lowerButtonHeight = 0;
    float boostIconWidth = 96;
    float dogIconWidth = 96;
    float boostTextWidth = 0;
    float dogTextWidth = 0;
    float lowerButtonWidth = 0;
    std::string boostTextString;
    std::string dogTextString;
    int visualBoosts = 0;
    int visualDogCountdown = 0;
    bool visualDogUnlocked = false;
    // 0 the dog cannot come, 1 it could come, 2 it comes along.
    int dogState = 0;
    float dogAnimationT = 0;
    // The dog's six frames, two per dogState.
    std::vector<engine::SpritePtr> dogIcons;

    // --- parts ---
    // The holder of everything drawn, in front of the panel's frame.
    engine::ObjectHandle frontLayer;
    engine::ObjectHandle headerText, subHeaderText, headerStarsText, headerStarsIcon, topArea, topAreaBlocker,
        lowerArea, lowerAreaBlocker, scrollBG, highlightLevel, boostIcon, boostIconShineFX, boostText,
        boostButton, boostButtonBar, boostButtonText, dogIcon, dogIconShineFX, dogText, dogButton,
        dogButtonBar, dogButtonText;

private:
    void SetDefaults();
    void BuildFrame();
    void BuildRows(const std::vector<Rules::StageState>& stages);
    void BuildRow(const Rules::Row& row, const std::vector<Rules::StageState>& stages,
                  engine::SceneObject& r);
    void BuildBottomBar();
    // A switch of the bottom bar at x: its button object, bar and label.
    void MakeSwitch(float x, const std::string& label, GameEventManager::EventType et,
                    engine::ObjectHandle& button, engine::ObjectHandle& bar, engine::ObjectHandle& text);
    engine::ObjectHandle MakeBarBlocker(float y, float h);
    void SetSwitchLabel(const engine::ObjectHandle& text, const std::string& value) const;
    void ApplyScroll(float dt);
    void AnimateDog(float dt);
    void ShowRowInfo(const Rules::Row& row, float x, float y);
    void ShowTip(const std::string& text, float x, float y, float seconds);
};
