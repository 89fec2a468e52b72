/*
 * Builds the panel of one hint from its id: ContentOf turns the id into a picture name and a text
 * key, and AddComponents turns those into widgets. SetHint has to run before AddComponents, which
 * reads hintID once and does not look at it again. The panel is on the event bus from the end of
 * AddComponents until Dispose.
 */
#include "screens/worldmap/MenuComponentHint.h"

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/ComponentFullGFX.h"
#include "ui/ComponentMultilineText.h"
#include "ui/MenuText.h"

MenuComponentHint::HintContent MenuComponentHint::ContentOf(HintManager::GraphicalHint hint) {
    using GH = HintManager::GraphicalHint;
    // NONE, or a value outside the enum, leaves the switch and yields two empty strings, which
    // AddComponents takes as no text and no picture.
    switch (hint) {
        case GH::SPECIAL_ATTACK:
            return {"Hints/hint_special_attack2", "HINT_SPECIAL_ATTACK"};
        case GH::VEGGIES:
            return {"Hints/hint_veggy2", "HINT_VEGGY"};
        case GH::EGGS:
            return {"Hints/hint_eggs2", "HINT_EGGS"};
        case GH::XP_BOOST:
            return {"Hints/hint_boost2", "HINT_BOOST"};
        case GH::COPPER:
            return {"Hints/hint_dog2", "HINT_COPPER"};
        case GH::WEAPONS:
            return {"Hints/hint_weapon2", "HINT_WEAPON"};
        case GH::COMMANDER:
            return {"Hints/hint_commander", "HINT_COMMANDER"};
        case GH::NONE:
            break;
    }
    return {};
}

void MenuComponentHint::AddComponents() {
    const HintContent content = ContentOf(hintID);
    imageString = content.image;
    detailTextString = content.textKey.empty() ? std::string() : GameTexts::GetText(content.textKey);

    // The hint dialog breathes more than other panels: every gap, and so the height, doubles.
    innerSpacer *= 2;
    // The member itself was doubled, so a second run on the same panel would double it again. From
    // a spacer of 10, s is 20: the picture is width - 40 wide and shifts by 20 * 0.4 = 8.
    const float s = innerSpacer;

    if (auto* text =
            PrefabFactory::CreateWith<ComponentMultilineText>(PrefabFactory::COMPONENT_MULTILINE_TEXT)) {
        text->Create(detailTextString, GameManager::GetDefaultH1Size(), width, s);
        text->SetColor(MenuText::FACE_WHITE, MenuText::OUTLINE_BLACK);
        AppendComponent(text);
        detailText = text->Object().Handle();
    }
    // A hint without a picture keeps its text alone rather than showing a missing sprite.
    if (!imageString.empty())
        if (auto* picture = PrefabFactory::CreateWith<ComponentFullGFX>(PrefabFactory::COMPONENT_FULL_GFX)) {
            picture->SetOverscale(PICTURE_OVERSCALE);
            picture->ShiftOffsetY(s * PICTURE_SHIFT);
            picture->Create(this, imageString, width - 2 * s, scale, 1, 0, 1);
            // The picture reaches into the corner of the overlay's exit button: it stays behind it.
            if (engine::SceneObject* sprite = picture->fullGfx.Get())
                sprite->transform.localPosition.z = PICTURE_Z;
            AppendComponent(picture);
            image = picture->Object().Handle();
        }
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    UpdateComponents();
}

void MenuComponentHint::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}
