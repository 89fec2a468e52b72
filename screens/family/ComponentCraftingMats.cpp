/*
 * Draws four stock numbers, each beside an icon button, and lets them run down to the real stock.
 * Create lays out the row and joins the event bus; Update then compares the shown amounts with
 * Stock on each call. A tap travels over the bus and comes back to OnEventReceived, which opens a
 * tooltip at the tapped icon. Dispose has to run before the object goes, because the bus is handed
 * a pointer to it.
 */
#include "screens/family/ComponentCraftingMats.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "screens/family/FamilyWidgets.h"
#include "state/CraftingManager.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuText.h"

namespace {

using namespace familywidgets;
using EventType = GameEventManager::EventType;

DefaultButton* ButtonOn(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<DefaultButton>() : nullptr;
}

}  // namespace

int ComponentCraftingMats::CountDown(int shown, int held) {
    if (shown <= held) return shown;
    // Integer division closes large gaps fast and small ones by one: 100 toward 61 has a gap of
    // 39, so the step is 39 / 13 + 1 = 4 and 96 is returned. A gap of 1 gives a step of 1, which
    // lands on held exactly.
    return shown - ((shown - held) / 13 + 1);
}

void ComponentCraftingMats::Create(MenuBaseComponent* p, float fs, float s, float ts, float w) {
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    width = w;
    spacer = s;
    fontSize = fs;
    touchScale = ts;
    offsetY = -10;
    fontSizeAntiScale = 1.13f / GameManager::DEFAULT_HEADER_SIZE;
    iconScale = fs * 0.5f * fontSizeAntiScale;
    iconWidth = 112;
    iconSpacer = 12;
    const float panelScale = p ? p->scale : 1;
    height = panelScale * 24;
    engine::SceneObject* self = &Object();
    for (int i = 0; i < MATERIALS; ++i) {
        const size_t k = static_cast<size_t>(i);
        visualTech[k] = Stock(i);
        // Each material gets a quarter of the width: with width 800 and spacer 20 the columns
        // start at 20, 220, 420 and 620.
        const float x = spacer + 0.25f * width * static_cast<float>(i);
        const float y = 0.5f * height + offsetY;
        techText[k] =
            MakeText(self, HUDManager::GetNumberText(visualTech[k]), 0.9f * fs,
                     {x + iconWidth * iconScale + iconSpacer, y, -0.1f}, engine::TextAnchor::MIDDLE_LEFT,
                     engine::TextAlignment::LEFT, PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
        auto* button = PrefabFactory::CreateWith<DefaultButton>(PrefabFactory::DEFAULT_BUTTON);
        // Without a button the number still stands and counts; the empty handle makes taps, Show,
        // Hide and Dispose skip this material.
        if (!button) continue;
        button->Object().SetParent(self);
        button->Object().transform.localPosition = {x + 0.5f * iconWidth * iconScale, y, -0.1f};
        button->Object().transform.localScale = {iconScale, iconScale, 1};
        techButton[k] = button->Object().Handle();
        techIcon[k] = MakeSprite(std::string("GFX/HUD/") + ICONS[k], &button->Object(), {0, 0, 0}, 1);
        // The rectangle covers the icon as drawn: the panel's scale is part of the touch scale.
        button->CreateDynamic(techIcon[k].Get(), 48, 48, iconScale * panelScale, InputControlManager::HUD_Z,
                              2.0f, true);
        button->SetClickEvent(EventType::GAME_EVENT_SHOW_ALIENTECH_INFO, i);
        if (techIcon[k].Get()) button->AddSwitchableComponent(techIcon[k].Get());
    }
    // The flag keeps a second Create from registering twice.
    if (GameEventManager::instance && !registered_) {
        GameEventManager::instance->Register(this);
        registered_ = true;
    }
}

void ComponentCraftingMats::Update(float) {
    for (int i = 0; i < MATERIALS; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int next = CountDown(visualTech[k], Stock(i));
        // Also the path for a gain: CountDown returns the old number while the stock is higher, so
        // the text is left alone.
        if (next == visualTech[k]) continue;
        visualTech[k] = next;
        MenuText::SetText(techText[k], HUDManager::GetNumberText(next));
    }
}

void ComponentCraftingMats::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != EventType::GAME_EVENT_SHOW_ALIENTECH_INFO) return;
    const int i = ge.eventObject.AsInt();
    // The payload indexes the arrays below, so its range is checked first.
    if (i < 0 || i >= MATERIALS) return;
    const size_t k = static_cast<size_t>(i);
    const engine::SceneObject* at = techButton[k].Get();
    if (!at) return;
    auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    const engine::Vec3 p = at->WorldPosition();
    tip->Create(GameTexts::GetText(HEADLINES[k]), GameTexts::GetText(DESCRIPTIONS[k]), p.x, p.y, TOOLTIP_Z);
    tip->Object().transform.localPosition = {0, 0, 0};
    tip->Object().transform.localScale = {1, 1, 1};
}

void ComponentCraftingMats::Dispose() {
    for (const engine::ObjectHandle& h : techButton)
        if (DefaultButton* b = ButtonOn(h)) b->Dispose();
    if (GameEventManager::instance && registered_) GameEventManager::instance->Unregister(this);
    // Cleared so that a second Dispose does not unregister again.
    registered_ = false;
    BaseComponent::Dispose();
}

void ComponentCraftingMats::Show() {
    for (const engine::ObjectHandle& h : techButton)
        if (DefaultButton* b = ButtonOn(h)) b->Show();
}

void ComponentCraftingMats::Hide() {
    for (const engine::ObjectHandle& h : techButton)
        if (DefaultButton* b = ButtonOn(h)) b->Hide();
}
