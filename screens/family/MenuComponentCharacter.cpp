/*
 * Builds the hero's card and hands it to the panel. The card is parented, scaled and placed before
 * Create, and heroID has to be set by then because Create receives it.
 */
#include "screens/family/MenuComponentCharacter.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentCharacter.h"

void MenuComponentCharacter::AddComponents() {
    auto* card = PrefabFactory::CreateWith<ComponentCharacter>(PrefabFactory::COMPONENT_CHARACTER);
    if (!card) return;
    card->Object().SetParent(&Object());
    card->Object().transform.localScale = {1, 1, 1};
    card->Object().transform.localPosition = {0, 0, -0.1f};
    card->menuComponentParent = engine::Ref<MenuBaseComponent>(this);
    card->Create(heroID, width - 2 * innerSpacer, innerSpacer, scale);
    // Without a card this point isn't reached, and characterComponent stays unset.
    AppendComponent(card);
    characterComponent = engine::Ref<ComponentCharacter>(card);
}
