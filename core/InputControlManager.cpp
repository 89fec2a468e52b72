#include "core/InputControlManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/InputControlElement.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

InputControlManager* InputControlManager::instance = nullptr;

namespace {

// The handle of "no object", as opposed to one whose object is gone.
constexpr engine::ObjectHandle kNoObject{};

float SquaredDistance(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
}

}  // namespace

// --- element ---

InputControlElement::~InputControlElement() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
}

engine::ObjectHandle InputControlElement::InputObject() const {
    if (const auto* component = dynamic_cast<const engine::Component*>(this)) return component->Handle();
    return kNoObject;
}

// --- life cycle ---

InputControlManager::~InputControlManager() {
    if (instance == this) instance = nullptr;
}

void InputControlManager::Awake() {
    if (!instance) instance = this;
}

void InputControlManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InputControlManager::InitControls() {
    inputListener.clear();
    pendingAdd_.clear();
    pendingRemove_ = false;
    startInputX.fill(0);
    startInputY.fill(0);
    lastInputX.fill(0);
    lastInputY.fill(0);
    stillValidForTouchClick.fill(false);
    const float scale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
    defaultBorder = DEFAULT_BORDER * scale;
    maxDistTouchScaled = MAX_DIST_TOUCH * scale;
    maxDistMouseScaled = MAX_DIST_MOUSE * scale;
    maxTouchCount = 2;
    allowPinchZoom = true;
}

// --- registration ---

void InputControlManager::Register(InputControlElement* element, float x, float y, float width, float height,
                                   float z) {
    Register(element, x, y, width, height, z, 1.0f);
}

void InputControlManager::Register(InputControlElement* element, float x, float y, float width, float height,
                                   float z, float borderScale) {
    if (!element) return;
    InputListener il;
    il.inputControlElement = element;
    il.x = x;
    il.y = y;
    il.z = z;
    il.width = width;
    il.height = height;
    il.borderX = il.borderY = defaultBorder * borderScale;
    RegisterRecord(il);
}

void InputControlManager::Register(InputControlElement* element, engine::SceneObject& t, float width,
                                   float height, float z) {
    Register(element, t, width, height, z, false, 1.0f);
}

void InputControlManager::Register(InputControlElement* element, engine::SceneObject& t, float width,
                                   float height, float z, bool isCenter) {
    Register(element, t, width, height, z, isCenter, 1.0f);
}

void InputControlManager::Register(InputControlElement* element, engine::SceneObject& t, float width,
                                   float height, float z, float borderScale) {
    Register(element, t, width, height, z, false, borderScale);
}

void InputControlManager::Register(InputControlElement* element, engine::SceneObject& t, float width,
                                   float height, float z, bool isCenter, float borderScale) {
    if (!element) return;
    InputListener il;
    il.inputControlElement = element;
    il.z = z;
    il.width = width;
    il.height = height;
    il.borderX = il.borderY = defaultBorder * borderScale;
    il.isDynamic = true;
    il.isCenter = isCenter;
    il.dynamicPosition = t.Handle();
    Follow(il);
    RegisterRecord(il);
}

void InputControlManager::RegisterRecord(InputListener record) {
    // A second registration keeps the first record: its rectangle, its depth and what it follows.
    if (IsRegistered(record.inputControlElement)) return;
    // A record whose element's object is gone is dead already and makes way.
    RemoveRecords(record.inputControlElement);
    record.elementObject = record.inputControlElement->InputObject();
    if (record.elementObject != kNoObject && !record.elementObject.IsValid()) return;
    if (walking_)
        pendingAdd_.push_back(record);
    else
        InsertSorted(record);
}

void InputControlManager::InsertSorted(const InputListener& record) {
    // Before the first record of equal or greater depth: among equals the newest is offered first.
    auto at = std::find_if(inputListener.begin(), inputListener.end(),
                           [z = record.z](const InputListener& other) { return other.z >= z; });
    inputListener.insert(at, record);
}

void InputControlManager::RemoveRecords(const InputControlElement* element) {
    const auto mine = [element](const InputListener& il) { return il.inputControlElement == element; };
    std::erase_if(pendingAdd_, mine);
    if (!walking_) {
        std::erase_if(inputListener, mine);
        return;
    }
    // The list is being walked: the record stays in place, but its element is never called again.
    for (InputListener& il : inputListener) {
        if (!mine(il)) continue;
        il.inputControlElement = nullptr;
        pendingRemove_ = true;
    }
}

void InputControlManager::SetSize(InputControlElement* element, float width, float height) {
    if (!element) return;
    for (auto* list : {&inputListener, &pendingAdd_})
        for (InputListener& il : *list) {
            if (il.inputControlElement != element) continue;
            il.width = width;
            il.height = height;
        }
}

void InputControlManager::SetOffsetY(InputControlElement* element, float offsetY) {
    if (!element) return;
    for (auto* list : {&inputListener, &pendingAdd_})
        for (InputListener& il : *list)
            if (il.inputControlElement == element && il.isDynamic) il.offsetY = offsetY;
}

void InputControlManager::Unregister(InputControlElement* element) {
    if (element) RemoveRecords(element);
}

bool InputControlManager::IsRegistered(const InputControlElement* element) const {
    if (!element) return false;
    const auto mine = [element](const InputListener& il) {
        return il.inputControlElement == element && IsAlive(il);
    };
    return std::any_of(inputListener.begin(), inputListener.end(), mine) ||
           std::any_of(pendingAdd_.begin(), pendingAdd_.end(), mine);
}

// --- records ---

bool InputControlManager::IsAlive(const InputListener& il) {
    // A followed object that is gone does not end the record: it keeps its last rectangle.
    if (!il.inputControlElement) return false;
    return il.elementObject == kNoObject || il.elementObject.IsValid();
}

bool InputControlManager::Contains(const InputListener& il, float px, float py) {
    return px >= il.x - il.borderX && px <= il.x + il.width + il.borderX && py >= il.y - il.borderY &&
           py <= il.y + il.height + il.borderY;
}

void InputControlManager::Follow(InputListener& il) {
    const engine::SceneObject* followed = il.dynamicPosition.Get();
    if (!followed) return;
    const engine::Vec3 p = followed->WorldPosition();
    il.x = p.x;
    il.y = p.y + il.offsetY;
    if (il.isCenter) {
        il.x -= il.width / 2;
        il.y -= il.height / 2;
    }
}

void InputControlManager::RefreshRecords() {
    // A record whose element's object is gone is dropped, never read again.
    std::erase_if(inputListener, [](const InputListener& il) { return !IsAlive(il); });
    for (InputListener& il : inputListener)
        if (il.isDynamic) Follow(il);
}

void InputControlManager::ApplyPendingChanges() {
    if (pendingRemove_) {
        std::erase_if(inputListener, [](const InputListener& il) { return !il.inputControlElement; });
        pendingRemove_ = false;
    }
    std::vector<InputListener> added;
    added.swap(pendingAdd_);
    // In the order they came, so among equal depths the later one still ends up in front.
    for (const InputListener& il : added) InsertSorted(il);
}

template <class Call>
bool InputControlManager::Offer(float px, float py, Call&& call) {
    // No record is added or removed during the walk; an element that left is skipped. Records of
    // objects that are gone were dropped before the walk (objects die only at the end of a frame).
    for (const InputListener& il : inputListener) {
        if (!il.inputControlElement || !Contains(il, px, py)) continue;
        if (call(*il.inputControlElement)) return true;
    }
    return false;
}

// --- per frame ---

bool InputControlManager::MayRoute() const {
    const GameManager* gm = GameManager::instance;
    // While loading, only the legal screen and the intro take input: a tap during a later loading
    // must not open a screen that would then stay over the next mission or map.
    return !gm || !gm->isLoading || gm->showMenuLegal || gm->introScreen.IsValid();
}

void InputControlManager::Update(float dt) {
    RefreshRecords();
    if (!MayRoute()) return;
    const engine::Input& input = input_ ? *input_ : engine::Input::Get();
    const std::vector<engine::Touch>& touches = input.Touches();

    walking_ = true;
    if (touches.empty()) {
        RouteMouse(input, dt);
    } else {
        // With more fingers than maxTouchCount nothing is routed, except that fingers lifting still
        // stop their moves.
        const bool frozen = static_cast<int>(touches.size()) > maxTouchCount;
        for (const engine::Touch& t : touches) {
            if (t.fingerId < 0 || t.fingerId >= MAX_FINGERS) continue;
            if (frozen)
                RouteFrozenTouch(t);
            else
                RouteTouch(t, dt);
        }
        if (touches.size() == 2 && allowPinchZoom) RoutePinch(input, dt);
    }
    walking_ = false;
    ApplyPendingChanges();

    if (touches.empty() && !mousePressed && releaseLongPressClickBlock) releaseLongPressClickBlock();
}

void InputControlManager::RouteMouse(const engine::Input& input, float dt) {
    // The wheel is the desktop's pinch: it goes to the front-most element under the pointer that
    // takes it, as a pinch goes to the element where its fingers came down. Offered without a hit
    // test, any button or blocker anywhere on screen would swallow it.
    const engine::Vec2 p = input.MousePosition();
    const float wheel = input.MouseScrollWheel();
    if (wheel > 0) {
        const float d = std::min(wheel, MAX_WHEEL_STEP);
        Offer(p.x, p.y, [&](InputControlElement& e) { return e.OnPinchZoom(d, dt, PINCH_SPEED_WHEEL); });
    }
    if (wheel < 0) {
        const float d = std::max(wheel, -MAX_WHEEL_STEP);
        Offer(p.x, p.y, [&](InputControlElement& e) { return e.OnPinchZoom(d, dt, PINCH_SPEED_WHEEL); });
    }

    const float tolerance = maxDistMouseScaled * maxDistMouseScaled;
    if (input.GetMouseButtonDown(0)) {
        mousePressed = stillValidForMouseClick = true;
        startInputX[0] = lastInputX[0] = p.x;
        startInputY[0] = lastInputY[0] = p.y;
    }
    const float sx = startInputX[0], sy = startInputY[0];
    if (input.GetMouseButtonUp(0)) {
        mousePressed = false;
        if (SquaredDistance(sx, sy, lastInputX[0], lastInputY[0]) < tolerance && stillValidForMouseClick)
            Offer(sx, sy, [&](InputControlElement& e) { return e.OnClick(sx, sy, 0); });
        Offer(sx, sy, [&](InputControlElement& e) { return e.OnMoveStop(sx, sy, 0); });
        stillValidForMouseClick = false;
    }
    if (mousePressed) {
        const float dx = p.x - lastInputX[0], dy = p.y - lastInputY[0];
        Offer(sx, sy, [&](InputControlElement& e) { return e.OnMove(dx, dy, dt, 0); });
        // Once beyond the tolerance the press is cancelled for good, and the cancel is offered
        // every frame while the button stays down.
        const bool withinTolerance = SquaredDistance(sx, sy, lastInputX[0], lastInputY[0]) < tolerance;
        Offer(sx, sy, [&](InputControlElement& e) {
            if (withinTolerance && stillValidForMouseClick) return e.OnPress(sx, sy, 0);
            stillValidForMouseClick = false;
            return e.OnPressCanceled(sx, sy, 0);
        });
        Offer(sx, sy, [&](InputControlElement& e) { return e.OnHold(sx, sy, 0); });
    }
    lastInputX[0] = p.x;
    lastInputY[0] = p.y;
}

void InputControlManager::RouteTouch(const engine::Touch& t, float dt) {
    const int f = t.fingerId;
    const float sx = startInputX[f], sy = startInputY[f];
    const float tolerance = maxDistTouchScaled * maxDistTouchScaled;
    // The distance tests of a held finger use where it was last frame.
    const auto pressAndHold = [&] {
        if (SquaredDistance(sx, sy, lastInputX[f], lastInputY[f]) < tolerance && stillValidForTouchClick[f])
            Offer(sx, sy, [&](InputControlElement& e) { return e.OnPress(sx, sy, f); });
        Offer(sx, sy, [&](InputControlElement& e) { return e.OnHold(sx, sy, f); });
    };
    switch (t.phase) {
        case engine::TouchPhase::MOVED:
            // The click window closes only when an element takes the cancel; until then it is
            // offered again on every move.
            if (SquaredDistance(sx, sy, lastInputX[f], lastInputY[f]) >= tolerance &&
                stillValidForTouchClick[f] &&
                Offer(sx, sy, [&](InputControlElement& e) { return e.OnPressCanceled(sx, sy, f); }))
                stillValidForTouchClick[f] = false;
            Offer(sx, sy, [&](InputControlElement& e) {
                return e.OnMove(t.deltaPosition.x, t.deltaPosition.y, dt, f);
            });
            pressAndHold();
            break;
        case engine::TouchPhase::STATIONARY:
            pressAndHold();
            break;
        case engine::TouchPhase::BEGAN:
            stillValidForTouchClick[f] = true;
            startInputX[f] = t.position.x;
            startInputY[f] = t.position.y;
            break;
        case engine::TouchPhase::ENDED:
        case engine::TouchPhase::CANCELED:
            // Clicks measure to the release position.
            if (SquaredDistance(sx, sy, t.position.x, t.position.y) < tolerance && stillValidForTouchClick[f])
                Offer(sx, sy, [&](InputControlElement& e) { return e.OnClick(sx, sy, f); });
            Offer(sx, sy, [&](InputControlElement& e) { return e.OnMoveStop(sx, sy, f); });
            stillValidForTouchClick[f] = false;
            break;
    }
    lastInputX[f] = t.position.x;
    lastInputY[f] = t.position.y;
}

void InputControlManager::RouteFrozenTouch(const engine::Touch& t) {
    const int f = t.fingerId;
    const float sx = startInputX[f], sy = startInputY[f];
    switch (t.phase) {
        case engine::TouchPhase::BEGAN:
            // A finger of a many-finger gesture never clicks; its start is kept so that its later
            // moves and its stop go where it really began.
            stillValidForTouchClick[f] = false;
            startInputX[f] = lastInputX[f] = t.position.x;
            startInputY[f] = lastInputY[f] = t.position.y;
            break;
        case engine::TouchPhase::MOVED:
        case engine::TouchPhase::STATIONARY:
            break;
        case engine::TouchPhase::ENDED:
        case engine::TouchPhase::CANCELED:
            // No click, but the move stops, so that no element keeps a drag of a finger that is gone.
            Offer(sx, sy, [&](InputControlElement& e) { return e.OnMoveStop(sx, sy, f); });
            stillValidForTouchClick[f] = false;
            break;
    }
}

void InputControlManager::RoutePinch(const engine::Input& input, float dt) {
    const engine::Touch& a = input.Touches()[0];
    const engine::Touch& b = input.Touches()[1];
    if (a.phase == engine::TouchPhase::BEGAN || b.phase == engine::TouchPhase::BEGAN) {
        startInputX[0] = a.position.x;
        startInputY[0] = a.position.y;
    }
    const float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
    const float current = (a.position - b.position).Length();
    const float d = (current - previous) * PINCH_FACTOR;
    const float sx = startInputX[0], sy = startInputY[0];
    Offer(sx, sy, [&](InputControlElement& e) { return e.OnPinchZoom(d, dt, PINCH_SPEED_TOUCH); });
}
