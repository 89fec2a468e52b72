/*
 * Combines a line of text and an icon button in one row. SetButton only stores settings that
 * Create reads, so a call after Create leaves the existing button as it is. Create makes the text
 * first, because its measured height decides how high the button sits. Later calls reach the parts
 * through handles and skip those that no longer resolve.
 */
#include "ui/ComponentTextPlusButton.h"

#include <utility>

#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

namespace {

// Distance of the button from the row's right and top edges, before the gap; reference pixels.
constexpr float kButtonInset = 32;

}  // namespace

void ComponentTextPlusButton::SetButton(const std::string& gfx, float bw, float bh,
                                        GameEventManager::EventType et, GameEventManager::EventObject o) {
    buttonGfx = gfx;
    buttonWidth = bw;
    buttonHeight = bh;
    eventType = et;
    eventObject = std::move(o);
}

void ComponentTextPlusButton::Create(const std::string& text, float w, float fs, float s, float sc) {
    width = w;
    fontSize = fs;
    spacer = s;
    scale = sc;
    MenuText::Style style;
    style.fontSize = fs;
    const MenuText::Line line = MenuText::MakeLeftLine(&Object(), text, style, TEXT_DEFAULT_SCALE);
    headerText = line.text;
    height = line.size.y;

    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    DefaultButton* button = object ? object->GetComponent<DefaultButton>() : nullptr;
    // The text and height are already in place here, so a row whose button can't be made still
    // works as a plain line.
    if (!button) return;
    object->SetParent(&Object());
    // With w = 600, s = 10, no correction and a text 50 high, the button lands at x = 600 - 32 -
    // 10 = 558 and y = 50 - 32 - 10 = 8. A positive correction moves it further left.
    object->transform.localPosition = {w - kButtonInset - buttonOffsetCorrectionX - s,
                                       height - kButtonInset - s, -0.1f};
    extraButton = object->Handle();
    // The icon is a child of the button object, so it moves and is deactivated with it.
    engine::SceneObject* icon = MenuSprites::MakeSprite(buttonGfx, object, {0, 0, 0}, {1, 1, 1});
    extraIcon = icon ? icon->Handle() : engine::ObjectHandle();
    button->CreateDynamic(icon, buttonWidth, buttonHeight, sc, InputControlManager::SCROLLABLE_MENU_Z, 2.0f);
    button->SetClickEvent(eventType, eventObject);
    button->AddSwitchableComponent(icon);
}

// Looks the component up through the handle on each call instead of keeping a pointer, and returns
// null when the object or its component is gone. Callers have to test the result.
DefaultButton* ComponentTextPlusButton::Button() const {
    engine::SceneObject* object = extraButton.Get();
    return object ? object->GetComponent<DefaultButton>() : nullptr;
}

void ComponentTextPlusButton::ShowButton(bool b) {
    if (engine::SceneObject* object = extraButton.Get()) object->SetActive(b);
    if (DefaultButton* button = Button()) b ? button->Show() : button->Hide();
}

void ComponentTextPlusButton::SetButtonGfx(const std::string& gfx) {
    // Kept even when no icon exists, so the next Create uses the new path.
    buttonGfx = gfx;
    if (engine::SceneObject* icon = extraIcon.Get())
        if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = MenuSprites::LoadCached(gfx);
}

void ComponentTextPlusButton::Dispose() {
    if (DefaultButton* button = Button()) button->Dispose();
}

void ComponentTextPlusButton::SetVisible(bool text, bool button) {
    if (engine::SceneObject* line = headerText.Get()) line->SetActive(text);
    ShowButton(button);
}

void ComponentTextPlusButton::Hide() { SetVisible(false, false); }

// Turns the button on as well, even if ShowButton(false) had hidden it alone; a caller that wants
// it to stay hidden must hide it again afterwards.
void ComponentTextPlusButton::Show() { SetVisible(true, true); }
