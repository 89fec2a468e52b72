/*
 * Builds a row from a two-look box sprite and a label, and keeps the box in step with one bool.
 * Create stores the state and events before it draws; later changes go through Toggle or
 * ToggleWithoutEvent, and both end in ShowStatus, which picks the look.
 */
#include "ui/ComponentCheckbox.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuText.h"
#include "ui/ToggleSpritePrefab.h"

void ComponentCheckbox::Create(MenuBaseComponent* p, const std::string& text, float fs, float w, float s,
                               bool st, EventType t1, EventType t2) {
    parent = engine::Ref<MenuBaseComponent>(p);
    menuComponentParent = parent;
    spacer = s;
    width = w;
    fontSize = fs;
    status = st;
    enableEvent = t1;
    disableEvent = t2;
    toggleOnClick = true;
    height = iconWidth;

    if (engine::SceneObject* box = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB)) {
        box->SetParent(&Object());
        box->transform.localPosition = {iconWidth / 2, iconWidth / 2, -0.1f};
        box->transform.localScale = {1, 1, 1};
        if (auto* toggle = box->GetComponent<ToggleSpritePrefab>()) {
            // The order matters: ShowStatus uses variation 0 for on and 1 for off.
            toggle->Create(CHECKED_SPRITE);
            toggle->AddVariation(EMPTY_SPRITE);
        }
        iconObject = box->Handle();
    }
    ShowStatus();

    MenuText::Style style;
    style.outline = MenuText::OUTLINE_BLACK;
    style.fontSize = fs;
    textObject = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), text, style,
                                {iconWidth + s, iconWidth / 2, -0.1f}, TEXT_DEFAULT_SCALE);
    // The row's size is turned into screen pixels with the panel's scale; without a panel no touch
    // area is registered.
    if (p) RegisterTouch(w * p->scale, iconWidth * p->scale, p->ScreenTouchBaseZ() - 1);
}

void ComponentCheckbox::ShowStatus() {
    engine::SceneObject* box = iconObject.Get();
    if (auto* toggle = box ? box->GetComponent<ToggleSpritePrefab>() : nullptr)
        toggle->SetVariation(status ? 0 : 1);
}

// The state is already flipped when the event goes out. Without toggleOnClick it is put back
// afterwards, so an "on" box sends disableEvent yet stays checked.
void ComponentCheckbox::Toggle() {
    const bool old = status;
    status = !old;
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(old ? disableEvent : enableEvent);
    if (!toggleOnClick) status = old;
    ShowStatus();
}

void ComponentCheckbox::ToggleWithoutEvent() {
    status = !status;
    ShowStatus();
}

bool ComponentCheckbox::OnClick(float x, float y, int touchID) {
    Toggle();
    return true;
}
