/*
 * Turns taps and drags into a value from 0 to 1 and sends it as an event. KnobX maps a value to a
 * place in the widget and ValueAt maps a screen x back, so both must use the same border and run
 * length. A tap and a grabbed drag both end in SetValue, which moves the knob before it sends. The
 * grab lives in clickX, which OnPress sets, OnMove advances and OnMoveStop clears.
 */
#include "ui/ComponentSlider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/TiledBar.h"

void ComponentSlider::Create(MenuBaseComponent* p, const std::string& g, float r, float w, float h, float s,
                             EventType et) {
    text = g;
    height = h;
    width = w;
    ratio = r;
    parent = engine::Ref<MenuBaseComponent>(p);
    menuComponentParent = parent;
    sliderPosition = s;
    eventType = et;
    spacer = 16;
    sliderBorder = 32;
    // KnobX reads these widths and the border, so they must be set before the knob is made. With w
    // = 600 and r = 0.5 the bar is 300 wide and the label gets 600 - 300 - 16 = 284.
    sliderWidth = r * w;
    textWidth = w - r * w - spacer;

    if (engine::SceneObject* knob =
            MenuSprites::MakeSprite(KNOB_SPRITE, &Object(), {KnobX(s), h / 2, -0.1f}, {1, 1, 1})) {
        const float size = MenuSprites::SizeOf(knob).y;
        // A row 64 high and a sprite 96 high give 64 / 96 * 1.15, about 0.77. A sprite that
        // measures 0 keeps scale 1, which avoids a division by zero.
        const float k = size > 0 ? h / size * KNOB_SCALE : 1;
        knob->transform.localScale = {k, k, 1};
        slider = knob->Handle();
    }
    if (engine::SceneObject* bar = PrefabFactory::Create(PrefabFactory::TILED_BAR)) {
        if (auto* tiled = bar->GetComponent<TiledBar>())
            tiled->Create(std::vector<std::string>{BAR_SHEET}, sliderWidth, h, 0);
        bar->SetParent(&Object());
        bar->transform.localPosition = {textWidth + spacer, 0, 0};
        bar->transform.localScale = {1, 1, 1};
        sliderBar = bar->Handle();
    }
    MenuText::Style style;
    style.outline = MenuText::OUTLINE_BLACK;
    style.fontSize = LABEL_FONT_SIZE;
    textObject = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), g, style, {0, h / 2, -0.1f},
                                TEXT_DEFAULT_SCALE);
    const engine::Vec2 measured = MenuText::Measure(textObject, TEXT_DEFAULT_SCALE);
    textMeasuredWidth = measured.x;
    textMeasuredHeight = measured.y;
    // The touch rectangle is in screen pixels, hence the panel scale. Without a panel no touch
    // area is registered here.
    if (p) RegisterTouch(w * p->scale, h * p->scale, p->ScreenTouchBaseZ() - 1);
}

void ComponentSlider::SetText(const std::string& t) {
    text = t;
    MenuText::SetText(textObject, t);
}

float ComponentSlider::KnobX(float v) const {
    // With the widths above, v = 0.5 gives 32 + 284 + 16 + 236 * 0.5 = 450, the middle of a bar
    // running from 300 to 600.
    return sliderBorder + textWidth + spacer + (sliderWidth - 2 * sliderBorder) * v;
}

float ComponentSlider::ValueAt(float x) const {
    const engine::SceneObject* bar = sliderBar.Get();
    const MenuBaseComponent* panel = parent.Get();
    const float run = sliderWidth - 2 * sliderBorder;
    const float panelScale = panel ? panel->scale : 1;
    if (!bar || run <= 0 || panelScale <= 0) return 0;
    // Inverse of KnobX, in screen pixels: for a bar at x = 100 under panel scale 2, a touch at 400
    // gives (300 / 2 - 32) / 236 = 0.5.
    const float v = ((x - bar->WorldPosition().x) / panelScale - sliderBorder) / run;
    // The finite check comes first because clamping would not turn a NaN into a number.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void ComponentSlider::SetValue(float v) {
    sliderPosition = v;
    if (engine::SceneObject* knob = slider.Get()) knob->transform.localPosition.x = KnobX(v);
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(eventType, v);
}

// --- input ---

bool ComponentSlider::OnClick(float x, float y, int touchID) {
    SetValue(ValueAt(x));
    return true;
}

bool ComponentSlider::OnPress(float x, float y, int touchID) {
    const engine::SceneObject* knob = slider.Get();
    const float knobX = knob ? knob->WorldPosition().x : 0;
    // Stores the finger's x, not the knob's centre, so the first move brings the centre under the
    // finger. A press exactly GRAB_DISTANCE away does not grab.
    clickX = knob && knobX - GRAB_DISTANCE < x && x < knobX + GRAB_DISTANCE ? x : 0;
    return true;
}

bool ComponentSlider::OnMove(float dx, float dy, float dt, int touchID) {
    if (clickX > 0) {
        clickX += dx;
        SetValue(ValueAt(clickX));
    }
    return true;
}

bool ComponentSlider::OnMoveStop(float dy, float dt, int touchID) {
    // The next drag must grab the knob anew: a grab left from the last one would move the knob on
    // the new drag's first move, wherever it began.
    clickX = 0;
    return true;
}
