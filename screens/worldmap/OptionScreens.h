#pragma once

// What the option screens (settings, further options, notification settings) share: one panel in
// a blue box, widgets at a fixed left edge with a common width, and the same kinds of rows.

#include <string>

#include "core/GameEventManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuBaseComponent.h"
#include "ui/StaticOverlayMenu.h"

class ComponentCheckbox;
class ComponentFullButton;
class ComponentMultilineText;
class ComponentSlider;
class ComponentText;

namespace optionscreens {

using EventType = GameEventManager::EventType;

// The box's height before the panel fits it to its widgets.
constexpr float START_HEIGHT = 256;
// The widgets' left edge in the panel, and the gap of rows and texts.
constexpr float LEFT = 32;
constexpr float SPACING = 32;
// Font sizes: titles and single buttons, checkboxes, rows of two buttons, explanations.
constexpr float TITLE_FONT_SIZE = 42;
constexpr float CHECKBOX_FONT_SIZE = 37.8f;
constexpr float DOUBLE_BUTTON_FONT_SIZE = 33.6f;
constexpr float TEXT_FONT_SIZE = 29.4f;
// Sliders: the bar's share of the row, and the row's height.
constexpr float SLIDER_RATIO = 0.7f;
constexpr float SLIDER_HEIGHT = 80;

// Makes the panel T from its template, lets configure set it up, builds it in a blue box in
// column 0 of the screen and adds it there. The panel's object, or an empty handle when the
// template carries no T.
template <class T, class Configure>
engine::ObjectHandle AddPanel(StaticOverlayMenu& screen, const std::string& path, Configure&& configure) {
    engine::SceneObject* object = PrefabFactory::Create(path);
    T* panel = object ? object->GetComponent<T>() : nullptr;
    if (!panel) {
        if (object) object->Destroy();
        return {};
    }
    configure(*panel);
    panel->CreateWithBox(&screen, 0, MenuBaseComponent::MENU_BOX_BLUE, START_HEIGHT, false);
    screen.AddComponent(object, 0);
    return object->Handle();
}

// The widgets, each appended on top of the panel's stack at the left edge; null when the template
// is missing. `out` receives the widget's object.
ComponentText* AddTitle(MenuBaseComponent& p, const std::string& text, engine::ObjectHandle& out);
ComponentMultilineText* AddText(MenuBaseComponent& p, const std::string& text, engine::ObjectHandle& out);
ComponentCheckbox* AddCheckbox(MenuBaseComponent& p, const std::string& label, bool on, EventType whenOn,
                               EventType whenOff, engine::ObjectHandle& out);
ComponentSlider* AddSlider(MenuBaseComponent& p, const std::string& label, float value, EventType et,
                           engine::ObjectHandle& out);
// An empty row of count buttons; the caller adds them.
ComponentFullButton* AddButtonRow(MenuBaseComponent& p, int count, float fontSize, engine::ObjectHandle& out);

// Plays the click of a changed setting.
void Click();

}  // namespace optionscreens
