#include "ui/DefaultButton.h"

#include <algorithm>
#include <cmath>

#include "core/InputControlManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// --- life cycle ---

void DefaultButton::CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z) {
    CreateDynamic(go, w, h, ts, z, 1.0f, false);
}

void DefaultButton::CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z, bool ic) {
    CreateDynamic(go, w, h, ts, z, 1.0f, ic);
}

void DefaultButton::CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z, float bs) {
    CreateDynamic(go, w, h, ts, z, bs, false);
}

void DefaultButton::CreateDynamic(engine::SceneObject* go, float w, float h, float ts, float z, float bs,
                                  bool ic) {
    Setup(go, w, h, ts, bs, ic);
    isDynamicPosition = true;
    holdEvent = EventType::NONE;
    RegisterInputControl(z);
}

void DefaultButton::CreateStatic(engine::SceneObject* go, float w, float h, bool c, float ts, float z) {
    CreateStatic(go, w, h, c, ts, z, 1.0f);
}

void DefaultButton::CreateStatic(engine::SceneObject* go, float w, float h, bool c, float ts, float z,
                                 float bs) {
    // The hold event stays as it was.
    Setup(go, w, h, ts, ts * bs, c);
    isDynamicPosition = false;
    RegisterInputControl(z);
}

void DefaultButton::Setup(engine::SceneObject* go, float w, float h, float ts, float bs, bool ic) {
    switchableComponents.clear();
    contentHolder = go ? go->Handle() : engine::ObjectHandle();
    width = w;
    height = h;
    borderScale = bs;
    isCenter = ic;
    // Wide buttons press down less; the content width is compared with screen pixels as it stands.
    minScale = MIN_SCALE;
    if (w > static_cast<float>(engine::Screen::Width() / 4)) minScale = (MIN_SCALE + 1) * 0.5f;
    if (w > static_cast<float>(engine::Screen::Width() / 2)) minScale = (MIN_SCALE + 2) * 0.33334f;
    position = {0, 0, 0};
    scale = {1, 1, 1};
    touchScale = ts;
    moveTollerancy = 0.1f;
    longPressEvent = EventType::NONE;
    currentScale = 1;
    longPressTimeBorder = REQUIRED_LONG_PRESS_DEFAULT_TIME;
    frameTime_ = 1.0f / static_cast<float>(engine::Screen::TargetFrameRate());
}

void DefaultButton::Dispose() { Hide(); }

void DefaultButton::Hide() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
}

void DefaultButton::Show() { RegisterInputControl(registeredZValue); }

void DefaultButton::RegisterInputControl(float z) {
    registeredZValue = z;
    InputControlManager* router = InputControlManager::instance;
    if (!router) return;
    // Any button may set the global block, so the router must be able to clear it.
    InputControlManager::releaseLongPressClickBlock = &DefaultButton::ReleaseGlobalLongPressClickBlock;
    const float w = touchScale * width, h = touchScale * height;
    if (isDynamicPosition) {
        router->Register(this, Object(), w, h, z, isCenter, borderScale);
        return;
    }
    const engine::Vec3 p = Object().WorldPosition();
    if (isCenter)
        router->Register(this, p.x - w * 0.5f, p.y - h * 0.5f, w, h, z, borderScale);
    else
        router->Register(this, p.x, p.y, w, h, z, borderScale);
}

void DefaultButton::SetAnswerLatch(std::shared_ptr<AnswerLatch> l, bool once, bool answers) {
    answerLatch = std::move(l);
    answersOnce = once;
    clickAnswers = answers;
}

// --- configuration ---

void DefaultButton::SetClickEvent(EventType ge, EventObject o, EventObject o2) {
    clickEvent = ge;
    clickEventObject = std::move(o);
    clickEventObjectOpt = std::move(o2);
}

void DefaultButton::SetLongPressEvent(EventType ge, EventObject o, EventObject o2) {
    longPressEvent = ge;
    longPressEventObject = std::move(o);
    longPressEventObjectOpt = std::move(o2);
}

void DefaultButton::SetHoldEvent(EventType ge, EventObject o, EventObject o2) {
    holdEvent = ge;
    holdEventObject = std::move(o);
    holdEventObjectOpt = std::move(o2);
}

void DefaultButton::AddSwitchableComponent(engine::SceneObject* o) {
    if (o) switchableComponents.push_back(o->Handle());
}

void DefaultButton::SetSize(float w, float h) {
    width = w;
    height = h;
    if (InputControlManager::instance) InputControlManager::instance->SetSize(this, w, h);
}

void DefaultButton::SetScale(float s) {
    scale.x = scale.y = s;
    if (engine::SceneObject* content = contentHolder.Get()) content->transform.localScale = scale;
}

// --- per frame ---

void DefaultButton::Update(float dt) {
    frameTime_ = dt;
    if (!pressed || longPressTriggered) {
        if (currentScale > 1) currentScale = std::max(currentScale - PRESS_SPEED * dt, 1.0f);
        if (currentScale < 1) currentScale = std::min(currentScale + PRESS_SPEED * dt, 1.0f);
    } else {
        currentScale = std::max(currentScale - PRESS_SPEED * dt, minScale);
        // After a second of a long press the content pulses, so the player sees it is working.
        if (longPressTimeBorder > 1 && longPressTime < longPressTimeBorder - 1)
            currentScale =
                minScale + std::fabs(std::sin((longPressTimeBorder - longPressTime - 1) * 10) * 0.075f);
    }
    const float k = 1 + contentHolderExtraSizeMultiplier;
    scale = {currentScale * k, currentScale * k, 1};
    if (!isCenter) {
        // Keeps the scaled content centred on the width x height area from the content's origin.
        const float f = k * (currentScale - 1) + contentHolderExtraSizeMultiplier;
        position = {-0.5f * width * f, -0.5f * height * f, 0};
    }
    if (engine::SceneObject* content = contentHolder.Get()) {
        content->transform.localPosition = position;
        content->transform.localScale = scale;
    }
}

// --- input ---

bool DefaultButton::OnPress(float x, float y, int touchID) {
    if (Answered()) return true;
    if (longPressEvent != EventType::NONE) {
        float t = longPressTime;
        if (!pressed) {
            // The first press call of a new press starts the countdown.
            t = longPressTimeBorder;
            longPressTriggered = false;
            longPressTime = t;
        }
        longPressTime = t - frameTime_;
        if (t - frameTime_ < 0 && !longPressTriggered) {
            longPressTriggered = true;
            globalLongPressClickBlock = true;
            if (answerLatch) answerLatch->answered = true;
            Send(longPressEvent, longPressEventObject, longPressEventObjectOpt);
        }
    }
    if (holdEvent != EventType::NONE) Send(holdEvent, holdEventObject, holdEventObjectOpt);
    if (!globalLongPressClickBlock) pressed = true;
    return true;
}

bool DefaultButton::OnPressCanceled(float x, float y, int touchID) {
    pressed = false;
    globalLongPressClickBlock = false;
    longPressTriggered = false;
    return true;
}

bool DefaultButton::OnMove(float dx, float dy, float dt, int touchID) {
    return (dx * dx + dy * dy) * dt <= moveTollerancy;
}

bool DefaultButton::OnClick(float x, float y, int touchID) {
    const bool wasLongPress = longPressTriggered;
    pressed = false;
    // The press is over: a next tap too short for a press frame (a touch lifted in the frame after
    // it began) must not be taken for the end of this long press.
    longPressTriggered = false;
    if (wasLongPress || globalLongPressClickBlock || Answered()) return true;
    // One click per engine frame: two fingers released together count once. The frame counter
    // runs while a screen holds a mission, so the button is never dead.
    const uint64_t frame = engine::Scene::Get().FrameCount();
    if (lastTriggerFrame == frame) return true;
    lastTriggerFrame = frame;
    SendClick();
    return true;
}

void DefaultButton::SendClick() {
    if (answerLatch && clickAnswers) answerLatch->answered = true;
    Send(clickEvent, clickEventObject, clickEventObjectOpt);
}

void DefaultButton::Send(EventType et, const EventObject& o, const EventObject& o2) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, o, o2);
}
