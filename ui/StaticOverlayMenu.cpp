/*
 * Runs a one-column pop-up that grows in over a darkening screen and closes on events addressed to
 * it by depth. Create builds the content before it fixes position, largest scale and inner
 * blocker, since these depend on the content's height, and registers for events at the end.
 * statusValue drives the fade: Update raises it to maxContentScale or, once StartClose has set
 * closing, lowers it to 0, and ApplyStatus turns it into dimming, scale and position. At 0 the
 * pop-up disposes itself, announces the finish and destroys its object. Touches are sorted by
 * depth, smaller values lying in front.
 */
#include "ui/StaticOverlayMenu.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "ui/BlockingLayer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"

namespace {

using EventType = GameEventManager::EventType;

const char* const kDimming = "GFX/HUD/white32x32_center";
const char* const kExitIcon = "GFX/HUD/button_x_orange_active_112";
// The exit icon's size and its inset from the content's top-right corner, reference pixels.
constexpr float kExitSize = 112, kExitInset = 90;

void PlaySound(SoundManager::SFX sfx) {
    if (GameManager::instance)
        if (SoundManager* sound = GameManager::instance->GetSoundManager()) sound->PlaySFX(sfx);
}

void SendEvent(EventType et, float z) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, z);
}

}  // namespace

// --- life cycle ---

void StaticOverlayMenu::CreateWithNoExit(float tz, float s, float o) {
    // Must be set before Create, which reads it when it decides on the exit button. It also rules
    // out closing by a tap outside, since OnEventReceived tests it too.
    dontShowExit = true;
    Create(tz, s, o, 1);
}

void StaticOverlayMenu::CreateWithNoTouchClose(float tz, float s, float o) {
    // Keeps the exit button and merely stops a tap outside the content from closing the pop-up.
    dontCloseOnTouch = true;
    Create(tz, s, o, 1);
}

void StaticOverlayMenu::Create(float tz, float s, float o, int mc) {
    // The column count passed in is not used: an overlay has one column, so the code here works
    // with index 0.
    BaseMenu::Create(tz, s, o, 1);
    const int screenW = engine::Screen::Width(), screenH = engine::Screen::Height();
    const float W = static_cast<float>(screenW), H = static_cast<float>(screenH);
    spacer = MenuBaseComponent::INNER_SPACER * scale;
    // The margin is 96 screen pixels whatever the scale.
    width[0] -= 4 * MenuBaseComponent::INNER_SPACER;
    // The depth from which those of the other blockers and the exit button are derived.
    // OnEventReceived accepts an outside tap just when the event carries this value, so it must
    // not change after the outer blocker is made.
    blockingLayer = touchBaseZ + OUTER_BLOCKER_OFFSET;

    // x is final here; y is provisional until InitComponents has given the content its height.
    contentPosition[0] = {offsetX[0] + 2 * spacer, lowerHudHeight + 4 * spacer, 0};
    // A start size for the holder; the first ApplyStatus replaces x and y and leaves z as it is.
    contentScale = {0.1f, 0.1f, 0.1f};
    maxContentScale = 1;
    contentCurrentPosition = {contentPosition[0].x + width[0] * 0.5f, contentPosition[0].y, 0};
    lifeTime = 0;
    statusValue = 0;
    closing = false;

    engine::SceneObject* content = MenuSprites::MakeEmpty(&Object(), {0, 0, 0});
    contentHolder = content ? content->Handle() : engine::ObjectHandle();
    if (engine::SceneObject* holder = MenuSprites::MakeEmpty(content, contentPosition[0])) {
        holder->transform.localScale = contentScale;
        menuHolder[0] = holder->Handle();
    }

    const GameManager* gm = GameManager::instance;
    const HUDManager* hud = gm ? gm->GetHUDManager() : nullptr;
    // Without a HUD the reserved height is 0, and the limits below use the full screen height.
    upperHudHeight = hud ? hud->GetHudHeight() : 0;
    layerColor = {0, 0, 0, 0};
    if (engine::SceneObject* dim = MenuSprites::MakeSprite(
            kDimming, content, {static_cast<float>(screenW / 2), static_cast<float>(screenH / 2), 1},
            {W / 32, H / 32, 5}, layerColor))
        visualBlockingLayer = dim->Handle();

    if (engine::SceneObject* outer = PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)) {
        outer->SetParent(&Object());
        outerBlockingLayer = outer->Handle();
        if (BlockingLayer* layer = outer->GetComponent<BlockingLayer>())
            layer->Create(0, 0, W, H, blockingLayer,
                          EventType::GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER);
    }

    InitComponents();

    // Centred on the screen: the holder's origin is the content's top-left corner.
    contentPosition[0].y = contentHeight[0] * 0.5f + static_cast<float>(screenH / 2);
    const bool hudHidden = !hud || hud->displayMode == HUDManager::DisplayMode::NONE;
    // Example with a screen height of 1080, upperHudHeight 100 and content 1200 high: centring
    // gives 600 + 540 = 1140, which is cut to 1080 - 75 = 1005, and maxContentScale becomes (1080
    // - 90) / 1200 = 0.825.
    if (hudHidden) {
        // Kept below the top edge, and scaled down when too tall for the screen.
        contentPosition[0].y = std::min(contentPosition[0].y, H - 0.75f * upperHudHeight);
        if (contentHeight[0] > H - 0.9f * upperHudHeight)
            maxContentScale = (H - 0.9f * upperHudHeight) / contentHeight[0];
    }
    // Just y is taken over. x stays at the content's middle, where ApplyStatus also puts it for a
    // status of 0.
    contentCurrentPosition.y = contentPosition[0].y;
    if (engine::SceneObject* holder = menuHolder[0].Get())
        holder->transform.localPosition = contentCurrentPosition;

    // Lies in front of the outer blocker over the content's rectangle and is given no event, so a
    // tap between the panels does not count as a tap outside. The rectangle starts at the bottom
    // edge, hence the top minus the height.
    if (engine::SceneObject* inner = PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)) {
        inner->SetParent(&Object());
        innerBlockingLayer = inner->Handle();
        if (BlockingLayer* layer = inner->GetComponent<BlockingLayer>())
            layer->Create(contentPosition[0].x, contentPosition[0].y - contentHeight[0], width[0],
                          contentHeight[0], blockingLayer - INNER_BLOCKER_GAP);
    }

    if (!dontShowExit) MakeExitButton();
    PlaySound(SoundManager::SFX::KLICK);
    // Registered last, when the parts that the event handling works on have been made.
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void StaticOverlayMenu::MakeExitButton() {
    engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    if (!button) return;
    // A child of the content holder, so the button grows, shrinks and moves with the content.
    button->SetParent(menuHolder[0].Get());
    button->transform.localPosition = {width[0] - kExitInset * scale - spacer, -kExitInset * scale - spacer,
                                       -0.1f};
    button->transform.localScale = {scale, scale, 1};
    exitButton = button->Handle();
    engine::SceneObject* icon = MenuSprites::MakeSprite(kExitIcon, button, {0, 0, -0.1f}, {1, 1, 1});
    exitIcon = icon ? icon->Handle() : engine::ObjectHandle();
    if (DefaultButton* exit = button->GetComponent<DefaultButton>()) {
        exit->CreateDynamic(icon, kExitSize, kExitSize, scale, blockingLayer - EXIT_BUTTON_GAP, 2.0f);
        // The payload addresses this pop-up: OnEventReceived compares it with its own touchBaseZ,
        // so an overlay at another positive depth ignores it, the hero sheet's depth excepted.
        exit->SetClickEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, touchBaseZ);
        exit->SetContentHolderExtraSizeMultiplier(0.2f);
        exit->AddSwitchableComponent(icon);
    }
}

void StaticOverlayMenu::Dispose() {
    BaseMenu::Dispose();
    // The closing blocker exists just after StartClose; before that its handle yields null and
    // both steps skip it.
    for (engine::ObjectHandle h : {outerBlockingLayer, innerBlockingLayer, closingBlockingLayer}) {
        if (BlockingLayer* layer = Blocker(h)) layer->Dispose();
        if (engine::SceneObject* object = h.Get()) object->Destroy();
    }
    if (!dontShowExit)
        if (DefaultButton* exit = ExitButton()) exit->Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void StaticOverlayMenu::Hide() {
    BaseMenu::Hide();
    for (engine::ObjectHandle h : {outerBlockingLayer, innerBlockingLayer, closingBlockingLayer})
        if (BlockingLayer* layer = Blocker(h)) layer->Hide();
    if (!dontShowExit)
        if (DefaultButton* exit = ExitButton()) exit->Hide();
    // While hidden, the pop-up receives no close or kill event; Show registers it again.
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void StaticOverlayMenu::Show() {
    BaseMenu::Show();
    for (engine::ObjectHandle h : {outerBlockingLayer, innerBlockingLayer, closingBlockingLayer})
        if (BlockingLayer* layer = Blocker(h)) layer->Show();
    if (!dontShowExit)
        if (DefaultButton* exit = ExitButton()) exit->Show();
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// --- per frame ---

void StaticOverlayMenu::Update(float dt) {
    // A finished pop-up waits for its destruction at the end of the frame.
    if (Object().IsDestroyPending()) return;
    dt = MenuFrameTime(dt);
    BaseMenu::Update(dt);
    if (!closing && statusValue < maxContentScale) {
        // min here and max in the closing branch land exactly on the limit, so the comparisons
        // with maxContentScale and 0 below may be exact.
        statusValue = std::min(statusValue + FADE_SPEED * dt, maxContentScale);
        ApplyStatus();
    }
    if (closing && statusValue > 0) {
        statusValue = std::max(statusValue - FADE_SPEED * dt, 0.0f);
        ApplyStatus();
    }
    // Counts from the moment the pop-up has reached full size, not from its creation, so the
    // fade-in does not use up the waiting time for a tap outside.
    if (statusValue >= maxContentScale) lifeTime += dt;
    // A new pop-up also starts at status 0, so the status alone would not prove that a close has
    // ended.
    if (closing && statusValue == 0) {
        // Disposed first, so the pop-up never receives its own finish event.
        Dispose();
        SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH, touchBaseZ);
        Object().Destroy();
    }
}

void StaticOverlayMenu::ApplyStatus() {
    // Half the status: an opacity of 0.5 at status 1, and 0.4 when maxContentScale stops the
    // growth at 0.8.
    layerColor.a = statusValue * 0.5f;
    if (engine::SceneObject* dim = visualBlockingLayer.Get())
        if (auto* renderer = dim->GetComponent<engine::SpriteRenderer>()) renderer->color = layerColor;
    // With a width of 800 and status 0.5 the content is 400 wide and moves right by 0.5 * 800 *
    // 0.5 = 200, so its middle stays where it was.
    contentScale.x = contentScale.y = statusValue;
    // The content grows and shrinks about the middle of its top edge.
    contentCurrentPosition.x = contentPosition[0].x + (1 - statusValue) * width[0] * 0.5f;
    if (engine::SceneObject* holder = menuHolder[0].Get()) {
        holder->transform.localScale = contentScale;
        holder->transform.localPosition = contentCurrentPosition;
    }
}

// --- closing ---

void StaticOverlayMenu::StartClose() {
    // Repeated requests end here, so one close plays one sound, makes one shield and resumes the
    // music at most once.
    if (closing) return;
    GameManager* gm = GameManager::instance;
    if (gm && gm->showPlayfield)
        if (SoundManager* sound = gm->GetSoundManager()) sound->ResumeMusic();
    closing = true;
    PlaySound(SoundManager::SFX::CLOSE);
    // A fading pop-up has given its answer: a second tap on its accept, or on a button the fade
    // has not yet taken away, must not answer again.
    if (engine::SceneObject* shield = PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)) {
        shield->SetParent(&Object());
        closingBlockingLayer = shield->Handle();
        if (BlockingLayer* layer = shield->GetComponent<BlockingLayer>())
            layer->Create(0, 0, static_cast<float>(engine::Screen::Width()),
                          static_cast<float>(engine::Screen::Height()), blockingLayer - CLOSING_BLOCKER_GAP);
    }
}

void StaticOverlayMenu::OnEventReceived(const GameEventManager::GameEvent& ge) {
    // Every payload of these events is a depth as a float, compared exactly with the depth sent.
    const float z = ge.eventObject.AsFloat();
    if (ge.eventType == EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START) {
        // The hero sheet's depth closes every overlay, unless its points wait for a decision.
        if (z == InputControlManager::HERO_SHEET_Z) {
            GameManager* gm = GameManager::instance;
            if (gm && gm->willDiscardFamilyUpgradeOnClosing)
                gm->CreateMenuConfirmDiscardImprovements();
            else
                StartClose();
        } else if (z == touchBaseZ || z < 0) {
            // Reached by this pop-up's own depth or by a negative one, which addresses every
            // registered overlay.
            StartClose();
        }
    } else if (ge.eventType == EventType::GAME_EVENT_STATIC_OVERLAY_MENU_KILL) {
        if (z == touchBaseZ || z < 0) {
            // Runs even when a close is already under way. StartClose then returns at once, and
            // setting the status to 0 cuts the rest of the fade short.
            OnKill();
            StartClose();
            // The next Update ends the close at once.
            statusValue = 0;
        }
    } else if (ge.eventType == EventType::GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER) {
        // lifeTime is still 0 while the pop-up grows, so an early tap outside is swallowed by the
        // blocker without closing anything.
        if (z == blockingLayer && lifeTime >= MIN_LIFETIME_FOR_TOUCH_CLOSE && !dontShowExit &&
            !dontCloseOnTouch)
            StartClose();
    }
}

// --- parts ---

DefaultButton* StaticOverlayMenu::ExitButton() const {
    engine::SceneObject* button = exitButton.Get();
    return button ? button->GetComponent<DefaultButton>() : nullptr;
}

// Null for a handle that was never set, for an object that is gone and for one without a
// BlockingLayer, so callers can loop over the blockers whatever stage the pop-up is in.
BlockingLayer* StaticOverlayMenu::Blocker(engine::ObjectHandle h) const {
    engine::SceneObject* object = h.Get();
    return object ? object->GetComponent<BlockingLayer>() : nullptr;
}
