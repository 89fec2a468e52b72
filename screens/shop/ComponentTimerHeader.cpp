/*
 * Draws a title on the left and a countdown on the right of one line. Build takes the first time
 * and text from the subclass through GetTimer and GetTimerText, and Update asks again and redraws
 * only on a change.
 */
#include "screens/shop/ComponentTimerHeader.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuText.h"

namespace {

// Share of the title's font size the countdown takes.
constexpr float kTimerFontShare = 0.9f;

}  // namespace

void ComponentTimerHeader::Build(MenuBaseComponent* p, const std::string& txt, float fs, float s, float w,
                                 bool darkTitleOutline) {
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    width = w;
    spacer = s;
    fontSize = fs;
    headerTextString = txt;
    // Calls the subclass, so whatever its GetTimer reads must be set before Build.
    visualTimer = GetTimer();
    timerTextString = GetTimerText(visualTimer);
    const float ts = GameManager::DEFAULT_TEXT_SIZE;
    MenuText::Style title;
    title.outline = darkTitleOutline ? MenuText::OUTLINE_DARK_GREY : MenuText::OUTLINE_BLACK;
    title.fontSize = fs;
    headerText = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), txt, title, {}, ts);
    // The title alone sets the height; the countdown has a smaller font and is centred on the same
    // line.
    height = baseHeight = MenuText::Measure(headerText, ts).y;
    MenuText::Place(headerText, {0, height / 2, -0.1f});
    MenuText::Style timer;
    // With a right-hand anchor at x = width, the countdown grows to the left as its text gets
    // longer.
    timer.anchor = engine::TextAnchor::MIDDLE_RIGHT;
    timer.alignment = engine::TextAlignment::RIGHT;
    timer.fontSize = kTimerFontShare * fs;
    timerText = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), timerTextString, timer,
                               {width, height / 2, -0.1f}, ts);
}

void ComponentTimerHeader::Update(float dt) {
    const int t = GetTimer();
    // The time is in whole seconds, so most frames end here without touching the text.
    if (t == visualTimer) return;
    visualTimer = t;
    timerTextString = GetTimerText(t);
    MenuText::SetText(timerText, timerTextString);
}

void ComponentTimerHeader::SetText(const std::string& text) {
    headerTextString = text;
    // The height is not measured again, so the layout stays as Build made it.
    MenuText::SetText(headerText, text);
}
