#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "core/GameEventManager.h"
#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// The button of the menus and the HUD. It changes no game state itself: it animates a content
// object the owner hands it (the bar, icon or text the player sees) while pressed, and sends game
// events: a click event on a tap, optionally a long-press event once a press has been held for the
// long-press time, and a hold event on every frame of a held press.
//
// The owner's order of calls: make the object from PrefabFactory::DEFAULT_BUTTON, parent and place
// it, one CreateDynamic or CreateStatic, SetClickEvent (and where wanted SetLongPressEvent,
// SetLongPressTime, SetHoldEvent), AddSwitchableComponent for the parts a purchase button greys,
// SetContentHolderExtraSizeMultiplier; later Hide and Show with its screen, and Dispose before it
// destroys the object. A button sends at most one click per frame, however many fingers release
// on it in that frame.
//
// Buttons that answer one question (a confirm dialog's row) share an AnswerLatch: the first answer
// one of them sends closes it, and a button that answers once takes no tap after that.
class DefaultButton : public engine::Behaviour, public InputControlElement {
public:
    using EventType = GameEventManager::EventType;
    using EventObject = GameEventManager::EventObject;

    // The state of one question that its buttons share.
    struct AnswerLatch {
        // An answer was sent: a click that answers, or a long press.
        bool answered = false;
    };

    // --- class-wide values ---
    // Set by any button's long press; while set no button sends a click or takes the pressed
    // look. Cleared by any button's OnPressCanceled and by the input router once every finger and
    // the mouse button are up.
    static inline bool globalLongPressClickBlock = false;
    // Press factor of a narrow button.
    static constexpr float MIN_SCALE = 0.9f;
    // The design's upper press factor; no operation of the button reads it.
    static constexpr float MAX_SCALE = 1.1f;
    // Long-press time after Create, seconds.
    static constexpr float REQUIRED_LONG_PRESS_DEFAULT_TIME = 1;
    // Long-press time of every button configured by SetLongPressTime, seconds.
    static constexpr float CONFIGURED_LONG_PRESS_TIME = 3;
    // The press factor falls and recovers by this much per second.
    static constexpr float PRESS_SPEED = 0.75f;
    // The value of lastTriggerFrame before the first click.
    static constexpr uint64_t NO_FRAME = std::numeric_limits<uint64_t>::max();

    // --- input (called by the router) ---
    bool OnMoveStop(float dy, float dt, int touchID) override { return true; }
    // Counts the long press down and sends the long-press and hold events; the pressed look.
    bool OnPress(float x, float y, int touchID) override;
    // Ends the pressed look and clears the global long-press block.
    bool OnPressCanceled(float x, float y, int touchID) override;
    // Consumed while (dx^2 + dy^2) x dt stays within moveTollerancy, so that a fast drag that
    // began on the button reaches the scrolling element behind it.
    bool OnMove(float dx, float dy, float dt, int touchID) override;
    bool OnPinchZoom(float d, float dt, float scale) override { return true; }
    bool OnHold(float x, float y, int touchID) override { return true; }
    // Sends the click event, unless this press sent its long press, the global block is set, or
    // this button already sent a click in this frame.
    bool OnClick(float x, float y, int touchID) override;

    // --- per frame ---
    // The press animation: shrinks the content towards minScale while pressed, pulses it after a
    // second of a long press, grows it back to 1 when released (PRESS_SPEED per second).
    void Update(float dt) override;

    // --- life cycle ---
    // Content holder go of w x h content units; the touch rectangle is ts*w x ts*h screen pixels,
    // registered at input depth z with border factor bs (1 where not given); ic: the button's
    // position is the rectangle's centre (else its lower-left corner). The rectangle follows the
    // button's object.
    virtual void CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z);
    virtual void CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z, bool ic);
    virtual void CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z, float bs);
    virtual void CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z, float bs,
                               bool ic);
    // The same with centre flag c, but the rectangle stays where the button stands now, and the
    // border factor is ts x bs.
    virtual void CreateStatic(engine::SceneObject* go, float w, float h, bool c, float ts, float z);
    virtual void CreateStatic(engine::SceneObject* go, float w, float h, bool c, float ts, float z, float bs);
    // Extra size of the content as a fraction (0.05 = 5 % larger), always applied.
    virtual void SetContentHolderExtraSizeMultiplier(float o) { contentHolderExtraSizeMultiplier = o; }
    // Leave the input router; the object stays (the owner destroys it after Dispose).
    virtual void Dispose();
    virtual void Hide();
    // Registers again at registeredZValue; nothing while still registered.
    virtual void Show();

    // --- configuration ---
    // Click event and its objects; objects not given are empty.
    void SetClickEvent(EventType ge, EventObject o = {}, EventObject o2 = {});
    // Long-press event (NONE: no long press) and its objects.
    void SetLongPressEvent(EventType ge, EventObject o = {}, EventObject o2 = {});
    // Hold event (NONE: none) without objects; spelt so by the design.
    void SeHoldEvent(EventType ge) { SetHoldEvent(ge, {}, {}); }
    // Hold event and its objects.
    void SetHoldEvent(EventType ge, EventObject o, EventObject o2 = {});
    // Makes the long press take CONFIGURED_LONG_PRESS_TIME (3 s); dt is not used.
    void SetLongPressTime(float dt) { longPressTimeBorder = CONFIGURED_LONG_PRESS_TIME; }
    // Appends a part of the look that a purchase button greys out.
    void AddSwitchableComponent(engine::SceneObject* o);
    // Content size w x h; the router's rectangle becomes w x h screen pixels (without the touch
    // scale).
    void SetSize(float w, float h);
    void SetMoveTollerancy(float mt) { moveTollerancy = mt; }
    // Writes scale s to the content at once; the next Update overwrites it.
    void SetScale(float s);
    float GetScale() const { return scale.x; }
    // Remembers z and registers the touch rectangle there.
    void RegisterInputControl(float z);
    // Joins the question of latch l: with answersOnce the button takes no tap or long press once l
    // is answered; clickAnswers: its click is an answer (not for a mere reminder). A long press is
    // always an answer.
    void SetAnswerLatch(std::shared_ptr<AnswerLatch> l, bool answersOnce, bool clickAnswers);

    // Clears globalLongPressClickBlock; the input router calls it when no finger is down.
    static void ReleaseGlobalLongPressClickBlock() { globalLongPressClickBlock = false; }

    // --- state ---
    // Parts of the look that a purchase button switches; emptied by Create.
    std::vector<engine::ObjectHandle> switchableComponents;
    // The content the button scales and shifts.
    engine::ObjectHandle contentHolder;
    // Content size in the content's local units.
    float width = 0;
    float height = 0;
    // A press is in progress and shows the pressed look.
    bool pressed = false;
    // Local scale and position last written to the content.
    engine::Vec3 scale{1, 1, 1};
    engine::Vec3 position{0, 0, 0};
    // Animated press factor, 1 at rest.
    float currentScale = 1;
    // Content units to screen pixels, for the touch rectangle.
    float touchScale = 1;
    // Border factor handed to the router.
    float borderScale = 1;
    // The button's position is the centre of its rectangle, and the content is not shifted while
    // it scales.
    bool isCenter = false;
    // The rectangle follows the button's object (else it is fixed where the button stood).
    bool isDynamicPosition = true;
    // Input depth given to Create; Show registers again at it.
    float registeredZValue = 0;
    EventType clickEvent = EventType::NONE;
    EventObject clickEventObject, clickEventObjectOpt;
    EventType longPressEvent = EventType::NONE;
    EventObject longPressEventObject, longPressEventObjectOpt;
    EventType holdEvent = EventType::NONE;
    EventObject holdEventObject, holdEventObjectOpt;
    // Press factor reached while held: MIN_SCALE, or closer to 1 for wide buttons.
    float minScale = MIN_SCALE;
    // Threshold of OnMove; 0.1 after Create.
    float moveTollerancy = 0.1f;
    // Seconds left of the current press's long-press countdown.
    float longPressTime = 0;
    // The current press has sent its long-press event; cleared when the press ends (click or
    // cancel), so the next tap is judged on its own.
    bool longPressTriggered = false;
    // Long-press time, seconds.
    float longPressTimeBorder = REQUIRED_LONG_PRESS_DEFAULT_TIME;
    // The engine frame (Scene::FrameCount) of the last click sent; NO_FRAME before the first.
    uint64_t lastTriggerFrame = NO_FRAME;
    // Extra size of the content as a fraction; 0 on a new button.
    float contentHolderExtraSizeMultiplier = 0;
    // The question this button answers; null for a button on its own.
    std::shared_ptr<AnswerLatch> answerLatch;
    // Takes nothing once the question is answered.
    bool answersOnce = false;
    // Its click answers the question.
    bool clickAnswers = false;

protected:
    // Queues an event on the bus, if there is one.
    static void Send(EventType et, const EventObject& o, const EventObject& o2);
    // The question is answered and this button answers only once: it takes no tap.
    bool Answered() const { return answerLatch && answersOnce && answerLatch->answered; }
    // Sends the click event and, when the click answers, closes the question.
    void SendClick();

private:
    // Create's common part: content, size, touch scale, border, centre flag, press factors.
    void Setup(engine::SceneObject* go, float w, float h, float ts, float bs, bool ic);
    // Seconds of the last frame this button was updated in; the press countdown runs on it.
    float frameTime_ = 0;
};
