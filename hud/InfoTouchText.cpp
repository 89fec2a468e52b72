/*
 * Shows a tooltip box that grows open, stays, and shrinks away on a tap, a drag, a timeout or a
 * request. Create measures the texts, sizes and places the box and registers for input; Update
 * then drives the one value, status, that sets the box's scale. Closing normally only sets
 * fadeOut, and Update calls Dispose once the box has shrunk to nothing. A count shared through
 * GameManager limits how many are open, so each successful count must be given back exactly once,
 * which Dispose does.
 */
#include "hud/InfoTouchText.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "ui/MenuSprites.h"
#include "ui/TiledBox.h"

namespace {

// Font sizes of the description, and of the headline with and without a description.
constexpr float kDescriptionFontSize = 28;
constexpr float kHeadlineFontSize = 36;
constexpr float kHeadlineAloneFontSize = 28;
// Inner margin of the box, the gap between headline and description, and the screen margin the
// box keeps, reference pixels.
constexpr float kPadding = 24;
constexpr float kTextGap = 16;
constexpr float kScreenMargin = 16;
// Outline of both texts: dark grey.
constexpr engine::Color kOutline = engine::Color::FromBytes(26, 26, 26, 255);

}  // namespace

bool InfoTouchText::Create(const std::string& h, const std::string& d, float x, float y, float tl,
                           float mWidth) {
    // An instance can be opened only once: a second call fails while it is open, and also after it
    // has been disposed.
    if (disposed || counted) return false;
    GameManager* gm = GameManager::instance;
    counted = true;
    int count = 1;
    // Counted before the limit is checked; a tooltip that is one too many gives its place back
    // through Dispose, since counted is already set.
    if (gm) count = ++gm->globalInfoTextCount;
    if (count > MAX_TOOLTIPS) {
        // Two are open already: they stay, and this one goes at once without being seen.
        fadeIn = false;
        fadeOut = true;
        Dispose();
        return false;
    }

    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    scale = gm ? gm->GetDefaultScale() : 1.0f;
    // The newer tooltip lies in front: depth 0 for the first, -1 for the second.
    if (engine::SceneObject* holder =
            MenuSprites::MakeEmpty(&Object(), {0, 0, 1.0f - static_cast<float>(count)})) {
        holder->transform.localScale = {scale, scale, 1};
        contentHolder = holder->Handle();
    }
    engine::SceneObject* holder = contentHolder.Get();

    touchLayer = tl;
    status = 0;
    headline = h;
    description = d;
    fadeIn = true;
    textCurrentScale = {0.1f, 0.1f, 1};

    // Both texts are measured at their drawn size inside the holder, then moved into the box.
    hudelements::TextStyle style;
    style.anchor = engine::TextAnchor::LOWER_LEFT;
    style.alignment = engine::TextAlignment::LEFT;
    style.outline = kOutline;
    // The wrap width is a share of the screen's height, not its width. Dividing by both scales
    // turns pixels into the text's own units, so the drawn line is at most that share wide.
    style.wrapWidth = screenH * mWidth / (DEFAULT_TEXT_SCALE * scale);
    textHeight = textWidth = 0;
    if (!d.empty()) {
        style.fontSize = kDescriptionFontSize;
        if (engine::SceneObject* text =
                hudelements::MakeText(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, holder, {0, 0, -0.1f},
                                      DEFAULT_TEXT_SCALE, style, d)) {
            descriptionText = text->Handle();
            const engine::Vec2 size = hudelements::MeasuredSize(descriptionText);
            textWidth = size.x;
            textHeight = size.y;
        }
    }
    style.fontSize = d.empty() ? kHeadlineAloneFontSize : kHeadlineFontSize;
    if (engine::SceneObject* text = hudelements::MakeText(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, holder,
                                                          {0, 0, -0.1f}, DEFAULT_TEXT_SCALE, style, h)) {
        headlineText = text->Handle();
        const engine::Vec2 size = hudelements::MeasuredSize(headlineText);
        headlineWidth = size.x;
        headlineHeight = size.y;
    }

    // Without a description the gap is taken out again: a headline 30 high gives 30 + 48 = 78, and
    // with a description 60 high the box is 60 + 30 + 16 + 48 = 154.
    boxHeight = textHeight + headlineHeight + kTextGap + 2 * kPadding - (d.empty() ? kTextGap : 0);
    boxWidth = std::max(textWidth, headlineWidth) + 2 * kPadding;

    // The centre keeps the box a margin inside the screen. The half box height is added to the
    // anchor unscaled, so at scale 1 the box's lower edge sits on the anchor.
    const float mx = scale * (boxWidth / 2 + kScreenMargin);
    const float my = scale * (boxHeight / 2 + kScreenMargin);
    const auto clampInside = [](float v, float lo, float hi) {
        // When the box is larger than the screen allows, the bounds cross, which std::clamp does
        // not permit; the box is then centred between them.
        return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
    };
    center = {clampInside(x, mx, screenW - mx) / scale,
              clampInside(y + boxHeight / 2, my, screenH - my) / scale, 0};

    if (engine::SceneObject* box = PrefabFactory::Create(PrefabFactory::TILED_BOX)) {
        if (auto* tiled = box->GetComponent<TiledBox>())
            tiled->Create({highlightBox ? BOX_HIGHLIGHT : BOX}, boxWidth, boxHeight, 0);
        box->SetParent(holder);
        box->transform.localPosition = {center.x, center.y, -0.3f};
        box->transform.localScale = textCurrentScale;
        textBox = box->Handle();
        if (engine::SceneObject* text = descriptionText.Get()) {
            // As children of the box, the texts scale with it, and their positions count from its
            // lower left corner.
            text->SetParent(box);
            text->transform.localPosition = {kPadding, kPadding, -0.1f};
        }
        if (engine::SceneObject* text = headlineText.Get()) {
            text->SetParent(box);
            const float headlineY = d.empty() ? kPadding : textHeight + kPadding + kTextGap;
            text->transform.localPosition = {kPadding, headlineY, -0.1f};
        }
        if (highlightBox)
            if (engine::SceneObject* b =
                    MenuSprites::MakeSprite(BUBBLE, box, {boxWidth / 2, boxHeight, -0.5f}, {1, 1, 1}))
                bobble = b->Handle();
    }
    // Set at the end of the setup, so SetMaxScale takes effect only when called after Create.
    maxScale = 1;

    // The whole screen is registered, not just the box, so that a tap anywhere can close the
    // tooltip.
    if (InputControlManager::instance)
        InputControlManager::instance->Register(this, 0, 0, screenW, screenH, touchLayer, 1.0f);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    return true;
}

void InfoTouchText::SetAutoTimeout(float d) {
    if (disposed) return;
    autoTimeOut = true;
    autoTimeOutDelay = d;
}

void InfoTouchText::PrepareDispose() {
    if (disposed) return;
    StartShrink();
}

void InfoTouchText::SetMaxScale(float s) {
    if (disposed) return;
    maxScale = s;
}

void InfoTouchText::RemoveTouch() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
}

void InfoTouchText::Dispose() {
    if (disposed) return;
    // Set before anything else, because destroying the object leads to OnDestroy, which calls
    // Dispose again; that second call must not lower the count once more.
    disposed = true;
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
    if (counted && GameManager::instance) GameManager::instance->globalInfoTextCount -= 1;
    counted = false;
    if (!Object().IsDestroyPending()) Object().Destroy();
}

void InfoTouchText::OnDestroy() { Dispose(); }

void InfoTouchText::StartShrink() {
    if (fadeOut) return;
    // Growing has to stop here, or Update would add to and subtract from status in the same frame.
    fadeIn = false;
    fadeOut = true;
}

void InfoTouchText::Update(float dt) {
    if (disposed) return;
    if (fadeIn) {
        if (status < maxScale)
            status = std::min(status + SCALE_SPEED * dt, maxScale);
        else
            fadeIn = false;
    }
    if (fadeOut) {
        // The frame that reaches 0 still draws the box at that size; the next one disposes of it.
        if (status > 0) {
            status = std::max(status - SCALE_SPEED * dt, 0.0f);
        } else {
            Dispose();
            return;
        }
    }
    if (engine::SceneObject* box = textBox.Get()) {
        textCurrentScale = {status, status, 1};
        // The box scales from its lower left corner, so the corner moves to keep the centre still.
        // A 200 x 100 box centred at (500, 300) has its corner at (450, 275) at half size and at
        // (400, 250) at full size.
        textCurrentPosition = {center.x - boxWidth / 2 * status, center.y - boxHeight / 2 * status, -0.3f};
        box->transform.localScale = textCurrentScale;
        box->transform.localPosition = textCurrentPosition;
    }
    // OnPress uses this count to recognise a press that belongs to the opening of the tooltip.
    ++tickCounter;
    if (autoTimeOut) {
        autoTimeOutDelay -= dt;
        if (autoTimeOutDelay <= 0 && !fadeOut) {
            fadeOut = true;
            autoTimeOut = false;
        }
    }
}

bool InfoTouchText::IsInsideBox(float x, float y) const {
    const engine::SceneObject* box = textBox.Get();
    if (!box) return false;
    const engine::Vec3 b = box->WorldPosition();
    return b.x < x && x < b.x + boxWidth * scale && b.y < y && y < b.y + boxHeight * scale;
}

bool InfoTouchText::OnPress(float x, float y, int touchID) {
    if (disposed) return false;
    pressed = true;
    if (tickCounter <= 1) {
        // The press that opened the tooltip: its release must not close it.
        firstStateIsPressed = true;
        return false;
    }
    return !firstStateIsPressed && IsInsideBox(x, y);
}

bool InfoTouchText::OnClick(float x, float y, int touchID) {
    if (disposed) return false;
    if (firstStateIsPressed) {
        // Uses up the release of the opening press; from the next tap on, a click closes the
        // tooltip.
        firstStateIsPressed = false;
        return false;
    }
    StartShrink();
    pressed = false;
    // A tap outside both closes the tooltip and reaches what lies beneath.
    return IsInsideBox(x, y);
}

bool InfoTouchText::OnMove(float dx, float dy, float dt, int touchID) {
    if (disposed) return false;
    sumDX += dx;
    sumDY += dy;
    // The summed movement is compared as a squared distance, so the tolerance is a squared length
    // too. Small jitter that cancels itself out does not close the tooltip.
    if (sumDX * sumDX + sumDY * sumDY > TOUCH_TOLLERANCY) {
        StartShrink();
        return false;
    }
    return true;
}

bool InfoTouchText::OnMoveStop(float dy, float dt, int touchID) { return !disposed; }

bool InfoTouchText::OnPressCanceled(float x, float y, int touchID) {
    if (disposed) return false;
    pressed = false;
    return true;
}
