// The HUD's frame: building and tearing down a mode, the options button, the per-frame order of
// the modes' steps, the game events the HUD handles and the counter tooltips.

#include "hud/HUDManager.h"

#include <algorithm>

#include "combat/playfield/PlayfieldManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDRules.h"
#include "hud/InfoTouchText.h"
#include "state/PlayerData.h"
#include "ui/BlockingLayer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapManager.h"

namespace {

constexpr const char* kMenuButtonIcon = "GFX/HUD/UI_button_menu_01";
// Size of the options button and its distance from the right edge: in a mission, and otherwise.
constexpr float kMenuButtonSizePlayfield = 104;
constexpr float kMenuButtonSize = 148;
constexpr float kMenuButtonRightPlayfield = 172;
constexpr float kMenuButtonRight = 196;
// Its centre lies this far below the bar's top edge.
constexpr float kMenuButtonDrop = 56;
// Growth and shrink of the options and drone buttons, per second.
constexpr float kButtonScaleSpeed = 6;

// Disposes only the button component. The object itself goes later, when Clean destroys hudHolder,
// so this has to run while the handle still resolves. A missing object, or one without a
// DefaultButton, is skipped.
void DisposeButton(engine::ObjectHandle h) {
    if (engine::SceneObject* object = h.Get())
        if (auto* button = object->GetComponent<DefaultButton>()) button->Dispose();
}

// Plays nothing when the game manager or its sound manager does not exist, so the event handlers
// can call it unconditionally.
void PlaySFX(SoundManager::SFX sfx) {
    if (GameManager::instance)
        if (SoundManager* sm = GameManager::instance->soundManager.Get()) sm->PlaySFX(sfx);
}

}  // namespace

// --- life cycle ---

void HUDManager::ApplySettings(const engine::ComponentSettings& settings) {
    // The value is read again only by ComputeHudMetrics in Create, so a change shows at the next
    // Create, not on the bar already built.
    engine::ReadSetting(settings, "hudUpperSpacing", hudUpperSpacing);
}

// The order matters: the metrics come first, then Clean removes the old mode, then the holder is
// made that the new elements hang from, and only then the mode's builder runs. The options button
// follows in every mode, NONE and LOADING included.
void HUDManager::Create(DisplayMode dm) {
    GameManager* gm = GameManager::instance;
    Object().transform.localPosition = {0, 0, WorldMapManager::HUD_Z};
    Object().transform.localScale = {1, 1, 1};
    if (gm) playerData = gm->playerData.get();

    const hudrules::HudMetrics m = hudrules::ComputeHudMetrics(static_cast<float>(engine::Screen::Width()),
                                                               static_cast<float>(engine::Screen::Height()),
                                                               HUD_DEFAULT_HEIGHT, hudUpperSpacing);
    scale = m.scale;
    // Only x and y are scaled. z stays 1, so the small depth offsets of the elements, such as
    // -0.1, keep their size at every screen size.
    hudScale = {scale, scale, 1};
    hudWidth = m.hudWidth;
    hudHeight = m.hudHeight;
    hudPosition = m.hudPosition;

    // Must run before displayMode takes the new value: Clean reads the old mode to decide what to
    // dispose and then resets it to NONE.
    Clean();

    if (engine::SceneObject* holder = MenuSprites::MakeEmpty(&Object(), hudPosition)) {
        holder->name = "hudHolder";
        holder->transform.localScale = hudScale;
        hudHolder = holder->Handle();
    }
    // Set before the builders and CreateMenuButton, which picks its size and position by this
    // mode.
    displayMode = dm;
    notchOffsetX = gm && gm->IsIPhoneXGeneration() ? 80.0f : 0.0f;

    switch (dm) {
        case DisplayMode::PLAYFIELD:
            BuildPlayfield();
            break;
        case DisplayMode::WORLD_MAP:
        case DisplayMode::BUILDING:
            BuildWorldMap();
            break;
        case DisplayMode::NONE:
        case DisplayMode::LOADING:
            break;
    }
    CreateMenuButton();
    // Clean has left the bus if there was an earlier build, so the HUD registers anew here, once
    // its elements exist.
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Buttons and the touch blocker are disposed first, while their objects still exist. Then the
// holder is destroyed with its children, and the flags are reset so that they no longer claim
// elements that are gone.
void HUDManager::Clean() {
    // The very first Create has nothing to clean.
    if (!hudHolder.Get()) return;
    DisposeButton(menuButton);
    switch (displayMode) {
        case DisplayMode::WORLD_MAP:
        case DisplayMode::BUILDING:
        case DisplayMode::LOADING:
            // SetDisplayMode can put LOADING over a bar that stays built, so the mode alone does
            // not tell whether the counters exist. The flag does.
            if (hasHUDInfoButtons) {
                for (engine::ObjectHandle b : {cashButton, starsButton, crystalButton, productionBoostButton})
                    DisposeButton(b);
                hasHUDInfoButtons = false;
            }
            hudOverlayBar.clear();
            break;
        case DisplayMode::NONE:
        case DisplayMode::PLAYFIELD:
            break;
    }
    // Tested outside the switch, so the drone button is disposed whatever displayMode says by now.
    if (hasDroneButton) {
        DisposeButton(droneButton);
        hasDroneButton = false;
    }
    // The blocker is a child of the HUD object, not of hudHolder, so destroying the holder would
    // leave it behind.
    Dispose();
    // This also clears the handle. Until the next Create, a further Clean returns at its first
    // line and Update does nothing.
    hudelements::DestroyObject(hudHolder);
    displayMode = DisplayMode::NONE;
    hasQuestBox = false;
    hasSubCommander = false;
    // The combat bar's banners went with the holder.
    alertRunning = false;
    twoHandedRunning = false;
    hasProgressBar = false;
    progressBarStatus = 0;
    progressBarVisualStatus = 0;
    // The loot-consumption box and its items went with the holder.
    hasLootConsumptionBox = false;
    lootConsumptionItems.clear();
    // The frost corners hang from the HUD object itself and would outlive the holder, so they are
    // destroyed one by one.
    if (showTimeFreeze) {
        for (engine::ObjectHandle& corner : timeFreezeCorners) hudelements::DestroyObject(corner);
        showTimeFreeze = false;
    }
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// Called by Clean at each tear-down. The flag makes a repeated call harmless, and the layer
// component is disposed before its object is destroyed.
void HUDManager::Dispose() {
    if (!hasBlockingLayer) return;
    if (engine::SceneObject* object = blockingLayer.Get())
        if (auto* layer = object->GetComponent<BlockingLayer>()) layer->Dispose();
    hudelements::DestroyObject(blockingLayer);
    hasBlockingLayer = false;
}

// --- options button ---

void HUDManager::CreateMenuButton() {
    // Starting active at scale 0 makes the button grow in after each Create. At 6 per second it
    // reaches 1.25 in about 0.21 s.
    menuButtonActive = true;
    menuButtonScale = 0;
    menuButtonMaxScale = 1.25f;
    const bool playfield = displayMode == DisplayMode::PLAYFIELD;
    const float size = playfield ? kMenuButtonSizePlayfield : kMenuButtonSize;
    // With a hudWidth of 1920, x is 1748 in a mission and 1724 otherwise.
    const float x = hudWidth - (playfield ? kMenuButtonRightPlayfield : kMenuButtonRight);
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    if (!object) return;
    object->name = "menuButton";
    object->SetParent(hudHolder.Get());
    // Set after parenting, so the values are HUD units inside the holder. With a hudHeight of 96,
    // y is 96 - 56 = 40.
    object->transform.localPosition = {x, hudHeight - kMenuButtonDrop, -0.1f};
    object->transform.localScale = {0, 0, 1};
    menuButton = object->Handle();
    engine::SceneObject* icon = MenuSprites::MakeSprite(kMenuButtonIcon, object, {0, 0, -0.1f}, {1, 1, 1});
    if (icon) menuButtonIcon = icon->Handle();
    // The size is given in HUD units and the pixel scale separately. A click does not call the HUD
    // directly: it sends the event, which comes back through OnEventReceived and opens the menu.
    if (auto* button = object->GetComponent<DefaultButton>()) {
        button->CreateDynamic(icon, size, size, scale, InputControlManager::HUD_Z, 2.0f, true);
        button->SetClickEvent(GameEventManager::EventType::GAME_EVENT_OPEN_MAIN_MENU);
        button->AddSwitchableComponent(icon);
    }
}

// Acts only on a change, so Show and Hide are not repeated when this is called with the same
// value. The scale is left to UpdateMenuButtonScale; with deactivate, hiding switches the object
// off at once, before it has shrunk.
void HUDManager::SetMenuButtonVisible(bool visible, bool deactivate) {
    if (visible == menuButtonActive) return;
    menuButtonActive = visible;
    engine::SceneObject* object = menuButton.Get();
    if (!object) return;
    if (deactivate) object->SetActive(visible);
    if (auto* button = object->GetComponent<DefaultButton>()) {
        if (visible)
            button->Show();
        else
            button->Hide();
    }
}

void HUDManager::UpdateMenuButtonScale(float dt) {
    if (menuButtonActive)
        menuButtonScale = std::min(menuButtonScale + kButtonScaleSpeed * dt, menuButtonMaxScale);
    else
        menuButtonScale = std::max(menuButtonScale - kButtonScaleSpeed * dt, 0.0f);
    hudelements::SetScale(menuButton, {menuButtonScale, menuButtonScale, 1});
}

// --- per frame ---

void HUDManager::Update(float dt) {
    // Nothing is built before the first Create.
    if (!hudHolder.Get()) return;
    // While a loading state runs, the mode's elements stand still under the loading screen, also
    // once the load has built the next mode: until a mission is prepared, the player record still
    // holds the last one's score and thresholds, and counting them would win its stars again.
    const GameManager* gm = GameManager::instance;
    // isLoading overrides the mode for this frame only; displayMode itself is not changed.
    switch (gm && gm->isLoading ? DisplayMode::LOADING : displayMode) {
        case DisplayMode::PLAYFIELD:
            UpdatePlayfield(dt);
            break;
        case DisplayMode::WORLD_MAP:
        case DisplayMode::BUILDING:
            UpdateWorldMap(dt);
            break;
        case DisplayMode::NONE:
        case DisplayMode::LOADING:
            break;
    }
    UpdateMenuButtonScale(dt);
    if (hasDroneButton) {
        droneButtonScale = std::min(droneButtonScale + kButtonScaleSpeed * dt, droneButtonMaxScale);
        hudelements::SetScale(droneButton, {droneButtonScale, droneButtonScale, 1});
    }
    UpdateQuestBox(dt);
}

// --- events ---

void HUDManager::OnEventReceived(const GameEventManager::GameEvent& ge) {
    using ET = GameEventManager::EventType;
    GameManager* gm = GameManager::instance;
    PlayfieldManager* playfield = gm ? gm->GetPlayfieldManager() : nullptr;
    switch (ge.eventType) {
        case ET::GAME_EVENT_OPEN_MAIN_MENU:
            if (gm) gm->CreateMenuConfig(displayMode == DisplayMode::PLAYFIELD);
            break;
        // Only raises the flag on the playfield and then sends a second event, from within this
        // one, to close the overlay menu.
        case ET::GAME_EVENT_CANCEL_MISSION:
            if (playfield) playfield->cancelMission = true;
            if (GameEventManager::instance)
                GameEventManager::instance->SendEvent(ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                                                      InputControlManager::CONFIG_SELECTION_Z);
            break;
        case ET::GAME_EVENT_FINISH_MISSION:
            // The flag doubles as a guard: a second finish, or one that follows a cancel, neither
            // sets it nor plays the sound again.
            if (playfield && !playfield->cancelMission) {
                playfield->cancelMission = true;
                PlaySFX(SoundManager::SFX::MISSION_CHECK);
            }
            break;
        case ET::GAME_EVENT_OPEN_MENU_NOTIFICATION:
            if (gm) gm->CreateMenuNotifications();
            break;
        case ET::GAME_EVENT_OPEN_MENU_MORE:
            if (gm) gm->CreateMenuMore();
            break;
        // The box remembers a text key, which is the same in every language. Clearing it makes the
        // current key count as new.
        case ET::GAME_EVENT_CHANGE_LANGUAGE_SELECTED:
            // The box fades out and comes back in the new language.
            if (hasQuestBox) visualQuestString.clear();
            break;
        case ET::GAME_EVENT_SHOW_BUTTON_INFO: {
            // The payload is a plain integer, so it is checked against 0 to 4 before the cast; -1
            // or 5 is dropped. NONE passes here, and ShowButtonInfo returns on it.
            const int bi = ge.eventObject.AsInt();
            if (bi >= static_cast<int>(ButtonInfo::NONE) &&
                bi <= static_cast<int>(ButtonInfo::PRODUCTION_BOOST))
                ShowButtonInfo(static_cast<ButtonInfo>(bi));
            break;
        }
        case ET::GAME_EVENT_ACTION_BUTTON_INVERTED:
        case ET::GAME_EVENT_ACTION_BUTTON_NORMAL:
            // The two events share this code, and the one that arrived gives the value. The record
            // is written before RelayAttackButtons, so the new layout can use it.
            if (playerData)
                playerData->actionButtonsInvert = ge.eventType == ET::GAME_EVENT_ACTION_BUTTON_INVERTED;
            if (playfield) RelayAttackButtons();
            PlaySFX(SoundManager::SFX::KLICK);
            break;
        case ET::GAME_EVENT_ACTION_BUTTON_POSITION:
            // The payload is shifted so that 0.5 is stored as 0; 0.75 becomes 0.25.
            if (playerData) playerData->actionButtonsPosition = ge.eventObject.AsFloat() - 0.5f;
            if (playfield) RelayAttackButtons();
            break;
        case ET::GAME_EVENT_SCREEN_SHAKE_POSITION:
            // Shifted by 0.5 like the button position, but no layout depends on it, so nothing is
            // laid out again.
            if (playerData) playerData->screenShake = ge.eventObject.AsFloat() - 0.5f;
            break;
        case ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON:
        case ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF:
            if (playerData)
                playerData->callDroneAfterVictory =
                    ge.eventType == ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON;
            PlaySFX(SoundManager::SFX::KLICK);
            break;
        default:
            // Every other event is for other receivers.
            break;
    }
}

// Chooses the button and its texts first, then checks that the button can be located, and creates
// the tooltip last, so an early return leaves no object behind.
void HUDManager::ShowButtonInfo(ButtonInfo bi) {
    const LocalizationManager* lm = LocalizationManager::instance;
    // Only the world-map bar has counters to explain.
    if (!lm || !playerData || !hasHUDInfoButtons) return;
    engine::ObjectHandle button;
    std::string title, text;
    switch (bi) {
        case ButtonInfo::STARS:
            button = starsButton;
            title = lm->GetText("INFO_STARS");
            text = lm->GetText("INFO_STARS_DESC");
            break;
        case ButtonInfo::CASH:
            button = cashButton;
            title = lm->GetText("INFO_CASH");
            text = lm->GetText("INFO_CASH_DESC");
            break;
        case ButtonInfo::CRYSTALS:
            button = crystalButton;
            title = lm->GetText("INFO_CRYSTALS");
            text = lm->GetText("INFO_CRYSTALS_DESC");
            break;
        case ButtonInfo::PRODUCTION_BOOST: {
            const std::string key = hudrules::BoostInfoTextKey(playerData->productionBoostMultiplier);
            // An empty key means there is no text for this multiplier, so no tooltip appears.
            if (key.empty()) return;
            button = productionBoostButton;
            title = lm->GetText("INFO_PRODUCTION_BOOST");
            text = lm->GetText(key);
            break;
        }
        case ButtonInfo::NONE:
            return;
    }
    const engine::SceneObject* object = button.Get();
    // An object marked for destruction may still be reached through its handle, so it is ruled out
    // separately.
    if (!object || object->IsDestroyPending()) return;
    // The world position is in screen pixels, because the HUD object lies at x 0, y 0 with scale
    // 1. The local position would be in HUD units.
    const engine::Vec3 p = object->WorldPosition();
    // A button at exactly x 0 and y 0 counts as not placed and gets no tooltip; z is not
    // considered.
    if (p.x == 0 && p.y == 0) return;
    engine::SceneObject* tip = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    if (auto* itt = tip->GetComponent<InfoTouchText>())
        itt->Create(title, text, p.x, p.y, TOOLTIP_TOUCH_LAYER);
    // The button's position was already handed to Create, so the tooltip's own transform stays at
    // the origin and adds no second offset.
    tip->transform.localPosition = {0, 0, 0};
    tip->transform.localScale = {1, 1, 1};
}
