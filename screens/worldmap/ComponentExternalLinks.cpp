/*
 * Lays out two logo buttons side by side with a wrapped explanation next to them. Create has to
 * run first, and its order matters: it measures the text to fix the component's height, and
 * MakeButton then places the buttons from that height. Clicks are not handled here, as each button
 * carries the event it sends. Show, Hide and Dispose are passed on to whichever buttons were
 * built.
 */
#include "screens/worldmap/ComponentExternalLinks.h"

#include <algorithm>

#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

namespace {

using ET = GameEventManager::EventType;

// The explanation's face and outline.
constexpr engine::Color kTextFace{0.9f, 0.9f, 0.9f, 1};
constexpr engine::Color kTextOutline{0.4f, 0.4f, 0.4f, 0.75f};
// The buttons' touch border factor.
constexpr float kBorder = 2;

}  // namespace

void ComponentExternalLinks::Create(MenuBaseComponent* p, float w, float fs, float s, float sc) {
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    width = w;
    fontSize = fs;
    spacer = s;
    scale = sc;

    // The explanation stands right of the two buttons, its top level with theirs.
    const float textX = 2 * (s + BUTTON_SIZE);
    MenuText::Style style;
    style.anchor = engine::TextAnchor::UPPER_LEFT;
    style.alignment = engine::TextAlignment::LEFT;
    style.face = MenuText::ToBytes(kTextFace);
    style.outline = MenuText::ToBytes(kTextOutline);
    style.fontSize = fs;
    // The wrap width is in text units, which are drawn 12 times larger, hence the division. With w
    // = 1000 and s = 16 the text starts at 416 and has (1000 - 32 - 416) / 12 = 46 units. A panel
    // too narrow for it gives 0, not a negative width.
    style.wrapWidth = std::max(0.0f, (w - 2 * s - textX) / TEXT_DEFAULT_SCALE);
    headerText = MenuText::Make(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, &Object(),
                                GameTexts::GetText("EXTERNAL_LINK_TEXT"), style, {textX, 0, -0.1f},
                                TEXT_DEFAULT_SCALE);
    // The text was made at y = 0 only to be measured. A text 150 high leaves the height at the
    // buttons' 192; one 260 high sets it to 260, and MakeButton puts the buttons at 260 - 192 = 68
    // so that the tops line up.
    height = std::max(MenuText::Measure(headerText, TEXT_DEFAULT_SCALE).y, BUTTON_SIZE);
    // The anchor is the upper left corner, so y = height puts the first line at the top edge.
    MenuText::Place(headerText, {textX, height, -0.1f});

    MakeButton(0, FACEBOOK_LOGO, ET::GAME_EVENT_SHOW_EXTERNAL_FACEBOOK, facebookButton,
               facebookButtonBackground, facebookButtonIcon);
    MakeButton(s + BUTTON_SIZE, DISCORD_LOGO, ET::GAME_EVENT_SHOW_EXTERNAL_DISCORD, discordButton,
               discordButtonBackground, discordButtonIcon);
}

void ComponentExternalLinks::MakeButton(float x, const std::string& logo, GameEventManager::EventType et,
                                        engine::ObjectHandle& button, engine::ObjectHandle& background,
                                        engine::ObjectHandle& icon) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    DefaultButton* b = object ? object->GetComponent<DefaultButton>() : nullptr;
    // A prefab without a DefaultButton is destroyed again, so no dead object stays in the scene,
    // and the three handles remain as they were.
    if (!b) {
        if (object) object->Destroy();
        return;
    }
    object->SetParent(&Object());
    object->transform.localPosition = {x, height - BUTTON_SIZE, -0.1f};
    object->transform.localScale = {1, 1, 1};
    button = object->Handle();

    // Background and logo share one empty holder, because the button takes a single object as its
    // content.
    engine::SceneObject* holder = MenuSprites::MakeEmpty(object, {0, 0, 0});
    if (engine::SceneObject* bg =
            MenuSprites::MakeSprite(BUTTON_BACKGROUND, holder, {0, 0, -0.1f}, {1, 1, 1}))
        background = bg->Handle();
    if (engine::SceneObject* picture = MenuSprites::MakeSprite(
            logo, holder, {BUTTON_SIZE / 2, BUTTON_SIZE / 2, -0.1f}, {LOGO_SCALE, LOGO_SCALE, 1}))
        icon = picture->Handle();

    const MenuBaseComponent* panel = menuComponentParent.Get();
    // Without a panel the touch depth is 0.
    b->CreateDynamic(holder, BUTTON_SIZE, BUTTON_SIZE, scale, panel ? panel->ScreenTouchBaseZ() : 0, kBorder);
    b->SetClickEvent(et);
    b->AddSwitchableComponent(background.Get());
}

// Only the text changes; the height and the buttons keep the places Create gave them.
void ComponentExternalLinks::SetText(const std::string& text) { MenuText::SetText(headerText, text); }

DefaultButton* ComponentExternalLinks::ButtonOf(const engine::ObjectHandle& h) const {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<DefaultButton>() : nullptr;
}

// An empty handle gives a null button and is passed over, here as in Show and Hide.
void ComponentExternalLinks::Dispose() {
    for (const engine::ObjectHandle* h : {&facebookButton, &discordButton})
        if (DefaultButton* b = ButtonOf(*h)) b->Dispose();
}

void ComponentExternalLinks::Show() {
    for (const engine::ObjectHandle* h : {&facebookButton, &discordButton})
        if (DefaultButton* b = ButtonOf(*h)) b->Show();
}

void ComponentExternalLinks::Hide() {
    for (const engine::ObjectHandle* h : {&facebookButton, &discordButton})
        if (DefaultButton* b = ButtonOf(*h)) b->Hide();
}
