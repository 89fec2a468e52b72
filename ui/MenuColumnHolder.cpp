/*
 * Ties one column's screen strip to the input router and turns drags on it into scrolling. The
 * drag sums live in the menu, one entry per column, so OnMove and OnMoveStop share them through
 * the column index. Init has to run first, because registration and drag handling both read the
 * menu and index it stores.
 */
#include "ui/MenuColumnHolder.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/app/Screen.h"
#include "ui/ScrollableMenu.h"

void MenuColumnHolder::Init(ScrollableMenu* p, int i, float x, float w) {
    parent = engine::Ref<ScrollableMenu>(p);
    id = i;
    offsetX = x;
    width = w;
    RegisterInputControl();
}

void MenuColumnHolder::Show() { RegisterInputControl(); }

void MenuColumnHolder::Hide() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
}

void MenuColumnHolder::Dispose() { Hide(); }

void MenuColumnHolder::RegisterInputControl() {
    const ScrollableMenu* menu = parent.Get();
    if (!menu || !InputControlManager::instance) return;
    InputControlManager::instance->Register(this, offsetX, 0, width,
                                            static_cast<float>(engine::Screen::Height()),
                                            menu->touchBaseZ + TOUCH_OFFSET);
}

bool MenuColumnHolder::OnMove(float dx, float dy, float dt, int touchID) {
    ScrollableMenu* menu = parent.Get();
    if (!menu || !menu->IsValidColumn(id)) return true;
    float& mx = menu->totalMoveX[id];
    float& my = menu->totalMoveY[id];
    mx += dx;
    my += dy;
    const float scale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
    // Sideways movement counts towards the threshold although dy alone scrolls: sums of 3 and -4
    // give 7. The sums are signed, so moving back shrinks them again.
    if (std::fabs(my) + std::fabs(mx) > InputControlManager::MAX_START_SCROLL_DISTANCE * scale)
        menu->MoveContentPosition(dy, id);
    return true;
}

bool MenuColumnHolder::OnMoveStop(float dy, float dt, int touchID) {
    ScrollableMenu* menu = parent.Get();
    if (!menu || !menu->IsValidColumn(id)) return true;
    // Without this reset the next drag would start with the old distance and scroll too early.
    menu->totalMoveX[id] = 0;
    menu->totalMoveY[id] = 0;
    return true;
}
