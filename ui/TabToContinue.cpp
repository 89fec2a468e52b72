/*
 * Takes a text prompt through waiting, growing, blinking and shrinking, with the stage held in
 * fields that Update advances. A positive delay holds everything back, fadeIn and fadeOut set the
 * direction of status, and status becomes the scale of the text child made by Create. ResetDelay
 * rewinds these fields; Remove starts the shrink, at whose end Update destroys the object.
 */
#include "ui/TabToContinue.h"

#include <algorithm>
#include <cmath>

#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kFontSize = 38;

// A colour as the text draws it: each channel clamped to 0..1, in steps of 1/255, halves to even.
engine::Color Quantised(engine::Color c) {
    // For 0.7 this gives 178 / 255, about 0.698.
    const auto q = [](float v) { return std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255) / 255; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

void TabToContinue::Create(float d) {
    fadeIn = true;
    maxDelay = delay = d;
    alpha = 0;
    status = 0;
    faceColor = {1, 1, 1, 0};
    bgColor = {0, 0, 0, 0};
    scale = {0, 0, 1};
    engine::SceneObject* text = PrefabFactory::Create(PrefabFactory::EMPTY_TEXT_PREFAB);
    if (!text) return;
    text->SetParent(&Object());
    text->transform.localPosition = {0, 0, -0.1f};
    // Zero width and height hide the text through the delay, as Update returns before it touches
    // the scale.
    text->transform.localScale = scale;
    headerText = text->Handle();
    if (auto* mesh = text->GetComponent<engine::TextMesh>()) {
        mesh->anchor = engine::TextAnchor::MIDDLE_CENTER;
        mesh->alignment = engine::TextAlignment::CENTER;
        mesh->wrapWidth = 0;
        mesh->fontSize = kFontSize;
        mesh->color = faceColor;
        mesh->outlined = true;
        mesh->outlineColor = bgColor;
        const std::string label = LocalizationManager::instance
                                      ? LocalizationManager::instance->GetText("CONTINUE")
                                      : std::string();
        mesh->SetText(">> " + label);
    }
}

void TabToContinue::ResetDelay() {
    fadeIn = true;
    fadeOut = false;
    delay = maxDelay;
    status = 0;
    scale = {0, 0, 1};
    if (engine::SceneObject* text = headerText.Get()) text->transform.localScale = scale;
}

void TabToContinue::Remove() {
    if (delay > 0) {
        triggerDestroy = true;
        Object().Destroy();
        return;
    }
    // If growth went on, Update would add 4 dt and take off 8 dt per frame, halving the shrink
    // speed. The shrink starts from the current status, so a half-grown text is gone in 0.0625 s.
    fadeIn = false;
    fadeOut = true;
}

void TabToContinue::Update(float dt) {
    if (delay > 0) {
        // The frame that uses up the delay still returns and its overshoot is dropped; growth
        // starts with the next call.
        delay -= dt;
        return;
    }
    if (triggerDestroy) return;
    if (fadeIn) {
        status = std::min(status + dt * SCALE_SPEED, 1.0f);
        if (status >= 1) fadeIn = false;
    }
    if (fadeOut) {
        status = std::max(status - dt * SCALE_SPEED * 2, 0.0f);
        if (status <= 0) {
            triggerDestroy = true;
            Object().Destroy();
        }
    }
    scale = {status * TEXT_DEFAULT_SCALE, status * TEXT_DEFAULT_SCALE, 1};
    alpha += dt;
    // One blink lasts 2 pi / 4, about 1.57 s; the outline's alpha swings between 0.2 and 1, the
    // face's between 0.4 and 1.
    const float m = std::sin(alpha * BLINK_SPEED);
    bgColor.a = 0.6f + 0.4f * m;
    faceColor.a = 0.7f + 0.3f * m;
    if (engine::SceneObject* text = headerText.Get()) {
        text->transform.localScale = scale;
        if (auto* mesh = text->GetComponent<engine::TextMesh>()) {
            mesh->color = Quantised(faceColor);
            mesh->outlineColor = Quantised(bgColor);
        }
    }
}
