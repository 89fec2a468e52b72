/*
 * Turns raw touch, mouse, wheel and key events into a state the game can read frame by frame. SDL
 * events are converted to lower-left pixels and the game's own key and button numbers, then take
 * the same internal paths as directly fed input. Fingers live in fixed slots, and the touch list
 * the game reads is rebuilt from them after a change. Finger ends and button edges that come too
 * soon are held back and released by BeginFrame, so it must run once before the events of each
 * frame.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// More edges than this within one frame are folded into the last one; only the final state matters.
constexpr size_t MAX_PENDING_EDGES = 16;

bool IsEnd(TouchPhase phase) { return phase == TouchPhase::ENDED || phase == TouchPhase::CANCELED; }

std::optional<Key> KeyFromSdl(SDL_Keycode sym) {
    // The offset arithmetic needs Key to list its letters consecutively from A, as SDL does:
    // SDLK_c becomes Key::A + 2. The digits and function keys below rely on the same.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::ALPHA0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE:
        // Android's back button arrives as this key and acts as Escape.
        case SDLK_AC_BACK:
            return Key::ESCAPE;
        case SDLK_SPACE:
            return Key::SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::RETURN;
        case SDLK_BACKSPACE:
            return Key::BACKSPACE;
        case SDLK_TAB:
            return Key::TAB;
        case SDLK_UP:
            return Key::UP_ARROW;
        case SDLK_DOWN:
            return Key::DOWN_ARROW;
        case SDLK_LEFT:
            return Key::LEFT_ARROW;
        case SDLK_RIGHT:
            return Key::RIGHT_ARROW;
        default:
            return std::nullopt;
    }
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the game numbers them 0 left, 1 right, 2 middle.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Maps a key to its place in the flag arrays, with 0 standing for a value out of range. KeyDown
// and KeyUp refuse index 0, so its flags stay false and the getters can read it without a check of
// their own.
size_t KeyIndex(Key key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < KEY_COUNT ? static_cast<size_t>(index) : 0;
}

}  // namespace

Input& Input::Get() {
    static Input input;
    return input;
}

// --- per frame ---

void Input::BeginFrame() {
    for (Slot& slot : slots_) {
        if (!slot.used) continue;
        // The end was readable during the frame just finished, so the slot can be freed now.
        // Freeing it earlier would hide the end from the game.
        if (IsEnd(slot.touch.phase)) {
            slot = Slot{};
            continue;
        }
        // The old position must be saved before it is overwritten, as the delta is measured from
        // it. A touch that began at x 10 and moved to 15 in the same frame reported 10 then; now
        // it reports 15 with a delta of 5.
        slot.framePosition = slot.touch.position;
        slot.touch.position = slot.latest;
        slot.touch.deltaPosition = slot.latest - slot.framePosition;
        // A held-back end takes precedence over MOVED, but the position and delta set above still
        // go out with it.
        if (slot.pendingEnd) {
            slot.touch.phase = *slot.pendingEnd;
            slot.pendingEnd.reset();
        } else {
            slot.touch.phase =
                slot.touch.deltaPosition == Vec2{} ? TouchPhase::STATIONARY : TouchPhase::MOVED;
        }
    }
    for (Button& button : buttons_) {
        button.down = false;
        button.up = false;
        // Takes queued edges until one really changes the button; edges that repeat the current
        // state are dropped without using up a frame. Press, release, press within one frame thus
        // reads as down, up and down over three frames.
        while (!button.pending.empty()) {
            const bool down = button.pending.front();
            button.pending.erase(button.pending.begin());
            if (ApplyEdge(button, down)) break;
        }
    }
    // keyHeld_ is left alone, since a key stays held across frames until its KeyUp.
    wheel_ = 0;
    keyDown_.fill(false);
    keyUp_.fill(false);
    Publish();
}

// Assigns over the existing object, so references obtained from Get() stay valid.
void Input::Reset() { *this = Input{}; }

// --- feeding from SDL ---

bool Input::HandleSdlEvent(const SDL_Event& event, int screenWidth, int screenHeight) {
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            if (finger.touchId == SDL_MOUSE_TOUCHID) return false;
            const FingerKey key{false, finger.touchId, finger.fingerId};
            // SDL gives finger positions as fractions from the top left: y 0.25 in a window 100
            // high becomes 75.
            const Vec2 position{finger.x * width, (1.0f - finger.y) * height};
            if (event.type == SDL_FINGERDOWN)
                DownFrom(key, position);
            else if (event.type == SDL_FINGERMOTION)
                MoveFrom(key, position);
            else
                EndFrom(key, position, TouchPhase::ENDED, false);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID) return false;
            const int index = ButtonFromSdl(button.button);
            // Extra buttons, such as the side ones, have no number in the game and are reported as
            // not taken.
            if (index < 0) return false;
            // Mouse positions are whole pixel rows, hence the extra 1: with a height of 100, row 0
            // becomes 99 and row 99 becomes 0.
            const Vec2 position{static_cast<float>(button.x), height - 1.0f - static_cast<float>(button.y)};
            if (event.type == SDL_MOUSEBUTTONDOWN)
                MouseDown(index, position);
            else
                MouseUp(index, position);
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            if (motion.which == SDL_TOUCH_MOUSEID) return false;
            MouseMove({static_cast<float>(motion.x), height - 1.0f - static_cast<float>(motion.y)});
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& wheel = event.wheel;
            if (wheel.which == SDL_TOUCH_MOUSEID) return false;
            // preciseY carries fractions from smooth wheels and touchpads; y is the whole notches.
            float notches = wheel.preciseY != 0 ? wheel.preciseY : static_cast<float>(wheel.y);
            // A flipped device reports the opposite sign, so negating keeps positive meaning away
            // from the user.
            if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Wheel(notches * WHEEL_PER_NOTCH);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return false;
            const std::optional<Key> key = KeyFromSdl(event.key.keysym.sym);
            if (!key) return false;
            if (event.type == SDL_KEYDOWN)
                KeyDown(*key);
            else
                KeyUp(*key);
            return true;
        }
        default:
            return false;
    }
}

// --- feeding directly ---

void Input::FingerDown(int64_t platformId, Vec2 position) { DownFrom({true, 0, platformId}, position); }

void Input::FingerMove(int64_t platformId, Vec2 position) { MoveFrom({true, 0, platformId}, position); }

void Input::FingerUp(int64_t platformId, Vec2 position) {
    EndFrom({true, 0, platformId}, position, TouchPhase::ENDED, false);
}

// The empty position is never used, because keepPosition leaves the slot where it was.
void Input::FingerCancel(int64_t platformId) {
    EndFrom({true, 0, platformId}, {}, TouchPhase::CANCELED, true);
}

// The pointer moves at once, even if the button edge is queued for a later frame or the button
// number is ignored.
void Input::MouseDown(int button, Vec2 position) {
    mousePosition_ = position;
    ButtonEdge(button, true);
}

void Input::MouseMove(Vec2 position) { mousePosition_ = position; }

void Input::MouseUp(int button, Vec2 position) {
    mousePosition_ = position;
    ButtonEdge(button, false);
}

void Input::Wheel(float value) { wheel_ += value; }

// Keys have no queue, unlike mouse buttons: a tap within one frame sets both the down and up
// flags, while GetKey already reads false. A repeated down on a held key changes nothing.
void Input::KeyDown(Key key) {
    const size_t index = KeyIndex(key);
    if (index == 0 || keyHeld_[index]) return;
    keyHeld_[index] = true;
    keyDown_[index] = true;
}

// A release without a matching press is dropped, so keyUp_ is set only for a key that was held.
void Input::KeyUp(Key key) {
    const size_t index = KeyIndex(key);
    if (index == 0 || !keyHeld_[index]) return;
    keyHeld_[index] = false;
    keyUp_[index] = true;
}

// --- reading ---

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS && buttons_[static_cast<size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS && buttons_[static_cast<size_t>(button)].up;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < MOUSE_BUTTONS && buttons_[static_cast<size_t>(button)].held;
}

bool Input::GetKeyDown(Key key) const { return keyDown_[KeyIndex(key)]; }

bool Input::GetKeyUp(Key key) const { return keyUp_[KeyIndex(key)]; }

bool Input::GetKey(Key key) const { return keyHeld_[KeyIndex(key)]; }

// --- fingers ---

void Input::DownFrom(FingerKey key, Vec2 position) {
    // A second down for a finger already tracked or ignored has no effect. One whose end has
    // arrived is no longer live, so the same id may go down again in that frame; it gets another
    // slot, since the old one stays used until BeginFrame.
    if (FindLive(key) || std::find(ignored_.begin(), ignored_.end(), key) != ignored_.end()) return;
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.used; });
    if (free == slots_.end()) {
        // No slot: the finger stays unseen until it lifts, so the game never sees half a gesture.
        ignored_.push_back(key);
        return;
    }
    Slot& slot = *free;
    slot.used = true;
    slot.key = key;
    slot.touch = Touch{static_cast<int>(free - slots_.begin()), TouchPhase::BEGAN, position, {}};
    slot.framePosition = position;
    slot.latest = position;
    slot.pendingEnd.reset();
    Publish();
}

// Motion of a finger that is ignored, ended or was never down finds no live slot and is dropped.
void Input::MoveFrom(FingerKey key, Vec2 position) {
    Slot* slot = FindLive(key);
    if (!slot) return;
    SetPosition(*slot, position);
    Publish();
}

void Input::EndFrom(FingerKey key, Vec2 position, TouchPhase phase, bool keepPosition) {
    Slot* slot = FindLive(key);
    if (!slot) {
        // Lifting an overflow finger removes its key, so its next down can claim a slot. For an
        // unknown finger this does nothing.
        std::erase(ignored_, key);
        return;
    }
    // Must come before the phase is set, because SetPosition writes MOVED or STATIONARY and would
    // overwrite the end.
    if (!keepPosition) SetPosition(*slot, position);
    // The game has yet to see BEGAN, so the end waits in pendingEnd for the next BeginFrame.
    if (slot->touch.phase == TouchPhase::BEGAN)
        slot->pendingEnd = phase;
    else
        slot->touch.phase = phase;
    Publish();
}

// Finds the slot of a finger that is still down. Slots with a reported or waiting end are passed
// over, so late events cannot alter a finished touch.
Input::Slot* Input::FindLive(const FingerKey& key) {
    for (Slot& slot : slots_)
        if (slot.used && slot.key == key && !slot.pendingEnd && !IsEnd(slot.touch.phase)) return &slot;
    return nullptr;
}

void Input::SetPosition(Slot& slot, Vec2 position) {
    slot.latest = position;
    // A touch reports where it began for its whole first frame; later motion shows up next frame.
    if (slot.touch.phase == TouchPhase::BEGAN) return;
    slot.touch.position = position;
    // Measured from the frame's start, not the last event, so several moves add up: 10 to 12 to 15
    // gives 5. A finger that returns to 10 within the frame becomes STATIONARY again.
    slot.touch.deltaPosition = position - slot.framePosition;
    slot.touch.phase = slot.touch.deltaPosition == Vec2{} ? TouchPhase::STATIONARY : TouchPhase::MOVED;
}

// Rebuilds the list in slot order. Iterators and element references taken from Touches() do not
// survive this, so they must not be kept while input is fed.
void Input::Publish() {
    touches_.clear();
    for (const Slot& slot : slots_)
        if (slot.used) touches_.push_back(slot.touch);
}

// --- mouse buttons ---

void Input::ButtonEdge(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTONS) return;
    Button& state = buttons_[static_cast<size_t>(button)];
    // One edge per frame, so a click shorter than a frame still shows a held button for a frame.
    if (state.down || state.up || !state.pending.empty()) {
        if (state.pending.size() < MAX_PENDING_EDGES)
            state.pending.push_back(down);
        else
            state.pending.back() = down;
        return;
    }
    ApplyEdge(state, down);
}

// Applies an edge only if it changes the held state, and returns whether it did. BeginFrame uses
// the result to decide whether this frame's one edge has been spent.
bool Input::ApplyEdge(Button& state, bool down) {
    if (state.held == down) return false;
    state.held = down;
    (down ? state.down : state.up) = true;
    return true;
}

}  // namespace engine
