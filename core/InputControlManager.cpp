#include "core/InputControlManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/InputControlElement.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

InputControlManager* InputControlManager::instance = nullptr;

InputControlElement::~InputControlElement() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
}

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
    pendingListeners_.clear();
    startInputX.fill(0);
    startInputY.fill(0);
    lastInputX.fill(0);
    lastInputY.fill(0);
    stillValidForTouchClick.fill(false);
    const float scale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
    defaultBorder = 12 * scale;
    maxDistTouchScaled = MAX_DIST_TOUCH * scale;
    maxDistMouseScaled = MAX_DIST_MOUSE * scale;
    maxTouchCount = 2;
    allowPinchZoom = true;
}

void InputControlManager::Register(InputControlElement* element, float x, float y, float width, float height,
                                   float z) {
    Register(element, x, y, width, height, z, 1);
}

void InputControlManager::Register(InputControlElement* element, float x, float y, float width, float height,
                                   float z, float borderScale) {
    if (!element || IsRegistered(element)) return;
    InputListener il;
    il.inputControlElement = element;
    il.x = x;
    il.y = y;
    il.z = z;
    il.width = width;
    il.height = height;
    il.borderX = il.borderY = defaultBorder * borderScale;
    // A record made while an offer walks the list joins it after the walk.
    if (offering_ > 0) {
        pendingListeners_.push_back(il);
        return;
    }
    Insert(il);
}

void InputControlManager::Insert(const InputListener& il) {
    // Before the first record of equal or greater depth: among equals the newest is asked first.
    auto at = std::find_if(inputListener.begin(), inputListener.end(),
                           [&il](const InputListener& other) { return other.z >= il.z; });
    inputListener.insert(at, il);
}

void InputControlManager::Unregister(InputControlElement* element) {
    if (!element) return;
    auto match = [element](const InputListener& il) { return il.inputControlElement == element; };
    std::erase_if(pendingListeners_, match);
    auto it = std::find_if(inputListener.begin(), inputListener.end(), match);
    if (it == inputListener.end()) return;
    // During an offer the record is only blanked, so that the walk keeps its place; the blank
    // goes after the walk.
    if (offering_ > 0)
        it->inputControlElement = nullptr;
    else
        inputListener.erase(it);
}

bool InputControlManager::IsRegistered(const InputControlElement* element) const {
    auto match = [element](const InputListener& il) { return il.inputControlElement == element; };
    return element && (std::any_of(inputListener.begin(), inputListener.end(), match) ||
                       std::any_of(pendingListeners_.begin(), pendingListeners_.end(), match));
}

bool InputControlManager::MayRoute() const {
    const GameManager* gm = GameManager::instance;
    return !gm || !gm->isLoading || gm->showMenuLegal || gm->showIntroScreen;
}

void InputControlManager::OfferClick(float x, float y, int touchID) {
    ++offering_;
    for (size_t i = 0; i < inputListener.size(); ++i) {
        const InputListener il = inputListener[i];
        if (!il.inputControlElement) continue;
        if (x < il.x - il.borderX || x > il.x + il.width + il.borderX) continue;
        if (y < il.y - il.borderY || y > il.y + il.height + il.borderY) continue;
        if (il.inputControlElement->OnClick(x, y, touchID)) break;
    }
    if (--offering_ > 0) return;
    // Changes made from inside the walk take effect now.
    std::erase_if(inputListener, [](const InputListener& il) { return il.inputControlElement == nullptr; });
    std::vector<InputListener> pending;
    pending.swap(pendingListeners_);
    for (const InputListener& il : pending) Insert(il);
}

void InputControlManager::Update(float dt) {
    if (!MayRoute()) return;
    const engine::Input& input = engine::Input::Get();
    const auto& touches = input.Touches();

    if (touches.empty()) {
        const engine::Vec2 p = input.MousePosition();
        if (input.GetMouseButtonDown(0)) {
            mousePressed = stillValidForMouseClick = true;
            startInputX[0] = lastInputX[0] = p.x;
            startInputY[0] = lastInputY[0] = p.y;
        }
        if (input.GetMouseButtonUp(0)) {
            mousePressed = false;
            const float dx = lastInputX[0] - startInputX[0], dy = lastInputY[0] - startInputY[0];
            if (dx * dx + dy * dy < maxDistMouseScaled * maxDistMouseScaled && stillValidForMouseClick)
                OfferClick(startInputX[0], startInputY[0], 0);
            stillValidForMouseClick = false;
        }
        if (mousePressed) {
            const float dx = p.x - startInputX[0], dy = p.y - startInputY[0];
            if (dx * dx + dy * dy >= maxDistMouseScaled * maxDistMouseScaled) stillValidForMouseClick = false;
        }
        lastInputX[0] = p.x;
        lastInputY[0] = p.y;
        return;
    }
    if (static_cast<int>(touches.size()) > maxTouchCount) return;
    for (const engine::Touch& t : touches) {
        const int f = t.fingerId;
        // Fingers beyond the table are not routed.
        if (f < 0 || f >= MAX_FINGERS) continue;
        lastInputX[f] = t.position.x;
        lastInputY[f] = t.position.y;
        switch (t.phase) {
            case engine::TouchPhase::BEGAN:
                stillValidForTouchClick[f] = true;
                startInputX[f] = t.position.x;
                startInputY[f] = t.position.y;
                break;
            case engine::TouchPhase::MOVED:
            case engine::TouchPhase::STATIONARY:
                break;
            case engine::TouchPhase::ENDED:
            case engine::TouchPhase::CANCELED: {
                const float dx = lastInputX[f] - startInputX[f], dy = lastInputY[f] - startInputY[f];
                if (dx * dx + dy * dy < maxDistTouchScaled * maxDistTouchScaled && stillValidForTouchClick[f])
                    OfferClick(startInputX[f], startInputY[f], f);
                stillValidForTouchClick[f] = false;
                break;
            }
        }
    }
}
