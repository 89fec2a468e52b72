/*
 * Makes the rows that the option screens share. Each Add function creates a widget from its
 * prefab, sets it up with the common sizes and passes it to Append, which stacks it and reports
 * its object. A failed prefab travels through as null, so a screen simply lacks that row.
 */
#include "screens/worldmap/OptionScreens.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentSlider.h"
#include "ui/ComponentText.h"

namespace optionscreens {

namespace {

// Appends w to the stack at the left edge and hands out its object.
template <class W>
W* Append(MenuBaseComponent& p, W* w, engine::ObjectHandle& out) {
    // On null, `out` is not written and keeps whatever it held before.
    if (!w) return nullptr;
    p.AppendComponent(w, LEFT);
    out = w->Object().Handle();
    return w;
}

// The width of a row: the panel less the left edge at both sides.
float RowWidth(const MenuBaseComponent& p) { return p.width - 2 * LEFT; }

}  // namespace

ComponentText* AddTitle(MenuBaseComponent& p, const std::string& text, engine::ObjectHandle& out) {
    auto* w = PrefabFactory::CreateWith<ComponentText>(PrefabFactory::COMPONENT_TEXT);
    if (w) w->Create(text, TITLE_FONT_SIZE, SPACING);
    return Append(p, w, out);
}

ComponentMultilineText* AddText(MenuBaseComponent& p, const std::string& text, engine::ObjectHandle& out) {
    auto* w = PrefabFactory::CreateWith<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT);
    if (w) w->Create(text, TEXT_FONT_SIZE, p.width, SPACING);
    return Append(p, w, out);
}

ComponentCheckbox* AddCheckbox(MenuBaseComponent& p, const std::string& label, bool on, EventType whenOn,
                               EventType whenOff, engine::ObjectHandle& out) {
    auto* w = PrefabFactory::CreateWith<ComponentCheckbox>(PrefabFactory::COMPONENT_CHECKBOX);
    // The row width comes from the panel's current width, so that must be set before rows are
    // added. For example, a panel 640 wide gives 640 - 2 * 32 = 576.
    if (w) w->Create(&p, label, CHECKBOX_FONT_SIZE, RowWidth(p), SPACING, on, whenOn, whenOff);
    return Append(p, w, out);
}

ComponentSlider* AddSlider(MenuBaseComponent& p, const std::string& label, float value, EventType et,
                           engine::ObjectHandle& out) {
    auto* w = PrefabFactory::CreateWith<ComponentSlider>(PrefabFactory::COMPONENT_SLIDER);
    // SLIDER_RATIO is a share, not a length: in a row 576 wide the bar takes 0.7 of it, about 403.
    if (w) w->Create(&p, label, SLIDER_RATIO, RowWidth(p), SLIDER_HEIGHT, value, et);
    return Append(p, w, out);
}

ComponentFullButton* AddButtonRow(MenuBaseComponent& p, int count, float fontSize,
                                  engine::ObjectHandle& out) {
    auto* w = PrefabFactory::CreateWith<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON);
    // Of the widgets made here, this is the one that also receives the panel's scale.
    if (w) w->Create(&p, count, fontSize, RowWidth(p), SPACING, p.scale);
    return Append(p, w, out);
}

void Click() {
    // Stays silent when there is no game manager or sound manager, so callers need no check of
    // their own.
    if (GameManager* gm = GameManager::instance)
        if (SoundManager* sound = gm->GetSoundManager()) sound->PlaySFX(SoundManager::SFX::KLICK);
}

}  // namespace optionscreens
